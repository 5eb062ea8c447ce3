// Output destinations on Windows: files written complete or not at all (a temporary file beside
// the target, moved over it with MoveFileExW once every byte is on disk), the Windows print
// spooler (GDI text pages), the parallel and serial ports and the console model.

#include "platform/output_device.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/windows/device_names.h"
#include "platform/windows/printer.h"
#include "platform/windows/wide_names.h"

struct OutputDevice {
    int kind = kDeviceFile;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring temporary, target;  // a file: written as temporary, then moved to target
    std::wstring printer;            // the printer: the document is kept until the close
    std::string document;
    bool failed = false;
};

namespace {

std::wstring test_printer;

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

// The target's name: an existing file keeps the case it has on disk.
std::wstring target_name(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return path;
    FindClose(h);
    size_t slash = path.find_last_of(L"\\/:");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + found.cFileName;
}

// A new, unique temporary file in the target's directory.
HANDLE create_temporary(const std::wstring& target, std::wstring& name) {
    size_t slash = target.find_last_of(L"\\/:");
    std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    static unsigned serial = 0;
    for (int tries = 0; tries < 100; ++tries) {
        wchar_t file[64];
        std::swprintf(file, 64, L"ratko-%lu-%u.tmp", GetCurrentProcessId(), ++serial);
        name = dir + file;
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

std::wstring printer_name() {
    if (!test_printer.empty()) return test_printer;
    if (const wchar_t* named = _wgetenv(L"RATKO_PRINTER"); named && *named) return named;
    wchar_t name[256];
    DWORD size = 256;
    return GetDefaultPrinterW(name, &size) ? std::wstring(name) : std::wstring();
}

bool write_all(HANDLE h, const char* p, size_t n) {
    while (n > 0) {
        DWORD chunk = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n), written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr) || written == 0) return false;
        p += written;
        n -= written;
    }
    return true;
}

}  // namespace

OutputDevice* output_open(const std::string& path, int kind) {
    auto* device = new OutputDevice;
    device->kind = kind;
    if (kind == kDeviceConsole) return device;
    if (kind == kDevicePrinter) {
        device->printer = printer_name();
        if (device->printer.empty() || !printer_exists(device->printer)) {
            delete device;
            return nullptr;
        }
        return device;
    }
    if (kind == kDevicePort) {
        const wchar_t* port = port_device(upper(path));
        if (port) device->handle = CreateFileW(port, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    } else if (!is_device_name(path)) {
        device->target = target_name(wide_from_cp437(resolve_path(path)));
        // A target that is a directory or read-only could never take the document.
        DWORD a = GetFileAttributesW(device->target.c_str());
        if (a == INVALID_FILE_ATTRIBUTES || !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
            device->handle = create_temporary(device->target, device->temporary);
    }
    if (device->handle == INVALID_HANDLE_VALUE) {
        delete device;
        return nullptr;
    }
    return device;
}

void output_write(OutputDevice* device, const void* bytes, size_t count) {
    if (!device || device->failed) return;
    const char* p = static_cast<const char*>(bytes);
    if (device->kind == kDeviceConsole) {
        for (size_t i = 0; i < count; ++i)
            if (p[i] != '\f') con_putc(static_cast<uint8_t>(p[i]));
        return;
    }
    if (device->kind == kDevicePrinter) {
        device->document.append(p, count);
        return;
    }
    if (!write_all(device->handle, p, count)) device->failed = true;
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    bool ok = !device->failed;
    if (device->kind == kDevicePrinter && ok) ok = print_document(device->printer, device->document);
    if (device->handle != INVALID_HANDLE_VALUE) {
        if (device->kind == kDeviceFile && !FlushFileBuffers(device->handle)) ok = false;
        if (!CloseHandle(device->handle)) ok = false;
    }
    if (!device->temporary.empty()) {
        if (ok) ok = MoveFileExW(device->temporary.c_str(), device->target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (!ok) DeleteFileW(device->temporary.c_str());
    }
    delete device;
    return ok;
}

void set_print_command_for_test(const std::string& command) { test_printer = wide_from_cp437(command); }

std::string unique_temporary_name() {
    unsigned n = static_cast<unsigned>(GetCurrentProcessId()) % 100000;
    char name[16];
    for (int tries = 0; tries < 100000; ++tries, n = (n + 1) % 100000) {
        std::snprintf(name, sizeof name, "TMP%05u.$$$", n);
        if (!file_exists(name)) break;
    }
    return name;
}
