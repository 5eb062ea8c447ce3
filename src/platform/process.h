// The process and its system: the command line as UTF-8, the directory of the running program,
// the standard streams in the user's encoding, and the console state that the process itself
// changes for its standard streams.
#pragma once

#include <string>
#include <string_view>

// Called first in main: replaces argv by the command line in UTF-8 where the system gives it in
// another form, and sets up the standard streams (byte mode; UTF-8 on a console).
void process_start(int& argc, char**& argv);
// The directory of the running executable (its real path, not argv[0]), without a trailing
// separator; "." when the system cannot tell.
std::string process_program_dir();

enum StandardStream { kStandardOutput = 1, kStandardError = 2 };
// Writes UTF-8 text to standard output or standard error in one piece, in the encoding of the
// user's locale (on a Windows console as wide characters); false, with errno set, when the
// stream did not take all of it.
bool process_write_text(StandardStream stream, std::string_view utf8);

// Where the program's console closes with it (a console program started from the desktop,
// alone on its console), writes the prompt (UTF-8) and waits for a key, so that what was
// written there last can be read; elsewhere returns at once.
void process_hold_console(std::string_view prompt);
