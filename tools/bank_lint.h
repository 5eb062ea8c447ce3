// ratko-seal --lint: the problems of a statement bank that its writer should mend before
// candidates meet them, each reported with its line and reference number.
#pragma once

#include <string>

// The bank file a path stands for (T1.TXT, T1S.TXT, T2.TXT or T2S.TXT, matched ignoring case and
// any directory), or "" when its name is none of them.
std::string bank_name_of(const std::string& path);

// The bank of the other module in the same language ("T2S.TXT" for "T1S.TXT"), or "".
std::string other_module_bank(const std::string& bank_name);

// Lints the file (a UTF-8 source, or a sealed file) as the bank file `bank_name` says: prints one
// line per finding on standard output, in file order; with `against` (the other module's bank in
// the same language, read the same way) also the claims that repeat one of it. Returns 0 when the
// bank is clean, 1 with findings, 2 when a file cannot be read or converted.
int lint_bank(const std::string& path, const std::string& bank_name, const std::string& against = "");
