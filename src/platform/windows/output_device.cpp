// Output destinations on Windows: files written under a temporary name beside them and moved to
// their name with MoveFileExW once complete (without replacing, for the first free name of the
// answers file), the Windows print spooler (GDI text pages), the parallel and serial ports, and
// the console model.

#include "platform/output_device.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/device_text.h"
#include "platform/files.h"
#include "platform/windows/device_names.h"
#include "platform/windows/printer.h"
#include "platform/windows/wide_names.h"

struct OutputDevice {
    int kind = kDeviceFile;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool failed = false;
    // A file is written as `temporary`, which becomes `target`, or the first free of `names`.
    std::wstring temporary, target;
    std::function<std::string(int)> names;
    std::string* taken = nullptr;
    // The printer: the document is kept until the close, then drawn page by page.
    std::wstring printer;
    std::string document;
    size_t held = 0;
    char block[kOutputBlockSize];
};

namespace {

std::wstring test_printer;
int last_failure = kOpenFailedOther;
unsigned temporary_serial = 0;

constexpr DWORD kPatienceMs = 500;  // a port that keeps the program waiting longer can be given up
constexpr DWORD kPollMs = 10;

// The OpenFailure for the system error of a failed open; `device` when a port was opened.
int failure_for(DWORD error, bool device) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return device ? kOpenNoDevice : kOpenNoDirectory;
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_UNIT:
            return kOpenNoDevice;
        case ERROR_DIRECTORY:
            return kOpenIsDirectory;
        case ERROR_WRITE_PROTECT:
            return kOpenReadOnlyDisk;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return kOpenNoPermission;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kOpenDiskFull;
        default:
            return kOpenFailedOther;
    }
}

OutputDevice* failed_open(int failure) {
    last_failure = failure;
    return nullptr;
}

OutputDevice* new_device(int kind, HANDLE handle) {
    auto* device = new OutputDevice;
    device->kind = kind;
    device->handle = handle;
    return device;
}

// Whether the user gives up a port that has kept the program waiting since `since`: once the
// wait is longer than kPatienceMs the keys typed are read; Esc gives up, other keys beep.
bool given_up(ULONGLONG since) {
    if (GetTickCount64() - since < kPatienceMs) return false;
    return device_escape_typed();
}

// The only place where document bytes reach the system. A port is written with overlapped I/O,
// so that a printer that does not take the bytes keeps the program only until Esc.
bool send(OutputDevice* device, const char* p, size_t n) {
    if (device->kind != kDevicePort) {
        DWORD written = 0;
        return WriteFile(device->handle, p, static_cast<DWORD>(n), &written, nullptr) && written == n;
    }
    ULONGLONG since = GetTickCount64();
    while (n > 0) {
        OVERLAPPED pending = {};
        pending.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD written = 0;
        BOOL done = WriteFile(device->handle, p, static_cast<DWORD>(n), &written, &pending);
        bool ok = done != 0;
        if (!done && GetLastError() == ERROR_IO_PENDING) {
            while (WaitForSingleObject(pending.hEvent, kPollMs) == WAIT_TIMEOUT) {
                if (given_up(since)) {
                    CancelIo(device->handle);
                    break;
                }
            }
            ok = GetOverlappedResult(device->handle, &pending, &written, TRUE) != 0;
        }
        CloseHandle(pending.hEvent);
        if (!ok || written == 0) return false;
        p += written;
        n -= written;
    }
    return true;
}

void flush(OutputDevice* device) {
    if (device->held > 0 && !device->failed && !send(device, device->block, device->held)) device->failed = true;
    device->held = 0;
}

void hold(OutputDevice* device, const char* p, size_t n) {
    while (n > 0 && !device->failed) {
        size_t part = std::min(n, kOutputBlockSize - device->held);
        std::memcpy(device->block + device->held, p, part);
        device->held += part;
        p += part;
        n -= part;
        if (device->held == kOutputBlockSize) flush(device);
    }
}

std::wstring printer_name() {
    if (!test_printer.empty()) return test_printer;
    if (const wchar_t* named = _wgetenv(L"RATKO_PRINTER"); named && *named) return named;
    wchar_t name[256];
    DWORD size = 256;
    return GetDefaultPrinterW(name, &size) ? std::wstring(name) : std::wstring();
}

OutputDevice* open_printer() {
    std::wstring printer = printer_name();
    if (printer.empty() || !printer_exists(printer)) return failed_open(kOpenNoPrinter);
    OutputDevice* device = new_device(kDevicePrinter, INVALID_HANDLE_VALUE);
    device->printer = printer;
    return device;
}

