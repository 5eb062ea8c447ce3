// File services of the platform on Windows: CP437 names given to the W functions as UTF-16,
// names that ignore case and take '\' or '/' natively, the read-only attribute, read-only
// volumes and drive letters.

#include "platform/files.h"

#include <windows.h>
#include <io.h>
#include <fcntl.h>

#include "codec/cp437.h"
#include "platform/windows/device_names.h"
#include "platform/windows/wide_names.h"

namespace {

// Indexed by letter minus 'A', so slot 0 is A and slot 1 is B; an empty entry means the letter is
// not mapped.
std::string drive_dirs[2];

// Slashes are folded to backslashes while the name is still CP437, then the result is widened for
// the W functions.
std::wstring wide_path(const std::string& path) { return wide_from_cp437(resolve_path(path)); }

}  // namespace

bool is_device_name(const std::string& path) {
    // The colon counts as a separator too, so "C:NUL" is judged by "NUL" alone.
    size_t slash = path.find_last_of("\\/:");
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Cut at the first dot, not the last: "nul.tar.gz" leaves "nul". Spaces are stripped after the
    // cut, so that "con .txt" is caught as well.
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(cp437::ascii_upper(c));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    // The console's own input and output.
    if (base == "CONIN$" || base == "CONOUT$") return true;
    // Exactly four characters with a digit from 1 to 9: "COM1" matches, "COM0" and "COM10" do not.
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

namespace {

// The attributes of an existing file or directory; INVALID_FILE_ATTRIBUTES for a device name
// and for a name with wildcards, which name no one file.
DWORD attributes_of(const std::string& path) {
    if (is_device_name(path) || path.find_first_of("*?") != std::string::npos) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(wide_path(path).c_str());
}

}  // namespace

std::string resolve_path(const std::string& path) {
    std::string result = path;
    for (char& c : result)
        if (c == '/') c = '\\';
    return result;
}

int file_open_read(const std::string& path) {
    HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    // Only files on disk: CON, NUL, a port or a pipe would block or never end.
    BY_HANDLE_FILE_INFORMATION info;
    // The type is tested on the open handle, so what is checked is the very object that will be
    // read.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return -1;
    }
    // On success the descriptor owns the handle, and file_close releases both through _close. On
    // failure the handle is still ours to close.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) CloseHandle(h);
    return fd;
}

// Returns the bytes read, 0 at the end of the file, or -1 on failure.
long file_read(int handle, void* buffer, size_t size) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    DWORD n = 0;
    if (h == INVALID_HANDLE_VALUE || !ReadFile(h, buffer, static_cast<DWORD>(size), &n, nullptr)) return -1;
    return static_cast<long>(n);
}

long file_length(int handle) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    LARGE_INTEGER size;
    // A long has 32 bits on Windows, so a file of 2 GB or more is reported as -1 instead of a
    // wrapped length.
    if (h == INVALID_HANDLE_VALUE || !GetFileSizeEx(h, &size) || size.QuadPart > 0x7FFFFFFF) return -1;
    return static_cast<long>(size.QuadPart);
}

void file_close(int handle) {
    if (handle >= 0) _close(handle);
}

int file_read_only_state(const std::string& path) {
    DWORD a = attributes_of(path);
    if (a == INVALID_FILE_ATTRIBUTES) return kAttributeUnknown;
    // Tested before the directory bit, so a directory with this attribute reports kReadOnly.
    if (a & FILE_ATTRIBUTE_READONLY) return kReadOnly;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return kWritable;
    // The file's access list may refuse this user what the attribute allows.
    HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    // The error code is still that of CreateFileW, because CloseHandle is skipped when the open
    // failed. Other failures, such as a sharing violation, count as writable.
    return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED ? kReadOnly : kWritable;
}

bool file_make_read_only(const std::string& path) {
    DWORD a = attributes_of(path);
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is removed before the read-only bit is
    // added; the other attributes are kept.
    return SetFileAttributesW(wide_path(path).c_str(), (a & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_READONLY) != 0;
}

bool file_on_read_only_mount(const std::string& path) {
    wchar_t volume[MAX_PATH];
    // Finds the root of the volume that holds the path, the form GetVolumeInformationW needs. If
    // either query fails, the answer is false.
    if (!GetVolumePathNameW(wide_path(path).c_str(), volume, MAX_PATH)) return false;
    DWORD flags = 0;
    return GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_READ_ONLY_VOLUME);
}

std::string drive_directory(char letter) {
    if (letter != 'A' && letter != 'B') return "";
    // A drive a test has not mapped is the real drive of that letter.
    const std::string& mapped = drive_dirs[letter - 'A'];
    return mapped.empty() ? std::string(1, letter) + ":" : mapped;
}

void map_drive_for_test(char letter, const std::string& directory) {
    // Mapping a letter to an empty string brings the real drive back.
    if (letter == 'A' || letter == 'B') drive_dirs[letter - 'A'] = directory;
}

bool file_exists(const std::string& path) {
    DWORD a = attributes_of(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Unlike file_exists, this also accepts directories.
bool entry_exists(const std::string& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool directory_exists(const std::string& path) {
    DWORD a = attributes_of(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string real_path(const std::string& path) {
    // Access 0 is enough to query the name without reading the contents, and
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory.
    HANDLE h = CreateFileW(wide_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    wchar_t buffer[1024];
    DWORD n = GetFinalPathNameByHandleW(h, buffer, 1024, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(h);
    // When the buffer is too small the call returns the size it needs, so 1024 or more means that
    // no name was stored.
    if (n == 0 || n >= 1024) return "";
    std::wstring wide(buffer, n);
    // The UNC form is tested first because it also begins with the shorter prefix. Its substr(7)
    // keeps the backslash after "UNC", turning "\\?\UNC\srv\dir" into "\\srv\dir"; "\\?\C:\X"
    // becomes "C:\X".
    if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0)
        wide = L"\\" + wide.substr(7);
    else if (wide.rfind(L"\\\\?\\", 0) == 0)
        wide = wide.substr(4);
    std::string name;
    cp437_from_wide(wide, name);
    return name;
}

void system_today(int& year, int& month, int& day) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    year = now.wYear;
    month = now.wMonth;
    day = now.wDay;
}
