// The user's data folder on Windows (%APPDATA%\ratko) and setting a file aside with MoveFileExW,
// which without MOVEFILE_REPLACE_EXISTING never replaces what stands at a name.

#include "platform/user_data.h"

#include <windows.h>

#include <cstdlib>

#include "platform/windows/wide_names.h"

std::string user_data_directory() {
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata == nullptr || *appdata == 0) return "";
    std::wstring folder = std::wstring(appdata) + L"\\ratko";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return "";
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
    std::string name;
    if (cp437_from_wide(folder, name)) return name;
    // A user name with characters outside CP437: the short form of the folder is plain.
    std::wstring short_folder(MAX_PATH, L'\0');
    DWORD n = GetShortPathNameW(folder.c_str(), short_folder.data(), MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "";
    short_folder.resize(n);
    return cp437_from_wide(short_folder, name) ? name : "";
}

bool file_set_aside(const std::string& path, std::string* taken) {
    std::wstring from = wide_from_cp437(path);
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + "." + std::to_string(n);
        if (MoveFileExW(from.c_str(), wide_from_cp437(name).c_str(), MOVEFILE_WRITE_THROUGH)) {
            *taken = name;
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}
