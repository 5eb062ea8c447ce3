// Console backend of ratko.exe: the screen model on the Windows console. A screen buffer of its
// own (80 x 25, window and buffer) receives only the changed cells through WriteConsoleOutputW;
// keys come from ReadConsoleInputW with their PC scan codes; Ctrl+C and Ctrl+Break are keys.
// The console's input mode, title, cursor and contents (and the output code page of
// process_start) come back on every way out: normal end, fatal exit, a crash, and the close
// button (the control handler).

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_state.h"
#include "platform/windows/held_ends.h"

namespace {

HANDLE console_in = INVALID_HANDLE_VALUE;
HANDLE original_buffer = INVALID_HANDLE_VALUE;
HANDLE buffer = INVALID_HANDLE_VALUE;  // the program's own screen buffer
HANDLE break_event = nullptr;          // set by the control handler for Ctrl+C and Ctrl+Break

DWORD saved_input_mode = 0;
wchar_t saved_title[1024] = L"";
volatile LONG is_open = 0;

bool too_small = false;
Cell shown[kScreenRows][kScreenCols];
bool shown_valid = false;

// A key held down delivers its code wRepeatCount times.
int repeated_key = -1;
int repeats_left = 0;

// Gives the console back as it was; callable from any thread and more than once.
void restore_console() {
    if (InterlockedExchange(&is_open, 0) == 0) return;
    SetConsoleActiveScreenBuffer(original_buffer);
    SetConsoleMode(console_in, saved_input_mode);
    SetConsoleTitleW(saved_title);
}

BOOL WINAPI on_control_event(DWORD type) {
    if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) {
        if (break_event) SetEvent(break_event);
        return TRUE;
    }
    // The close button, log-off and shut-down end the program once a save in progress is
    // complete: the console comes back first.
    wait_for_held_save();
    restore_console();
    restore_output_code_page();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    restore_console();
    restore_output_code_page();
    return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int) {
    restore_console();
    restore_output_code_page();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

CONSOLE_SCREEN_BUFFER_INFO buffer_info() {
    CONSOLE_SCREEN_BUFFER_INFO info {};
    GetConsoleScreenBufferInfo(buffer, &info);
    return info;
}

// Makes buffer and window 80 x 25: the window first shrunk so that the buffer may shrink below it.
void set_console_size() {
    SMALL_RECT tiny = {0, 0, 0, 0};
    SetConsoleWindowInfo(buffer, TRUE, &tiny);
    SetConsoleScreenBufferSize(buffer, {kScreenCols, kScreenRows});
    SMALL_RECT full = {0, 0, kScreenCols - 1, kScreenRows - 1};
    SetConsoleWindowInfo(buffer, TRUE, &full);
}

void write_cells(const CHAR_INFO* cells, int width, int height, int left, int top) {
    SMALL_RECT rect = {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(left + width - 1),
                       static_cast<SHORT>(top + height - 1)};
    WriteConsoleOutputW(buffer, cells, {static_cast<SHORT>(width), static_cast<SHORT>(height)}, {0, 0}, &rect);
}

// The program's request for 80 x 25 (con_size_request) in place of the screen, one line a row,
// cut at the window's right edge.
void show_too_small(int cols, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info = buffer_info();
    DWORD written;
    DWORD count = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    FillConsoleOutputCharacterW(buffer, L' ', count, {0, 0}, &written);
    FillConsoleOutputAttribute(buffer, 0x07, count, {0, 0}, &written);
    SizeRequestLine request = con_size_request();
    int y = 0;
    for (; request && y < rows; ++y) {
        const char* line = request(y);
        if (line == nullptr) break;
        char text[256];
        std::snprintf(text, sizeof text, line, cols, rows);
        CHAR_INFO cells[sizeof text];
        int n = 0;
        for (const char* c = text; *c && n < cols; ++c)
            cells[n++] = {{static_cast<WCHAR>(cp437::kToUnicode[static_cast<uint8_t>(*c)])}, 0x07};
        if (n > 0) write_cells(cells, n, 1, info.srWindow.Left, info.srWindow.Top + y);
    }
    SetConsoleCursorPosition(buffer, {info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + (y < rows ? y : rows - 1))});
}

// Checks the window's size, and the largest the screen allows it; shows the request for 80 x 25 or
// repaints everything.
void check_size() {
    CONSOLE_SCREEN_BUFFER_INFO info = buffer_info();
    COORD largest = GetLargestConsoleWindowSize(buffer);
    int cols = info.srWindow.Right - info.srWindow.Left + 1;
    int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (largest.X > 0 && largest.X < cols) cols = largest.X;
    if (largest.Y > 0 && largest.Y < rows) rows = largest.Y;
    // A window made large enough again may have taken the buffer along to its smaller size.
    if (cols >= kScreenCols && rows >= kScreenRows && (info.dwSize.X < kScreenCols || info.dwSize.Y < kScreenRows))
        set_console_size();
    too_small = cols < kScreenCols || rows < kScreenRows;
    shown_valid = false;
    if (too_small)
        show_too_small(cols, rows);
    else
        backend_present(screen);
}

