// The load report on the screen: the observer of the bank loader that shows the load screen, a
// row per group with its claims, the total, the loader's messages and the developer diagnostics,
// writes the numbering errors (and, with switch 0, the NUL bytes) to standard output, looks for
// Esc while the file is read and waits for Enter at the end.
#pragma once

#include "bank/statement_file.h"

// Loads the statement file of the module in the language (read_bank of bank/bank_loader.h) with
// the load report on the screen. Returns as read_bank does.
int load_bank(int module, int language);
// The report's messages for the statement lines alone (the developer diagnostics, NUL bytes,
// lost text, and the data file's), for statement lines read outside a load.
StatementLineObserver& screen_line_messages();
