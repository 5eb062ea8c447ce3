// The data-file reader and the official-file check.

#include "bank/data_file.h"

#include <cstdint>
#include <cstring>

#include "bank/checksum.h"
#include "platform/files.h"
#include "state/program_state.h"

DataWindow data_window;

namespace {

struct DataFileReader {
    int handle = -1;
    std::string path;  // what was opened, for the attribute step
    std::string name;  // what was asked for, for messages
    int strict_data_check = 0;
    DataFileObserver* observer = nullptr;  // while the content lasts
    bool in_content = false;  // from the open to the end of the content
    uint8_t block[kBlockSize];
    int available = 0;  // bytes in the block
    int position = 0;   // the next byte of the trailer; the content is taken through data_window
    bool marker_in_block = false;
    int search_byte = -1;              // the byte data_bytes_before last looked for in this block
    const uint8_t* search_found = nullptr;  // where it is, or the content's end if nowhere
    uint16_t checksum = 0;
};

DataFileReader reader;

void end_content() {
    reader.in_content = false;
    reader.observer = nullptr;
    data_window = DataWindow{};
}

void close_handle() {
    file_close(reader.handle);
    reader.handle = -1;
}

// A name with a directory part, or too long for a DOS name, is opened as the path it is.
bool is_plain_name(const char* name) {
    return std::strlen(name) <= 12 && !std::strchr(name, '/') && !std::strchr(name, '\\') &&
           !std::strchr(name, ':');
}

char drive_letter(int location) {
    const std::string& drive = program.search_drive[location];
    return drive.size() >= 2 && drive[1] == ':' ? static_cast<char>(drive[0] & ~0x20) : 0;
}

bool is_diskette_drive(char letter) { return letter == 'A' || letter == 'B'; }

std::string join(std::string dir, const char* name) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir + name;
}

// The path of a search location: a diskette drive stands for the directory it is mapped to.
std::string location_path(int location, const char* name) {
    char letter = drive_letter(location);
    std::string dir = is_diskette_drive(letter) ? join(drive_directory(letter), program.search_dir[location].c_str())
                                                : program.search_drive[location] + program.search_dir[location];
    return join(dir, name);
}

bool try_open(const std::string& path) {
    reader.handle = file_open_read(path);
    if (reader.handle < 0) return false;
    reader.path = path;
    return true;
}

// Asks for the diskette in the drive until the file opens there; false when the user gives up.
bool diskette_prompt(char letter, const char* name, DataFileObserver& observer) {
    for (;;) {
        if (!observer.diskette_wanted(letter, name)) return false;
        std::string dir = drive_directory(letter);
        while (!dir.empty() && static_cast<unsigned char>(dir.back()) < 32) dir.pop_back();
        if (try_open(join(dir, name))) return true;
    }
}

// Fetches the next block of the file; false at its end.
bool refill_block() {
    long n = file_read(reader.handle, reader.block, kBlockSize);
    if (n <= 0) return false;
    reader.available = static_cast<int>(n);
    reader.position = 0;
    reader.search_byte = -1;
    return true;
}

// The next byte of the file itself, past the block if need be; -1 at its end.
int next_file_byte() {
    if (reader.position >= reader.available && !refill_block()) return -1;
    return reader.block[reader.position++];
}

// Fetches the next block of content: the bytes before the end marker are added to the checksum
// in one pass. False at the physical end of the file.
bool refill_content() {
    if (!refill_block()) return false;
    const void* mark = std::memchr(reader.block, kEndOfData, static_cast<size_t>(reader.available));
    reader.marker_in_block = mark != nullptr;
    data_window.next = reader.block;
    data_window.end = mark ? static_cast<const uint8_t*>(mark) : reader.block + reader.available;
    reader.checksum = checksum_add(reader.checksum, reader.block, static_cast<size_t>(data_window.end - reader.block));
    return true;
}

// After a complete read the file becomes read-only, unless it already is or it lies on
// read-only media (the write-protected diskette).
void make_read_only() {
    if (file_read_only_state(reader.path) != kWritable) return;
    if (file_on_read_only_mount(reader.path)) return;
    char letter = reader.path.size() > 1 && reader.path[1] == ':' ? reader.path[0] : 0;
    if (is_diskette_drive(letter) && (test_diskette(letter) & kWriteProtected)) return;
    file_make_read_only(reader.path);
}

