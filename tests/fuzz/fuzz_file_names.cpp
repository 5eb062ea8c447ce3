// Fuzz target of file names: the classification of a typed name (file, port, printer, console or
// invalid), the resolution of a path ignoring case with '\' as a separator, and the file-name
// entry itself, typed key by key, in a directory that holds a mixed-case file and directory, a
// directory with a dot in its name, a read-only file, a named pipe, a dangling and a looping
// symbolic link. The first byte chooses
// the entry for writing (bit 0) or for reading; the rest are the keys, then Esc, Enter and '>' in turn.
// Nothing is ever written: a name accepted for reading is opened, read a little and closed.
//
// Checked beyond the sanitizers: the kind is one the entry knows, wildcards are invalid, a device
// name has no dot, a path is a file or invalid as its last part alone would be, resolving the resolved path changes nothing when it is ASCII or exists (a
// name that does not exist yet is CP437 before and UTF-8 after), a file found is found again
// under its resolved name, and the entry returns a name it could have accepted.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/file_name_entry.h"
#include "fuzz_backend.h"
#include "platform/files.h"

namespace {

const char* const kSandboxEntries[] = {"Koe.Txt",  "Kansio/Sisus.ref", "Kansio",   "Vanha.d/Koe.ref", "Vanha.d",
                                       "Suojattu.TXT", "Putki",         "Katkennut", "Silmukka"};

// Removes the sandbox and the data directory at the fuzzer's end.
void remove_sandbox() {
    std::string d = fuzz_data_dir() + "/Nimet";
    for (const char* name : kSandboxEntries) {
        std::string path = d + "/" + name;
        if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    rmdir(d.c_str());
    rmdir(fuzz_data_dir().c_str());
}

// The sandbox under the data directory, made once.
const std::string& sandbox() {
    static const std::string dir = [] {
        std::string d = fuzz_data_dir() + "/Nimet";
        // Registered after the data directory's name exists, so that it is still there at the end.
        std::atexit(remove_sandbox);
        mkdir(d.c_str(), 0700);
        mkdir((d + "/Kansio").c_str(), 0700);
        mkdir((d + "/Vanha.d").c_str(), 0700);
        for (const char* name : {"Koe.Txt", "Kansio/Sisus.ref", "Vanha.d/Koe.ref", "Suojattu.TXT"}) {
            int fd = open((d + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || write(fd, "01001\r\n", 7) != 7) __builtin_trap();
            close(fd);
        }
        chmod((d + "/Suojattu.TXT").c_str(), 0400);
        mkfifo((d + "/Putki").c_str(), 0600);
        symlink("/nonexistent/ratko", (d + "/Katkennut").c_str());
        symlink("Silmukka", (d + "/Silmukka").c_str());
        return d;
    }();
    return dir;
}

// The name as the entry takes it: at most kFileNameMax bytes up to Enter, upper-cased ASCII letters.
std::string typed_name(const uint8_t* data, size_t size) {
    std::string name;
    for (size_t i = 0; i < size && name.size() < kFileNameMax && data[i] != 0 && data[i] != '\r'; ++i) {
        char c = static_cast<char>(data[i]);
        name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name;
}

void check_classification(const std::string& name) {
    int kind = classify_file_name(name.c_str());
    if (kind < -1 || kind > kOutputConsole) __builtin_trap();
    if (name.find_first_of("?*") != std::string::npos && kind != -1) __builtin_trap();
    if (kind > kOutputFile && name.find('.') != std::string::npos) __builtin_trap();
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        bool wildcard = name.find_first_of("?*") != std::string::npos;
        auto separator = [&](size_t i) { return i < name.size() && (name[i] == '\\' || name[i] == '/'); };
        bool devices = false;  // \\.\X, or \\SERVER\PIPE or \\SERVER\MAILSLOT and what follows
        if (separator(0) && separator(1)) {
            size_t share = name.find_first_of("\\/", 2);
            std::string second = share == std::string::npos ? "" : name.substr(share + 1);
            second = second.substr(0, second.find_first_of("\\/"));
            devices = (name.size() > 2 && name[2] == '.' && (name.size() == 3 || separator(3))) ||
                      (share != std::string::npos && (second == "PIPE" || second == "MAILSLOT"));
        }
        int last = classify_file_name(name.substr(slash + 1).c_str());
        if (kind != (wildcard || devices || last < 0 ? -1 : kOutputFile)) __builtin_trap();
    }
}

void check_resolution(const std::string& path) {
    std::string once = resolve_path(path);
    struct stat st;
    bool ascii = std::all_of(once.begin(), once.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if ((ascii || lstat(once.c_str(), &st) == 0) && resolve_path(once) != once) __builtin_trap();
    if (file_exists(path) && !file_exists(once)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fuzzer_dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fuzzer_dir < 0 || chdir(sandbox().c_str()) != 0) __builtin_trap();
    uint8_t mode = size > 0 ? data[0] : 0;
    const uint8_t* keys = size > 0 ? data + 1 : data;
    size_t key_count = size > 0 ? size - 1 : 0;

    std::string raw(reinterpret_cast<const char*>(keys), key_count);
    check_classification(typed_name(keys, key_count));
    check_resolution(raw.substr(0, raw.find('\0')));

    fuzz_reset_console();
    fuzz_queue_keys(std::vector<int>(keys, keys + key_count));
    fuzz_set_fallback_keys({27, 13, '>'}, 100000);
    int for_output = mode & 1;
    char path[kFileNameMax + 1] = "unchanged";
    char typed[kFileNameMax + 1] = "";
    int kind = enter_file_name("koe", "tekstin tiedosto", path, for_output, typed);
    if (kind == kOutputCancelled) {
        if (std::strcmp(path, "unchanged") != 0) __builtin_trap();
    } else {
        if (classify_file_name(path) != kind) __builtin_trap();
        if (!for_output && kind != kOutputFile) __builtin_trap();
        if (!for_output) {
            int handle = file_open_read(typed);
            if (handle >= 0) {
                char buffer[64];
                if (file_read(handle, buffer, sizeof buffer) > static_cast<long>(sizeof buffer)) __builtin_trap();
                file_close(handle);
            }
        }
    }
    if (fchdir(fuzzer_dir) != 0) __builtin_trap();
    return 0;
}
