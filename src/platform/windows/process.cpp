// The process on Windows: the command line comes from GetCommandLineW as UTF-8, the standard
// streams are put in byte mode (documents and error lists keep their CR LF as written), and a
// console that shows them prints UTF-8 until the process ends.

#include "platform/process.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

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
