// The console model: DOS text-console rules over the in-memory screen.
// Output is pushed to the backend lazily, before every key read, key test and pause and at exit.

#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <string>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/process.h"

// Text output edits this in-memory model, and con_putc is the path by which printed text enters
// it, applying control codes, wrap and scrolling. The window and cursor are held as 1-based screen
// positions; con_goto, con_col and con_row translate to and from window-relative ones, and cells
// are indexed one lower. Key reads hand the model to the backend, after the describer has run. The
// fatal ends close the backend before they write to standard error, then hold the console and
// exit.
Screen screen = {
    {},
    {1, 1, kScreenCols, kScreenRows},
    1,
    1,
    0x07,
};

// -1 means none, since 0 is within the range of a delivered code.
static int pending_scan = -1;  // scan code still to deliver after an extended key's 0
static SizeRequestLine size_request = nullptr;
static void (*describer)() = nullptr;
static RowMark row_mark = {1, false};

static int window_width() { return screen.window.right - screen.window.left + 1; }
static int window_height() { return screen.window.bottom - screen.window.top + 1; }

// Both ends are inclusive. Blanks take the current attribute, so cleared areas show the current
// background colour.
static void blank_row(int y, int from_x, int to_x) {
    for (int x = from_x; x <= to_x; ++x) screen.cells[y - 1][x - 1] = {' ', screen.attr};
}

// Moves the window's rows from `from_y` + 1 to the bottom up by one and blanks the last row.
static void shift_rows_up(int from_y) {
    const Window& w = screen.window;
    // A mark on from_y itself stays, now naming the row that moves into it; with from_y 3, a mark
    // on row 5 goes to 4.
    if (row_mark.row > from_y && row_mark.row <= w.bottom) --row_mark.row;
    // Going downwards, each row is copied before it is overwritten. Only the window's columns
    // move, and when from_y is the bottom row nothing is copied, only blanked.
    for (int y = from_y; y < w.bottom; ++y)
        std::memcpy(&screen.cells[y - 1][w.left - 1], &screen.cells[y][w.left - 1],
                    sizeof(Cell) * static_cast<size_t>(window_width()));
    blank_row(w.bottom, w.left, w.right);
}

// The column is kept; returning to the left edge takes a CR or a wrap.
static void line_feed() {
    if (screen.cursor_y < screen.window.bottom)
        ++screen.cursor_y;
    else
        shift_rows_up(screen.window.top);
}

void con_window(int left, int top, int right, int bottom) {
    // A rejected call leaves window and cursor as they were, so the window stays within the cells
    // that the other functions index.
    if (left < 1 || top < 1 || right > kScreenCols || bottom > kScreenRows || left > right || top > bottom)
        return;
    screen.window = {left, top, right, bottom};
    screen.cursor_x = left;
    screen.cursor_y = top;
}

Window con_get_window() { return screen.window; }

void con_goto(int col, int row) {
    if (col < 1 || row < 1 || col > window_width() || row > window_height()) return;
    // With the window's left edge at 10, column 3 is screen column 12.
    screen.cursor_x = screen.window.left + col - 1;
    screen.cursor_y = screen.window.top + row - 1;
}

int con_col() { return screen.cursor_x - screen.window.left + 1; }
int con_row() { return screen.cursor_y - screen.window.top + 1; }

void con_clear() {
    if (row_mark.row >= screen.window.top && row_mark.row <= screen.window.bottom) row_mark = {screen.window.top, true};
    for (int y = screen.window.top; y <= screen.window.bottom; ++y)
        blank_row(y, screen.window.left, screen.window.right);
    screen.cursor_x = screen.window.left;
    screen.cursor_y = screen.window.top;
}

void con_clear_eol() { blank_row(screen.cursor_y, screen.cursor_x, screen.window.right); }

void con_delete_line() { shift_rows_up(screen.cursor_y); }

void con_set_attr(uint8_t attr) { screen.attr = attr; }
uint8_t con_get_attr() { return screen.attr; }
// Bit 7 is dropped along with the old foreground: 0x9F with colour 4 becomes 0x14.
void con_set_fg(int colour) { screen.attr = static_cast<uint8_t>((screen.attr & 0x70) | (colour & 0x0F)); }
// Bit 7 is kept here: 0x87 with colour 1 becomes 0x97.
void con_set_bg(int colour) { screen.attr = static_cast<uint8_t>((screen.attr & 0x8F) | ((colour & 0x07) << 4)); }

