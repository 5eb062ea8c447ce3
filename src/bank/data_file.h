// The data-file reader: finds an issued data file (the program's directory, the current
// directory, then the diskette prompt), delivers it from 2048-byte blocks (a run of bytes, a byte
// or a line at a time), verifies the checksum trailer at the Ctrl-Z and makes the file read-only
// afterwards. What it meets that someone should see (the diskette it must ask for, a file that is
// not official) goes to the caller's observer; the reader itself shows nothing.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kBlockSize = 2048;

// What the reader meets besides the data, told as it meets it: the screen shows it
// (bank/file_messages.h), ratko-seal --lint keeps what it needs.
struct DataFileObserver {
    // The search reached diskette drive `letter` without finding the file: asks for the diskette
    // with the file; false when the user gives up. Asked again while the file is not there.
    virtual bool diskette_wanted(char letter, const char* name) = 0;
    // The file's trailer is missing or wrong, found at the end of its content. Strict: the program
    // is to end (program.fatal_end becomes 3 and the content ends here).
    virtual void not_official(const char* name, bool strict) = 0;

  protected:
    ~DataFileObserver() = default;
};

// Opens the file; strict makes an unofficial file end the program (exit code 3). The observer
// hears of the file until its content ends. Returns 0 when the file is open, -1 when it was not
// found or the user gave up.
int open_data_file(const char* name, int strict, DataFileObserver& observer);
// The content bytes of the current block not yet taken, [next, end): the reader's own state, here
// so that looking at and taking bytes is inline, as it is on every line of a file.
struct DataWindow {
    const uint8_t* next = nullptr;
    const uint8_t* end = nullptr;
};
extern DataWindow data_window;
// peek_data_bytes once the window is empty.
int fetch_data_bytes(const uint8_t*& bytes);

// The content bytes not yet taken from the current block, the next block fetched when none are
// left: points bytes at them and returns their count (at least 1), or 0 once the content is
// exhausted. Reaching the end verifies the trailer, closes the file and makes it read-only.
inline int peek_data_bytes(const uint8_t*& bytes) {
    if (data_window.next == data_window.end) return fetch_data_bytes(bytes);
    bytes = data_window.next;
    return static_cast<int>(data_window.end - data_window.next);
}
// Takes the first count of the bytes the last peek_data_bytes showed.
inline void take_data_bytes(int count) { data_window.next += count; }
// How many of the bytes peek_data_bytes shows (after it showed some) come before the first byte
// of that value, all of them when none is. Searched once per block, for a byte files rarely hold.
int data_bytes_before(uint8_t byte);
// The next content byte 0-255, or -1 once the content is exhausted.
int read_data_byte();
// One line without its line end (CR dropped; LF or FF ends it; characters beyond maximum are
// dropped) into buffer, which holds maximum + 1 bytes. Returns the count, -1 at the end of data.
int read_data_line(char* buffer, int maximum);
// Closes the file before its end (the trailer is then not verified).
void close_data_file();
// Length of the open data file, or -1 when it cannot be obtained.
long data_file_length();
// The name as asked for, for messages.
const std::string& data_file_name();

// Diskette state bits for drive A or B: 1 other drive, 2 unreadable, 4 write-protected,
// 8 the drive reported a disk change.
enum DisketteBits { kOtherDrive = 1, kDisketteUnreadable = 2, kWriteProtected = 4, kDiskChanged = 8 };
int test_diskette(char drive_letter);
