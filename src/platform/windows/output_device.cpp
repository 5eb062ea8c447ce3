// The Windows system calls of the output destinations: files through the W functions (created
// hidden, moved to their name with MoveFileExW), the Windows print spooler (GDI text pages), the
// parallel and serial ports with overlapped writes. System error codes become errno values here
// for the one table of reasons above.

#include <windows.h>

#include <cerrno>
#include <cwchar>

#include "platform/files.h"
#include "platform/output_system.h"
#include "platform/windows/device_names.h"
#include "platform/windows/held_ends.h"
#include "platform/windows/printer.h"
#include "platform/windows/wide_names.h"

namespace {

std::wstring test_printer;

constexpr DWORD kPollMs = 10;

// A device that `look` opened to learn what it is, kept for open_in_place.
HANDLE looked_device = INVALID_HANDLE_VALUE;
std::string looked_device_path;

struct PrintJob {
    std::wstring printer;
    std::string document;  // CP437, laid out at the close
};

// Sets errno for the system error of the last failed call.
void set_errno_from_system() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_UNIT:
            errno = ENXIO;
            break;
        case ERROR_DIRECTORY:
            errno = EISDIR;
            break;
        case ERROR_WRITE_PROTECT:
            errno = EROFS;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            errno = EACCES;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        default:
            errno = EINVAL;
            break;
    }
}

SystemHandle handle_or_errno(HANDLE h) {
    if (h != INVALID_HANDLE_VALUE) return reinterpret_cast<SystemHandle>(h);
    set_errno_from_system();
    return kNoHandle;
}

HANDLE as_handle(SystemHandle handle) { return reinterpret_cast<HANDLE>(handle); }

bool ok_or_errno(BOOL ok) {
    if (!ok) set_errno_from_system();
    return ok != 0;
}

