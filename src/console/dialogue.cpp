// Dialogue helpers: room below the cursor, hints, and the failure messages of a destination.

#include "console/dialogue.h"

#include <iterator>

#include "console/prompts.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "platform/output_device.h"
#include "state/program_state.h"
#include "text/file_texts.h"

// Keeps room under the cursor for text that must stay visible, and reports outputs that could not
// be opened or written. Hints scroll the window first, then are drawn below the cursor, which goes
// back to its row. The retry question prints the failure before it asks, and every coloured text
// is followed by light grey.
void make_room_below(int highest_row) {
    int row = con_row();
    while (row > highest_row && row > 1) {
        con_goto(1, 1);
        con_delete_line();
        --row;
    }
    con_goto(1, row);
}

void show_hints(const TextPair* lines, int count, bool clear_rest) {
    Window w = con_get_window();
    int window_rows = w.bottom - w.top + 1;
    // A question on the window's last rows would leave its hint unseen: the window scrolls first.
    make_room_below(window_rows - count);
    int row = con_row();
    // With 24 window rows and 2 hints the cursor is on row 22 at most, so they land on rows 23 and
    // 24; hints are cut only when the window has too few rows.
    for (int i = 0; i < count && row + 1 + i <= window_rows; ++i) {
        con_goto(1, row + 1 + i);
        con_set_fg(kLightRed);
        con_puts(tr(lines[i]));
        con_set_fg(kLightGrey);
        if (clear_rest) con_clear_eol();
    }
    con_goto(1, row);
}

void report_write_failure(const char* name) {
    con_set_fg(kLightMagenta);
    con_printf("%s %s\r\n", tr(paper_text::kWriteFailure), name);
    con_set_fg(kLightGrey);
}

bool retry_after_write_failure(const char* name) {
    report_write_failure(name);
    return ask_yes_no(tr(paper_text::kRetryQuestion)) != kYesNoEsc;
}

void report_open_failure(const char* name) {
    static_assert(std::size(paper_text::kOpenFailure) == kOpenFailureCount);
    beep();
    con_set_fg(kLightMagenta);
    con_printf("%s: %s\r\n", tr(paper_text::kOpenFailure[output_open_failure()]), name);
    con_set_fg(kLightGrey);
}
