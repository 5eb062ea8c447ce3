// The process and its system: the command line as UTF-8, the directory of the running program,
// and the console state that the process itself changes for its standard streams.
#pragma once

#include <string>

// Called first in main: replaces argv by the command line in UTF-8 where the system gives it in
// another form, and sets up the standard streams (byte mode; UTF-8 on a console).
void process_start(int& argc, char**& argv);
// The directory of the running executable (its real path, not argv[0]), without a trailing
// separator; "." when the system cannot tell.
std::string process_program_dir();