// The directory part of a path with its trailing separator.
std::wstring directory_part(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// An existing file keeps the case it has on disk.
std::wstring name_on_disk(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return path;
    FindClose(h);
    return directory_part(path) + found.cFileName;
}

Standing look(const std::string& name, std::string& target) {
    // CON, NUL and the other device names are no files.
    if (is_device_name(name)) return kStandsDeviceName;
    std::wstring path = name_on_disk(wide_from_cp437(resolve_path(name)));
    target = utf8_from_wide(path);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return kStandsNothing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kStandsDirectory;
    // Windows never moves a file over a read-only one.
    if (attributes & FILE_ATTRIBUTE_READONLY) return kStandsLockedFile;
    // Opening for writing asks the file's access list too.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED ? kStandsLockedFile : kStandsFile;
    if (GetFileType(h) == FILE_TYPE_DISK) {
        CloseHandle(h);
        return kStandsFile;
    }
    // A name that opens a device or a pipe takes the bytes in place; nothing is moved over it.
    if (looked_device != INVALID_HANDLE_VALUE) CloseHandle(looked_device);
    looked_device = h;
    looked_device_path = target;
    return kStandsDevice;
}

bool stands(const std::string& name) { return entry_exists(name) || is_device_name(name); }

SystemHandle create(const std::string& path, const std::string&) {
    return handle_or_errno(CreateFileW(wide_from_utf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_HIDDEN, nullptr));
}

SystemHandle open_in_place(const std::string& path) {
    if (looked_device != INVALID_HANDLE_VALUE && looked_device_path == path) {
        HANDLE h = looked_device;
        looked_device = INVALID_HANDLE_VALUE;
        return reinterpret_cast<SystemHandle>(h);
    }
    return handle_or_errno(CreateFileW(wide_from_utf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
}

bool sync(SystemHandle file) { return ok_or_errno(FlushFileBuffers(as_handle(file))); }

// The temporary is hidden until it takes its name: the file under the name is an ordinary one.
bool move(const std::string& from, const std::wstring& to, DWORD flags) {
    std::wstring source = wide_from_utf8(from);
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(source.c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH)) return true;
    set_errno_from_system();
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return false;
}

bool replace(const std::string& from, const std::string& to) {
    return move(from, wide_from_utf8(to), MOVEFILE_REPLACE_EXISTING);
}

// Without MOVEFILE_REPLACE_EXISTING the move never replaces a file that another program named
// a moment before.
bool claim(const std::string& from, const std::string& to) {
    if (is_device_name(to)) {
        errno = EEXIST;
        return false;
    }
    return move(from, wide_from_cp437(resolve_path(to)), 0);
}

bool remove_file(const std::string& path) { return ok_or_errno(DeleteFileW(wide_from_utf8(path).c_str())); }

bool list(const std::string& directory, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((wide_from_utf8(directory) + L"*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return false;
    do names.push_back(utf8_from_wide(found.cFileName));
    while (FindNextFileW(h, &found));
    FindClose(h);
    return true;
}

long process_id() { return static_cast<long>(GetCurrentProcessId()); }

bool process_running(long pid) {
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return running;
}

// A writer opens its temporary without sharing: while it runs no one else can open the file.
bool abandoned(const std::string& path) {
    HANDLE h = CreateFileW(wide_from_utf8(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

std::wstring printer_name(bool& named) {
    named = true;
    if (!test_printer.empty()) return test_printer;
    if (const wchar_t* chosen = _wgetenv(L"RATKO_PRINTER"); chosen && *chosen) return chosen;
    named = false;
    wchar_t name[256];
    DWORD size = 256;
    return GetDefaultPrinterW(name, &size) ? std::wstring(name) : std::wstring();
}

SystemHandle open_printer(std::string& looked_for) {
    bool named = false;
    std::wstring printer = printer_name(named);
    if (printer.empty() || !printer_exists(printer)) {
        if (named) cp437_from_wide(printer, looked_for);
        errno = ENODEV;
        return kNoHandle;
    }
    return reinterpret_cast<SystemHandle>(new PrintJob{printer, {}});
}

SystemHandle open_port(const std::string& name) {
    std::wstring port = L"\\\\.\\" + wide_from_cp437(name);
    return handle_or_errno(
        CreateFileW(port.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

// A port is written with overlapped I/O, so that a printer that does not take the bytes keeps
// the program only until it is given up.
bool write_port(HANDLE port, const char* p, size_t n, const GiveUp& give_up) {
    while (n > 0) {
        OVERLAPPED pending = {};
        pending.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD written = 0;
        BOOL done = WriteFile(port, p, static_cast<DWORD>(n), &written, &pending);
        bool ok = done != 0;
        if (!done && GetLastError() == ERROR_IO_PENDING) {
            while (WaitForSingleObject(pending.hEvent, kPollMs) == WAIT_TIMEOUT) {
                if (give_up()) {
                    CancelIo(port);
                    break;
                }
            }
            ok = GetOverlappedResult(port, &pending, &written, TRUE) != 0;
        }
        CloseHandle(pending.hEvent);
        if (!ok || written == 0) return false;
        p += written;
        n -= written;
    }
    return true;
}

bool write_bytes(OutputKind kind, SystemHandle handle, const char* bytes, size_t count, const GiveUp& give_up) {
    if (kind == kOutputPrinter) {
        reinterpret_cast<PrintJob*>(handle)->document.append(bytes, count);
        return true;
    }
    if (kind == kOutputPort) return write_port(as_handle(handle), bytes, count, give_up);
    DWORD written = 0;
    return WriteFile(as_handle(handle), bytes, static_cast<DWORD>(count), &written, nullptr) && written == count;
}

bool close_destination(OutputKind kind, SystemHandle handle, bool stop, const GiveUp&) {
    if (kind != kOutputPrinter) return CloseHandle(as_handle(handle)) != 0;
    auto* job = reinterpret_cast<PrintJob*>(handle);
    bool ok = !stop && print_document(job->printer, job->document);
    delete job;
    return ok;
}

}  // namespace

const OutputSystem& output_system() {
    static const OutputSystem system = {
        {.separators = "\\/:", .look = look, .stands = stands, .create = create, .open_in_place = open_in_place,
         .sync = sync, .replace = replace, .claim = claim, .remove = remove_file},
        {.list = list, .process_id = process_id, .process_running = process_running, .abandoned = abandoned},
        {.hold = hold_console_ends, .pending = console_end_pending},
        {.open_printer = open_printer, .printer_reads_utf8 = false, .open_port = open_port, .write = write_bytes,
         .close = close_destination}};
    return system;
}

void set_print_command_for_test(const std::string& command) { test_printer = wide_from_cp437(command); }
