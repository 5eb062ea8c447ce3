// The data-file reader and the official-file check.

#include "bank/data_file.h"

#include <cstdint>
#include <cstring>

#include "app/program_state.h"
#include "bank/checksum.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/bank_texts.h"

namespace {

struct DataFileReader {
    int handle = -1;
    std::string path;  // what was opened, for the attribute step
    std::string name;  // what was asked for, for messages
    int strict_data_check = 0;
    uint8_t block[kBlockSize];
    int available = 0;  // bytes in the block; 0 or less once the data is exhausted
    int position = 0;
    uint16_t checksum = 0;
};

DataFileReader reader;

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
bool diskette_prompt(char letter, const char* name) {
    for (;;) {
        beep();
        con_puts("\r\n");
        con_printf("%s %c: %s %s", tr(bank_text::kInsertDiskette), letter, tr(bank_text::kDisketteWithFile), name);
        show_key_help(15);
        int key = con_read_key();
        if (key == 0) con_read_key();  // an extended key's scan code: any key but Esc retries
        show_key_help(kKeyHelpBack);
        if (key == kKeyEsc) {
            con_clear();
            return false;
        }
        con_goto(1, con_row());
        con_clear_eol();
        std::string dir = drive_directory(letter);
        while (!dir.empty() && static_cast<unsigned char>(dir.back()) < 32) dir.pop_back();
        std::string path = join(dir, name);
        // The repeated prompt stands on the same row.
        if (con_row() > 1) con_goto(con_col(), con_row() - 1);
        if (try_open(path)) return true;
    }
}

// The next byte of the file itself, past the block if need be; -1 at its end.
int next_file_byte() {
    if (reader.position >= reader.available) {
        long n = file_read(reader.handle, reader.block, kBlockSize);
        if (n <= 0) return -1;
        reader.available = static_cast<int>(n);
        reader.position = 0;
    }
    return reader.block[reader.position++];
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

// The trailer after the Ctrl-Z: two checksum bytes, high first, and nothing after them.
void verify_trailer() {
    int high = next_file_byte();
    int low = high < 0 ? -1 : next_file_byte();
    bool extra = low >= 0 && next_file_byte() >= 0;
    if (high < 0 || low < 0 || extra || (high << 8 | low) != reader.checksum) report_not_official();
}

}  // namespace

int open_data_file(const char* name, int strict) {
    reader.strict_data_check = strict;
    set_colors(kLightGrey, kBlack);
    close_handle();
    reader.available = 0;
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
            if (!diskette_prompt(letter, name)) return -1;
            found = true;
        }
    }
    if (!found) return -1;
    reader.name = name;
    reader.available = 1;  // the first read fetches a block
    reader.position = 1;
    reader.checksum = checksum_seed;
    return 0;
}

int read_data_byte() {
    if (reader.available <= 0) return -1;
    int c = next_file_byte();
    if (c < 0) {  // the physical end of the file without a Ctrl-Z
        reader.available = 0;
        close_handle();
        report_not_official();
        return -1;
    }
    if (c != kEndOfData) {
        reader.checksum = static_cast<uint16_t>(reader.checksum + c);
        return c;
    }
    verify_trailer();
    reader.available = 0;
    close_handle();
    make_read_only();
    return -1;
}

int read_data_line(char* buffer, int maximum) {
    int count = 0;
    for (;;) {
        int c = read_data_byte();
        if (c == -1 || c == '\n' || c == '\f') {
            buffer[count] = 0;
            if (count > 0) return count;
            return c == -1 ? -1 : 0;
        }
        if (c == '\r') continue;
        if (count < maximum) buffer[count++] = static_cast<char>(c);
    }
}

void close_data_file() {
    close_handle();
    reader.available = 0;
}

long data_file_length() { return reader.handle >= 0 ? file_length(reader.handle) : -1; }

const std::string& data_file_name() { return reader.name; }

int test_diskette(char drive_letter) {
    if (!is_diskette_drive(drive_letter)) return kOtherDrive;
    std::string dir = drive_directory(drive_letter);
    if (dir.empty() || file_read_only_state(dir) == kAttributeUnknown) return kDisketteUnreadable;
    return file_on_read_only_mount(dir) ? kWriteProtected : 0;
}

void report_not_official() {
    close_handle();
    con_set_fg(kLightMagenta);
    con_printf("\r\n%s '%s' %s\r\n", tr(bank_text::kFileWord), reader.name.c_str(), tr(bank_text::kNotOfficial));
    if (reader.strict_data_check) con_printf("%s\r\n\n", tr(bank_text::kObtainNewFile));
    con_set_fg(kLightGrey);
    if (reader.strict_data_check) fatal_exit(3);
    con_pause(3000);
}
