// File services of the platform: opening for reading with DOS-like case-insensitive names,
// block reads, the file length, the read-only attribute (the write permission bits) and whether
// a file lies on a read-only mount (the stand-in for a write-protected diskette).
#pragma once

#include <cstddef>
#include <string>

// The path on disk of a path as the program holds it (CP437, '\' a separator too): every existing
// component matched ignoring case (also in ä/Ä, ö/Ö, å/Å), components that do not exist in
// UTF-8 as typed. Parts that exist with the bytes given (a directory named by the system) stay.
std::string resolve_path(const std::string& path);

// Opens for reading in byte mode; returns a handle of 0 or more, or -1.
int file_open_read(const std::string& path);
// Reads up to size bytes; returns the count (0 at the end of the file) or -1 on error.
long file_read(int handle, void* buffer, size_t size);
// Length of the open file, or -1 when it cannot be obtained.
long file_length(int handle);
void file_close(int handle);

enum ReadOnlyState { kAttributeUnknown = -1, kWritable = 0, kReadOnly = 1 };
// Whether the file is read-only: its write permission bits all clear (the read-only attribute),
// or the system refusing this user to write it.
int file_read_only_state(const std::string& path);
// Clears the write permission bits; returns false on failure.
bool file_make_read_only(const std::string& path);
// Whether the file system holding the path is mounted read-only.
bool file_on_read_only_mount(const std::string& path);

// Drives A and B exist only where a test maps them to a directory; everywhere else a drive
// letter names nothing. Returns the directory standing for the drive's current directory, or "".
std::string drive_directory(char letter);
void map_drive_for_test(char letter, const std::string& directory);

// Whether a file (not a directory) of that name exists, matched ignoring case.
bool file_exists(const std::string& path);
// Whether anything stands at the name, matched ignoring case: a file, a directory, a FIFO, a
// symbolic link (which is not followed, so one that leads nowhere counts too).
bool entry_exists(const std::string& path);

bool directory_exists(const std::string& path);
// The real (absolute, resolved) path of an existing file or directory, or "" when there is none.
std::string real_path(const std::string& path);

// Today's date from the system clock (four-digit year, month 1-12, day 1-31).
void system_today(int& year, int& month, int& day);
