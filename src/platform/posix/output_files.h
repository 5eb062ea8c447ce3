// The POSIX system calls of written files, shared by the faces whose files are POSIX ones (the
// terminal program and the web page's file system).
#pragma once

#include <cstddef>

#include "platform/output_system.h"

FileCalls posix_file_calls();
TemporaryCalls posix_temporary_calls();
// The ends are the signals INT, TERM, HUP and QUIT.
EndCalls posix_end_calls();
// Writes all the bytes to a descriptor; while it does not take them (a full pipe, a port),
// waits until give_up says so.
bool posix_write(int fd, const char* bytes, size_t count, const GiveUp& give_up);
