// The statement file format: raw lines, line markers and re-wrapping into display lines.

#include "bank/statement_file.h"

int wrap_width = 67;
int long_lines_lost = 0;
