// What ratko-seal writes to its standard streams. Each text goes out whole through the program's
// process_write_text: in the character set of the user's locale, as wide characters on a Windows
// console, so that ä and ö arrive whole wherever the lint's findings are read.
#pragma once

#include <string>

// The UTF-8 text to standard output. A write that standard output does not take is remembered
// (seal_output_error); what follows is still tried.
void seal_print(const std::string& utf8);
// The UTF-8 text to standard error as it stands (the usage).
void seal_print_error(const std::string& utf8);
// "ratko-seal: ", the UTF-8 problem and a line end, to standard error.
void seal_complain(const std::string& problem);
// The errno of the first write to standard output that failed, or 0.
int seal_output_error();