const wchar_t* port_device(const std::string& name) {
    if (name == "LPT1") return L"\\\\.\\LPT1";
    if (name == "LPT2") return L"\\\\.\\LPT2";
    if (name == "COM1") return L"\\\\.\\COM1";
    if (name == "COM2") return L"\\\\.\\COM2";
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

OutputDevice* open_port(const std::string& name) {
    const wchar_t* port = port_device(upper(name));
    if (!port) return failed_open(kOpenNoDevice);
    HANDLE h = CreateFileW(port, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_open(failure_for(GetLastError(), true));
    return new_device(kDevicePort, h);
}

// The directory part of a path with its trailing separator; "" for a name in the current directory.
std::wstring directory_part(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The target's name: an existing file keeps the case it has on disk.
std::wstring target_name(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return path;
    FindClose(h);
    return directory_part(path) + found.cFileName;
}

// Creates a new, empty file of a name no one uses in the directory (a prefix ending in a
// separator, or "").
HANDLE create_temporary(const std::wstring& directory, std::wstring& name) {
    for (int tries = 0; tries < 1000; ++tries) {
        wchar_t base[48];
        std::swprintf(base, 48, L"ratko-%lu-%u.tmp", GetCurrentProcessId(), temporary_serial++);
        name = directory + base;
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

OutputDevice* open_file(const std::string& typed) {
    // CON, NUL and the other device names are no files.
    if (is_device_name(typed)) return failed_open(kOpenFailedOther);
    std::wstring path = target_name(wide_from_cp437(resolve_path(typed)));
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed_open(kOpenIsDirectory);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A name that opens a device or a pipe takes the bytes in place; nothing is moved over it.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_DISK) return new_device(kDeviceFile, h);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    // Windows never moves a file over a read-only one.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return failed_open(kOpenNoPermission);
    std::wstring temporary;
    HANDLE h = create_temporary(directory_part(path), temporary);
    if (h == INVALID_HANDLE_VALUE) return failed_open(failure_for(GetLastError(), false));
    OutputDevice* device = new_device(kDeviceFile, h);
    device->temporary = temporary;
    device->target = path;
    return device;
}

// Gives the complete file the first of its names at which nothing stands; false when none is
// free or the naming failed. Without MOVEFILE_REPLACE_EXISTING the move never replaces a file
// that another program named a moment before.
bool take_first_free_name(OutputDevice* device) {
    for (int n = 0;; ++n) {
        std::string name = device->names(n);
        if (name.empty()) return false;
        if (entry_exists(name) || is_device_name(name)) continue;
        if (MoveFileExW(device->temporary.c_str(), wide_from_cp437(resolve_path(name)).c_str(), MOVEFILE_WRITE_THROUGH)) {
            *device->taken = name;
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
}

}  // namespace

OutputDevice* output_open(const std::string& path, int kind) {
    if (kind == kDevicePrinter) return open_printer();
    if (kind == kDeviceConsole) return new_device(kDeviceConsole, INVALID_HANDLE_VALUE);
    if (kind == kDevicePort) return open_port(path);
    return open_file(path);
}

OutputDevice* output_open_first_free(std::function<std::string(int)> name, std::string* taken) {
    std::wstring temporary;
    HANDLE h = create_temporary(L"", temporary);
    if (h == INVALID_HANDLE_VALUE) return failed_open(failure_for(GetLastError(), false));
    OutputDevice* device = new_device(kDeviceFile, h);
    device->temporary = temporary;
    device->names = std::move(name);
    device->taken = taken;
    return device;
}

int output_open_failure() { return last_failure; }

void output_write(OutputDevice* device, const void* bytes, size_t count) {
    if (!device || device->failed) return;
    const char* p = static_cast<const char*>(bytes);
    if (device->kind == kDeviceConsole) {
        device_write_console(p, count);
        return;
    }
    if (device->kind == kDevicePrinter) {
        device->document.append(p, count);
        return;
    }
    hold(device, p, count);
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    if (device->handle != INVALID_HANDLE_VALUE) flush(device);
    bool ok = !device->failed;
    if (device->kind == kDevicePrinter && ok) ok = print_document(device->printer, device->document);
    if (device->handle != INVALID_HANDLE_VALUE) {
        if (ok && device->kind == kDeviceFile && !FlushFileBuffers(device->handle)) ok = false;
        if (!CloseHandle(device->handle)) ok = false;
    }
    if (!device->temporary.empty()) {
        if (ok)
            ok = device->names ? take_first_free_name(device)
                               : MoveFileExW(device->temporary.c_str(), device->target.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (!ok) DeleteFileW(device->temporary.c_str());
    }
    delete device;
    return ok;
}

void set_print_command_for_test(const std::string& command) { test_printer = wide_from_cp437(command); }