// The file is not official: the observer hears of it; in strict mode the program is to end.
void report_not_official() {
    close_handle();
    if (reader.observer) reader.observer->not_official(reader.name.c_str(), reader.strict_data_check != 0);
    if (reader.strict_data_check && !program.fatal_end) program.fatal_end = 3;
}

// The trailer after the Ctrl-Z: two checksum bytes, high first, and nothing after them. True
// when it is right.
bool trailer_is_right() {
    int high = next_file_byte();
    int low = high < 0 ? -1 : next_file_byte();
    bool extra = low >= 0 && next_file_byte() >= 0;
    return !(high < 0 || low < 0 || extra || (high << 8 | low) != reader.checksum);
}

}  // namespace

int open_data_file(const char* name, int strict, DataFileObserver& observer) {
    reader.strict_data_check = strict;
    close_handle();
    end_content();
    bool found = false;
    if (!is_plain_name(name)) {
        found = try_open(name);
    } else {
        int first = program.program_dir_is_current ? 1 : 0;
        for (int location = first; location <= 1 && !found; ++location)
            found = try_open(location_path(location, name));
        for (int location = 1; location >= first && !found; --location) {
            char letter = drive_letter(location);
            if (!is_diskette_drive(letter)) continue;
            if (!diskette_prompt(letter, name, observer)) return -1;
            found = true;
        }
    }
    if (!found) return -1;
    reader.name = name;
    reader.observer = &observer;
    reader.in_content = true;  // the window is empty: the first read fetches a block
    reader.marker_in_block = false;
    reader.checksum = checksum_seed;
    return 0;
}

int fetch_data_bytes(const uint8_t*& bytes) {
    while (reader.in_content && data_window.next == data_window.end) {
        if (reader.marker_in_block) {
            // The trailer follows the end marker. The file becomes read-only also when it is wrong,
            // unless the program is to end for it.
            reader.position = static_cast<int>(data_window.end - reader.block) + 1;
            bool right = trailer_is_right();
            if (!right) report_not_official();
            end_content();
            close_handle();
            if (right || !reader.strict_data_check) make_read_only();
        } else if (!refill_content()) {  // the physical end of the file without a Ctrl-Z
            report_not_official();
            end_content();
        }
    }
    if (!reader.in_content) return 0;
    bytes = data_window.next;
    return static_cast<int>(data_window.end - data_window.next);
}

int data_bytes_before(uint8_t byte) {
    if (reader.search_byte != byte || reader.search_found < data_window.next) {
        const void* at = std::memchr(data_window.next, byte, static_cast<size_t>(data_window.end - data_window.next));
        reader.search_byte = byte;
        reader.search_found = at ? static_cast<const uint8_t*>(at) : data_window.end;
    }
    return static_cast<int>(reader.search_found - data_window.next);
}

int read_data_byte() {
    const uint8_t* bytes;
    if (peek_data_bytes(bytes) == 0) return -1;
    take_data_bytes(1);
    return bytes[0];
}

int read_data_line(char* buffer, int maximum) {
    int count = 0;
    const uint8_t* bytes;
    for (int n; (n = peek_data_bytes(bytes)) > 0;) {
        for (int i = 0; i < n; ++i) {
            uint8_t c = bytes[i];
            if (c == '\n' || c == '\f') {
                take_data_bytes(i + 1);
                buffer[count] = 0;
                return count;
            }
            if (c != '\r' && count < maximum) buffer[count++] = static_cast<char>(c);
        }
        take_data_bytes(n);
    }
    buffer[count] = 0;
    return count > 0 ? count : -1;
}

void close_data_file() {
    close_handle();
    end_content();
}

long data_file_length() { return reader.handle >= 0 ? file_length(reader.handle) : -1; }

const std::string& data_file_name() { return reader.name; }

int test_diskette(char drive_letter) {
    if (!is_diskette_drive(drive_letter)) return kOtherDrive;
    std::string dir = drive_directory(drive_letter);
    if (dir.empty() || file_read_only_state(dir) == kAttributeUnknown) return kDisketteUnreadable;
    return file_on_read_only_mount(dir) ? kWriteProtected : 0;
}
