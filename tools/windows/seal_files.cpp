// The system calls of ratko-seal on Windows: files by their UTF-16 names (the arguments arrive as
// UTF-8, see process_start), an output replaced by a complete file moved to its name.

#include "seal_files.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/windows/wide_names.h"

namespace {

std::wstring wide(const std::string& path) { return wide_from_utf8(path); }

bool is_directory(const std::wstring& name) {
    DWORD attributes = GetFileAttributesW(name.c_str());
    // The failure value has every bit set, so without the first test a missing path would pass for
    // a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The problem in UTF-8, as the path is: the system's reason comes in the user's language.
std::string failure(const char* what, const std::string& path) {
    wchar_t reason[256] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, reason,
                   sizeof reason / sizeof reason[0], nullptr);
    std::string text = std::string(what) + " " + path + ": " + utf8_from_wide(reason);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

bool read_regular_file(const std::string& path, Bytes& bytes, std::string& problem) {
    // CreateFileW, as called below, cannot open a directory and would report a denied access
    // instead, so this is asked first.
    if (is_directory(wide(path))) {
        problem = path + " is not a regular file";
        return false;
    }
    // Others may read the file meanwhile but not write to it; the open fails if someone already
    // has it open for writing.
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        problem = failure("cannot open", path);
        return false;
    }
    // Only files on disk: a device such as CON or NUL would block or never end.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        problem = path + " is not a regular file";
        return false;
    }
    uint8_t block[4096];
    DWORD n = 0;
    BOOL ok;
    while ((ok = ReadFile(h, block, sizeof block, &n, nullptr)) && n > 0) bytes.insert(bytes.end(), block, block + n);
    // A successful read of 0 bytes is the end of the file, while a false ok is an error. The
    // message is built before CloseHandle can change the last error.
    if (!ok) problem = failure("cannot read", path);
    CloseHandle(h);
    return ok;
}

bool replace_file(const std::string& path, const Bytes& bytes, std::string& problem) {
    std::wstring name = wide(path);
    if (is_directory(name)) {
        problem = path + " is not a regular file; it is left as it is";
        return false;
    }
    // A device (CON, NUL, a port) under the name is left as it is too.
    HANDLE existing = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        bool on_disk = GetFileType(existing) == FILE_TYPE_DISK;
        CloseHandle(existing);
        if (!on_disk) {
            problem = path + " is not a regular file; it is left as it is";
            return false;
        }
    }
    // The new file is written whole beside the old one, hidden, and then takes its name, so that
    // the name holds the old file or the new one whenever the run ends. The temporary is named as
    // the program's own are.
    size_t separator = path.find_last_of("\\/");
    std::string directory = separator == std::string::npos ? "" : path.substr(0, separator + 1);
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned serial = 0; h == INVALID_HANDLE_VALUE && serial < 1000; ++serial) {
        temporary = wide(directory + ".ratko-" + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(serial) + ".tmp");
        h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        problem = failure("cannot create a file beside", path);
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (!ok) {
        problem = failure("writing failed beside", path);
        DeleteFileW(temporary.c_str());
        return false;
    }
    // The program makes data files read-only after reading them: a read-only file is not replaced.
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        problem = failure("cannot replace", path);
        DeleteFileW(temporary.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(name.c_str(), attributes);
        return false;
    }
    return true;
}

std::string make_scratch_dir(std::string& problem) {
    wchar_t base[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, base);
    // A result of MAX_PATH or more is the size needed, and base then holds no usable path.
    if (n == 0 || n >= MAX_PATH) {
        problem = "no directory for temporary files";
        return "";
    }
    for (unsigned tries = 0; tries < 100; ++tries) {
        wchar_t dir[MAX_PATH + 40];
        // The temporary path already ends in a backslash. Process 1234 tries ratko-seal-1234-0
        // first; the added part takes at most 24 characters, within the 40 spare.
        std::swprintf(dir, MAX_PATH + 40, L"%lsratko-seal-%lu-%u", base, GetCurrentProcessId(), tries);
        if (CreateDirectoryW(dir, nullptr)) return utf8_from_wide(dir);
        // Only a taken name is worth another number; other errors would come back on each try.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    problem = "cannot make a directory for temporary files";
    return "";
}

void remove_scratch_dir(const std::string& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::wstring path = wide(dir + "\\" + name);
        // DeleteFileW refuses a read-only file, so the attribute is cleared first. A missing name
        // makes both calls fail, which is ignored.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
    // Removes only an empty directory, so it must follow the deletions.
    RemoveDirectoryW(wide(dir).c_str());
}
