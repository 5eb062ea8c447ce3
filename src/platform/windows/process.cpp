// The process on Windows: the command line comes from GetCommandLineW as UTF-8, the standard
// streams are put in byte mode (documents and error lists keep their CR LF as written), and a
// console that shows them prints UTF-8 until the process ends. The program's own text for the
// streams goes to a console as wide characters, elsewhere in the ANSI code page, a whole text
// in one write; a program alone on its console waits for a key before that console closes.

#include "platform/process.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/windows/console_state.h"
#include "platform/windows/wide_names.h"

namespace {

UINT saved_output_code_page = 0;
std::vector<std::string> arguments;
std::vector<char*> argument_pointers;

bool is_console(FILE* stream) {
    DWORD mode;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

}  // namespace

void restore_output_code_page() {
    if (saved_output_code_page != 0) SetConsoleOutputCP(saved_output_code_page);
    saved_output_code_page = 0;
}

void process_start(int& argc, char**& argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i) arguments.push_back(utf8_from_wide(wide[i]));
        LocalFree(wide);
        for (std::string& a : arguments) argument_pointers.push_back(a.data());
        argument_pointers.push_back(nullptr);
        argc = count;
        argv = argument_pointers.data();
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (is_console(stdout) || is_console(stderr)) {
        saved_output_code_page = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(restore_output_code_page);
    }
}

std::string process_program_dir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return ".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    std::wstring dir = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    if (dir.size() == 2 && dir[1] == L':') dir += L'\\';
    std::string name;
    if (cp437_from_wide(dir, name)) return name;
    // A directory name with characters outside CP437: its short form is usually plain.
    std::wstring short_dir(MAX_PATH, L'\0');
    DWORD n = GetShortPathNameW(dir.c_str(), short_dir.data(), MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        short_dir.resize(n);
        if (cp437_from_wide(short_dir, name)) return name;
    }
    return ".";
}

namespace {

// errno for the system's reason a write failed.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

bool write_console(HANDLE console, const std::wstring& text) {
    size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0) {
            errno = errno_of(GetLastError());
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool process_write_text(StandardStream stream, std::string_view utf8) {
    FILE* file = stream == kStandardError ? stderr : stdout;
    std::fflush(file);
    // The C library's handle, which follows a stream made to point elsewhere (freopen, _dup2).
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    std::wstring wide = wide_from_utf8(std::string(utf8));
    DWORD mode;
    if (GetConsoleMode(handle, &mode)) return write_console(handle, wide);
    // A file or a pipe: the encoding of the user's Windows locale, the ANSI code page (UTF-8 where
    // Windows is set to it); a character it lacks becomes the code page's nearest look-alike (Ω as
    // O), or '?' where it has none, as Windows converts text for such files.
    std::string bytes;
    if (!wide.empty()) {
        int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0) {
            errno = errno_of(GetLastError());
            return false;
        }
        done += written;
    }
    return true;
}

void process_hold_console(std::string_view prompt) {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1) return;
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    if (out != INVALID_HANDLE_VALUE && in != INVALID_HANDLE_VALUE) {
        write_console(out, L"\r\n" + wide_from_utf8(std::string(prompt)));
        // Keys typed before the prompt was there do not close the window unread.
        FlushConsoleInputBuffer(in);
        for (;;) {
            INPUT_RECORD record;
            DWORD count = 0;
            if (!ReadConsoleInputW(in, &record, 1, &count) || count == 0) break;
            if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
            WORD key = record.Event.KeyEvent.wVirtualKeyCode;
            if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL) continue;
            break;
        }
        write_console(out, L"\r\n");
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
}