// The PC code of one input record; -1 when it delivers nothing.
int translate(const INPUT_RECORD& record) {
    // While the request for 80 x 25 is shown, every event looks again: not every console tells
    // of a larger window.
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT || too_small) {
        check_size();
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return -1;
    }
    if (record.EventType != KEY_EVENT) return -1;
    int code = pc_key_for_console_event(record.Event.KeyEvent);
    if (code == kKeyWithoutCode) {
        backend_beep();
        return -1;
    }
    if (code >= 0 && record.Event.KeyEvent.wRepeatCount > 1) {
        repeated_key = code;
        repeats_left = record.Event.KeyEvent.wRepeatCount - 1;
    }
    return code;
}

bool take_break() { return break_event && WaitForSingleObject(break_event, 0) == WAIT_OBJECT_0; }

}  // namespace

void backend_open() {
    console_in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    original_buffer = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (console_in == INVALID_HANDLE_VALUE || original_buffer == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "ratko: cannot open the console\n");
        std::exit(1);
    }
    buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "ratko: cannot use the console\n");
        std::exit(1);
    }
    GetConsoleMode(console_in, &saved_input_mode);
    GetConsoleTitleW(saved_title, sizeof saved_title / sizeof saved_title[0]);
    break_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    InterlockedExchange(&is_open, 1);
    SetConsoleCtrlHandler(on_control_event, TRUE);
    SetUnhandledExceptionFilter(on_crash);
    std::signal(SIGABRT, on_abort);

    // Keys as they are (Ctrl+C included), window size changes, no quick-edit selection that
    // would stop the program while the mouse marks text.
    SetConsoleMode(console_in, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    SetConsoleTitleW(L"ratko");
    SetConsoleActiveScreenBuffer(buffer);
    set_console_size();
    // The PC's underline cursor.
    CONSOLE_CURSOR_INFO cursor = {25, TRUE};
    SetConsoleCursorInfo(buffer, &cursor);
    check_size();
}

// The console window shows the cells only.
void backend_describe(const Moment&) {}

void backend_present(const Screen& s) {
    if (!is_open || too_small) return;
    // One rectangle per row that changed, from its first to its last changed cell.
    for (int y = 0; y < kScreenRows; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < kScreenCols; ++x) {
            const Cell c = s.cells[y][x];
            if (shown_valid && shown[y][x].ch == c.ch && shown[y][x].attr == c.attr) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        CHAR_INFO cells[kScreenCols];
        for (int x = first; x <= last; ++x) {
            const Cell c = s.cells[y][x];
            cells[x - first].Char.UnicodeChar = static_cast<WCHAR>(cp437::kToUnicode[c.ch]);
            cells[x - first].Attributes = c.attr & 0x7F;  // bit 7 is blink, not a bright background
            shown[y][x] = c;
        }
        write_cells(cells, last - first + 1, 1, first, y);
    }
    shown_valid = true;
    SetConsoleCursorPosition(buffer, {static_cast<SHORT>(s.cursor_x - 1), static_cast<SHORT>(s.cursor_y - 1)});
}

int backend_read_key() {
    if (repeats_left > 0) {
        --repeats_left;
        return repeated_key;
    }
    int failures = 0;
    for (;;) {
        if (take_break()) return 3;
        HANDLE waits[2] = {console_in, break_event};
        DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (which == WAIT_OBJECT_0 + 1) return 3;
        INPUT_RECORD record;
        DWORD n = 0;
        if (!ReadConsoleInputW(console_in, &record, 1, &n) || n == 0) {
            // A console that fails over and over is gone.
            if (++failures > 100) {
                backend_close();
                std::exit(1);
            }
            continue;
        }
        failures = 0;
        int code = translate(record);
        if (code < 0 || too_small) {
            repeats_left = 0;
            continue;
        }
        return code;
    }
}

bool backend_key_waiting() {
    if (repeats_left > 0) return true;
    if (break_event && WaitForSingleObject(break_event, 0) == WAIT_OBJECT_0) {
        SetEvent(break_event);  // still to be read
        return true;
    }
    for (;;) {
        INPUT_RECORD record;
        DWORD n = 0;
        if (!PeekConsoleInputW(console_in, &record, 1, &n) || n == 0) return false;
        if (record.EventType == KEY_EVENT) {
            int code = pc_key_for_console_event(record.Event.KeyEvent);
            if (code >= 0 && !too_small) return true;
        }
        // An event that delivers no key is taken out of the way (a size change is acted on).
        ReadConsoleInputW(console_in, &record, 1, &n);
        translate(record);
        repeats_left = 0;
    }
}

void backend_pause(int milliseconds) {
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

// The console's error tone, 667 Hz for 50 ms. (MessageBeep plays the system's sound scheme,
// which may be silent, and is under wine.)
void backend_beep() { Beep(667, 50); }

unsigned backend_clock_seed() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    return static_cast<unsigned>(t.QuadPart / 10000);  // milliseconds
}

void backend_today(int& year, int& month, int& day) { system_today(year, month, day); }

void backend_close() {
    restore_console();
    SetConsoleCtrlHandler(on_control_event, FALSE);
}

std::string backend_program_dir() { return process_program_dir(); }

bool backend_stdout_is_console() {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void backend_exit(int code) { std::exit(code); }
