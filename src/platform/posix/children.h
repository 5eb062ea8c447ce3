// The programs this one starts (the print spooler): started without a shell, with the default
// signal dispositions and an empty signal mask, and ended with this program on every end that
// can be caught.
#pragma once

#include <sys/types.h>

// Starts the program `argv[0]` (looked for on PATH) with standard input from stdin_fd and
// standard output and error to /dev/null; -1 when it cannot be started.
pid_t child_start(char* const argv[], int stdin_fd);
// The child has been waited for: it is no longer ended with the program.
void child_ended(pid_t pid);
// Asks every child still running to end (SIGTERM); safe in a signal handler.
void children_end();
