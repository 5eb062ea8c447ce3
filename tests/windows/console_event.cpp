// console-event close|break PROGRAM.exe: delivers a console control event to the running process
// of that program file (its full path, as the system names it), as the console itself does (a
// thread of the process started at kernel32's CtrlRoutine): the window's close button, or
// Ctrl+Break, which a terminal cannot send. The full path tells a test's own copy of the program
// from the copies other tests run at the same time under the same wine server.

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The full path of the process's program file, or "" when the process cannot be asked.
std::wstring image_of(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return L"";
    wchar_t name[MAX_PATH * 2];
    DWORD size = sizeof name / sizeof name[0];
    std::wstring image = QueryFullProcessImageNameW(process, 0, name, &size) ? std::wstring(name, size) : L"";
    CloseHandle(process);
    return image;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || (std::wcscmp(argv[1], L"close") != 0 && std::wcscmp(argv[1], L"break") != 0)) {
        std::fprintf(stderr, "usage: console-event close|break PROGRAM.exe (its full path)\n");
        return 2;
    }
    DWORD event = std::wcscmp(argv[1], L"close") == 0 ? CTRL_CLOSE_EVENT : CTRL_BREAK_EVENT;
    wchar_t program[MAX_PATH * 2];
    DWORD length = GetFullPathNameW(argv[2], sizeof program / sizeof program[0], program, nullptr);
    if (length == 0 || length >= sizeof program / sizeof program[0]) {
        std::fprintf(stderr, "console-event: %ls is not a path\n", argv[2]);
        return 2;
    }
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    DWORD pid = 0;
    int found = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(image_of(entry.th32ProcessID).c_str(), program) == 0) {
            pid = entry.th32ProcessID;
            ++found;
        }
    CloseHandle(snapshot);
    if (found != 1) {
        std::fprintf(stderr, "console-event: %d processes of %ls, not one\n", found, program);
        return 1;
    }
    auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    HANDLE thread = process && routine ? CreateRemoteThread(process, nullptr, 0, routine,
                                                            reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(event)), 0, nullptr)
                                       : nullptr;
    if (!thread) {
        std::fprintf(stderr, "console-event: cannot reach process %lu\n", pid);
        return 1;
    }
    CloseHandle(thread);
    CloseHandle(process);
    return 0;
}
