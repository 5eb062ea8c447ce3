// ratko-seal --lint: the problems of a statement bank that its writer should mend before
// candidates meet them, each reported with its line and reference number.
#pragma once

#include <string>

// The bank file a path stands for (T1.TXT, T1S.TXT, T2.TXT or T2S.TXT, matched ignoring case and
// any directory), or "" when its name is none of them.
std::string bank_name_of(const std::string& path);

// Lints the file (a UTF-8 source, or a sealed file) as the bank file `bank_name` says: prints one
// line per finding on standard output, in file order. Returns 0 when the bank is clean, 1 with
// findings, 2 when the file cannot be read or converted.
int lint_bank(const std::string& path, const std::string& bank_name);
