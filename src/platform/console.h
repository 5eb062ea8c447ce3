// The console model: DOS text-console rules over the screen of screen.h.
// Windows, cursor, the output rules (CR, LF, BS, BEL, wrap, scrolling of the window only),
// clearing, attributes, formatted output, saved rectangles, keys with the 0-prefix extended
// codes, pauses, the speaker, the clock seed and the program's fatal exit.
#pragma once

#include <cstdint>

#include "platform/screen.h"

struct Moment;

// Sets the window (1-based screen corners); invalid corners are ignored. The cursor goes to (1, 1).
void con_window(int left, int top, int right, int bottom);
Window con_get_window();
// Cursor positions relative to the window; a position outside it is ignored.
void con_goto(int col, int row);
int con_col();
int con_row();

void con_clear();         // clears the window with the current attribute, cursor to (1, 1)
void con_clear_eol();     // clears from the cursor to the window's right edge
void con_delete_line();   // removes the cursor's row of the window; the cursor stays

void con_set_attr(uint8_t attr);
uint8_t con_get_attr();
void con_set_fg(int colour);  // 0-15, keeps the background
void con_set_bg(int colour);  // 0-7, keeps the foreground

void con_putc(uint8_t ch);
void con_puts(const char* s);
// printf-style output through con_putc; the result is cut at 1024 bytes.
void con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Copies the rectangle (1-based screen corners) into / out of buf, which holds
// (right - left + 1) * (bottom - top + 1) cells. The cursor does not move.
void con_save_rect(int left, int top, int right, int bottom, Cell* buf);
void con_restore_rect(int left, int top, int right, int bottom, const Cell* buf);

// What the screen means in words (platform/moment.h) goes to the backend with the screen: the
// describer, when one is set, is called before every key read and pause and hands its
// description to con_describe.
void con_set_describer(void (*describer)());
void con_describe(const Moment& m);

// A row of the screen that the console follows as the text moves: rows that scrolling or
// deleting takes away above it move it up, and clearing a window that holds it puts it on that
// window's top row and sets `cleared`. The description of a screen marks where the dialogue
// written below the screen begins.
struct RowMark {
    int row;  // 1-based screen row
    bool cleared;
};
void con_mark_row();  // marks the cursor's row
RowMark con_row_mark();

// Next key code 0-255: an extended key arrives as 0, then its scan code on the next call.
int con_read_key();
bool con_key_waiting();
void con_pause(int milliseconds);
void con_tone();  // the speaker's error tone
unsigned con_clock_seed();

// Writes CP437 text to the process's standard output, in the encoding of the user's locale; when
// that is the console itself the bytes go into the screen model at the cursor instead, so the
// screen is not garbled.
void std_out(const char* s);
void std_out_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Ends the program with exit code 1 because standard output did not take what was written (a
// closed pipe, a full disk): the terminal is restored first, then the reason goes to standard error.
[[noreturn]] void std_out_failed();

// The line (CP437) that asks for a key before a console that closes with the program goes (after
// a fatal end, after the usage); con_hold_before_closing shows it there and waits
// (process_hold_console).
void con_set_closing_prompt(const char* prompt);
void con_hold_before_closing();

// The request that the backend shows instead of the screen while the terminal is smaller than
// 80 x 25: line(0), line(1), ... up to the first nullptr, CP437 texts each with "%d x %d" for the
// present columns and rows. Asked each time the request is shown, so that it follows the language.
using SizeRequestLine = const char* (*)(int index);
void con_set_size_request(SizeRequestLine line);
SizeRequestLine con_size_request();

// Presents the screen and restores the terminal; called once at the normal end.
void con_shutdown();
// Ends the program at once with the exit code, the terminal restored first.
[[noreturn]] void fatal_exit(int code);
