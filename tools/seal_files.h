// The system calls of ratko-seal, kept in this one file so that a port needs only this file anew:
// reading a regular file whole, replacing a file with new bytes, and the private directory in
// which the lint hands the program's loader its copy of a bank.
#pragma once

#include <string>
#include <vector>

#include "official_file.h"

// Reads the file whole. False, with `problem`, when it cannot be read or is not a regular file
// (a FIFO would block the read and a device such as /dev/zero never ends).
bool read_regular_file(const std::string& path, Bytes& bytes, std::string& problem);

// Replaces the file with the bytes, complete or not at all: whenever the run ends, the name holds
// the old file or the new one. A read-only old file is replaced too (the program makes data
// files read-only). False, with `problem`, when the path names something other than a regular
// file (a directory is never removed) or the write fails (the old file is then left as it was).
bool replace_file(const std::string& path, const Bytes& bytes, std::string& problem);

// A new directory that only this user can enter, under the system's place for temporary files;
// "" with `problem` when none can be made.
std::string make_scratch_dir(std::string& problem);
// Removes the named files (read-only ones too) and then the directory.
void remove_scratch_dir(const std::string& dir, const std::vector<std::string>& names);