void con_putc(uint8_t ch) {
    switch (ch) {
        case '\r':
            screen.cursor_x = screen.window.left;
            return;
        case '\n':
            line_feed();
            return;
        case '\b':
            // Moves without erasing, and does not climb to the row above.
            if (screen.cursor_x > screen.window.left) --screen.cursor_x;
            return;
        case 7:
            con_tone();
            return;
        default:
            break;
    }
    screen.cells[screen.cursor_y - 1][screen.cursor_x - 1] = {ch, screen.attr};
    // The wrap happens as soon as the last column is filled, so a character written in the
    // window's bottom right corner scrolls it at once.
    if (++screen.cursor_x > screen.window.right) {
        screen.cursor_x = screen.window.left;
        line_feed();
    }
}

void con_puts(const char* s) {
    while (*s) con_putc(static_cast<uint8_t>(*s++));
}

void con_printf(const char* format, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    con_puts(buf);
}

void con_save_rect(int left, int top, int right, int bottom, Cell* buf) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) *buf++ = screen.cells[y - 1][x - 1];
}

// Cells are read row by row in the order con_save_rect stores them, so the rectangle must have the
// same dimensions. Attributes return with the characters.
void con_restore_rect(int left, int top, int right, int bottom, const Cell* buf) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) screen.cells[y - 1][x - 1] = *buf++;
}

void con_set_describer(void (*d)()) { describer = d; }
void con_describe(const Moment& m) { backend_describe(m); }

void con_mark_row() { row_mark = {screen.cursor_y, false}; }
RowMark con_row_mark() { return row_mark; }

int con_read_key() {
    // The second half of an extended key is returned without describing, presenting or waiting. A
    // backend key of kExtendedKey + 59 gives 0 first, then 59 here.
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    if (describer) describer();
    backend_present(screen);
    int key = backend_read_key();
    if (key >= kExtendedKey) {
        pending_scan = key & 0xFF;
        return 0;
    }
    return key & 0xFF;
}

bool con_key_waiting() {
    // An undelivered scan code counts as a key, so the next con_read_key will not block.
    if (pending_scan >= 0) return true;
    backend_present(screen);
    return backend_key_waiting();
}

void con_pause(int milliseconds) {
    if (describer) describer();
    backend_present(screen);
    backend_pause(milliseconds);
}

void con_tone() { backend_beep(); }

unsigned con_clock_seed() { return backend_clock_seed(); }

void std_out(const char* s) {
    if (backend_stdout_is_console()) {
        con_puts(s);
        return;
    }
    // The lines written there are the user's only record of what was wrong with a bank, so
    // losing them is not carried on from. Their line ends stay CR LF.
    if (!process_write_text(kStandardOutput, cp437::to_utf8(s, cp437::Controls::kKept))) std_out_failed();
}

void std_out_failed() {
    // Taken first, because the shutdown calls may change errno.
    int error = errno;
    con_shutdown();
    process_write_text(kStandardError, std::string("ratko: cannot write to standard output: ") + std::strerror(error) + "\n");
    con_hold_before_closing();
    backend_exit(1);
}

void std_out_printf(const char* format, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    std_out(buf);
}

void con_set_size_request(SizeRequestLine line) { size_request = line; }
SizeRequestLine con_size_request() { return size_request; }

void con_shutdown() {
    backend_present(screen);
    backend_close();
}

// The terminal leaves the alternate screen at exit, which would take the reason for a fatal end
// with it; the rows of the main area that hold text are repeated on standard error instead.
static void echo_screen_to_stderr() {
    // Stays 0 when the scanned rows are blank, and then nothing is echoed. Otherwise it ends as
    // the lowest row with text, so blank rows above it are kept.
    int last = 0;
    for (int y = 1; y < kScreenRows - 1; ++y)
        for (int x = 0; x < kScreenCols; ++x)
            if (screen.cells[y - 1][x].ch != ' ' && screen.cells[y - 1][x].ch != 0) last = y;
    for (int y = 1; y <= last; ++y) {
        std::string bytes;
        for (int x = 0; x < kScreenCols; ++x) bytes += static_cast<char>(screen.cells[y - 1][x].ch);
        std::string row = cp437::to_utf8(bytes, cp437::Controls::kAsGlyphs);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        process_write_text(kStandardError, row + "\n");
    }
}

static const char* closing_prompt = nullptr;

// Only the pointer is kept, so the text must stay valid until the program ends.
void con_set_closing_prompt(const char* prompt) { closing_prompt = prompt; }

void con_hold_before_closing() {
    if (closing_prompt == nullptr) return;
    process_hold_console(cp437::to_utf8(closing_prompt, cp437::Controls::kKept));
}

void fatal_exit(int code) {
    // The echo reads the model, not the device, so it still works after the backend is closed.
    con_shutdown();
    echo_screen_to_stderr();
    std::fflush(stdout);
    con_hold_before_closing();
    backend_exit(code);
}
