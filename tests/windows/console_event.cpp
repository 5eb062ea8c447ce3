// console-event.exe close|break NAME.exe: delivers a console control event to the running
// process of that name as the console itself does (a thread of the process started at
// kernel32's CtrlRoutine): the window's close button, or Ctrl+Break, which a terminal cannot send.

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || (std::wcscmp(argv[1], L"close") != 0 && std::wcscmp(argv[1], L"break") != 0)) {
        std::fprintf(stderr, "usage: console-event close|break NAME.exe\n");
        return 2;
    }
    DWORD event = std::wcscmp(argv[1], L"close") == 0 ? CTRL_CLOSE_EVENT : CTRL_BREAK_EVENT;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    DWORD pid = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, argv[2]) == 0) pid = entry.th32ProcessID;
    CloseHandle(snapshot);
    if (pid == 0) {
        std::fprintf(stderr, "console-event: no process %ls\n", argv[2]);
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
