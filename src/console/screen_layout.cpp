// Screen layout: main area and key-help line, colours, beep, centred text, the wait for Enter,
// the screen hold and the cursor walk.

#include "console/screen_layout.h"

#include <algorithm>
#include <cstring>

#include "console/description.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/console_texts.h"

namespace {

int remembered_fg = -1;
int remembered_bg = -1;

int help_stack[kKeyHelpStackSize];
int help_depth = 0;

int monochrome_colour(int colour) { return (colour & 1) ? kLightGrey : kBlack; }

// White on brown, or black on light grey with BW (given after the mapping, so it survives it).
void set_key_help_colours() {
    if (program.monochrome)
        set_colors(kBlack, kLightGrey);
    else
        set_colors(kWhite, kBrown);
}

// Index into kTabLines of the TAB line shown with a key-help line, or -1 for none.
int tab_line_for(int line, bool no_previous) {
    switch (console_text::kKeyHelp[line].tab) {
        case kTabForward:
            return no_previous ? 0 : 1;
        case kTabBoth:
            return 1;
        case kTabBack:
            return 2;
        case kNoTab:
            break;
    }
    return -1;
}

}  // namespace

void set_colors(int foreground, int background) {
    if (program.monochrome) {
        if (foreground >= 0) foreground = monochrome_colour(foreground);
        if (background >= 0) background = monochrome_colour(background);
    }
    if (foreground >= 0 && foreground != remembered_fg) {
        remembered_fg = foreground;
        con_set_attr(static_cast<uint8_t>(foreground & 0x0F));
    }
    if (background >= 0 && background != remembered_bg) {
        remembered_bg = background;
        con_set_bg(background);
    }
}

void beep() { con_tone(); }

void print_centered(int width, const char* text) {
    int column = (width - static_cast<int>(std::strlen(text))) / 2 + 1;
    con_goto(column < 1 ? 1 : column, con_row());
    con_puts(text);
}

void show_key_help(int code) {
    if (code < 0) {
        if (help_depth > 0) --help_depth;
        code = help_depth > 0 ? help_stack[help_depth - 1] : 0;
    } else {
        if (help_depth == kKeyHelpStackSize) {
            std::memmove(help_stack, help_stack + 1, sizeof(int) * (kKeyHelpStackSize - 1));
            --help_depth;
        }
        help_stack[help_depth++] = code;
    }
    int line = code & 0xFF;
    if (line >= kKeyHelpLineCount) line = kHelpNone;
    int tab = tab_line_for(line, (code >> 8) != 0);

    int col = con_col();
    int row = con_row();
    // Row 24 returns to the main area when the TAB line goes: the old TAB line must not stay
    // there (text written over it since then is left alone).
    static bool tab_row_shown = false;
    set_key_help_colours();
    uint8_t help_attr = con_get_attr();
    if (tab_row_shown && tab < 0) {
        Cell row24[kScreenCols];
        con_save_rect(1, kScreenRows - 1, kScreenCols, kScreenRows - 1, row24);
        bool still_tab_line = true;
        for (const Cell& cell : row24) still_tab_line = still_tab_line && cell.attr == help_attr;
        if (still_tab_line) {
            con_window(1, kScreenRows - 1, kScreenCols, kScreenRows - 1);
            set_colors(kLightGrey, kBlack);
            con_clear();
            // Through set_colors, so that its memory knows the colours in effect.
            set_key_help_colours();
        }
    }
    tab_row_shown = tab >= 0;
    int main_rows = tab >= 0 ? kScreenRows - 2 : kScreenRows - 1;
    // A cursor below the new main area (a dialogue that went down to row 25 of the whole screen,
    // or a TAB line coming while it stands on row 24) takes the lines above it up: the window
    // scrolls, so that the next output never lands on the line before it.
    if (row > main_rows) {
        con_window(1, 1, kScreenCols, row);
        for (int n = row - main_rows; n > 0; --n) {
            con_goto(1, 1);
            con_delete_line();
        }
        row = main_rows;
    }
    con_window(1, tab >= 0 ? kScreenRows - 1 : kScreenRows, kScreenCols, kScreenRows);
    con_clear();
    if (tab >= 0) {
        print_centered(kScreenCols, tr(console_text::kTabLines[tab]));
        con_goto(1, 2);
    }
    print_centered(kScreenCols, tr(console_text::kKeyHelp[line].text));
    describe_key_help(tab >= 0 ? tr(console_text::kTabLines[tab]) : nullptr, tr(console_text::kKeyHelp[line].text));

    con_window(1, 1, kScreenCols, main_rows);
    set_colors(kLightGrey, kBlack);
    con_goto(col, row);
}

void wait_for_enter() {
    while (con_key_waiting()) con_read_key();
    show_key_help(kHelpContinue);
    for (;;) {
        int key = con_read_key();
        if (key == kKeyEnter || key == kKeyCtrlEnter) return;
        if (key == kKeyHold) hold_screen();
    }
}

void hold_screen() {
    Window w = con_get_window();
    int col = con_col();
    int row = con_row();
    con_window(1, 1, kScreenCols, kScreenRows);
    con_goto(1, kScreenRows);
    while (con_read_key() != kKeyRelease) beep();
    con_window(w.left, w.top, w.right, w.bottom);
    con_goto(col, row);
}

void walk_cursor(int top_row, int column, int rows) {
    int start_col = con_col();
    // Only rows the window has can be visited: a statement taller than the screen is cut there.
    Window w = con_get_window();
    rows = std::min(rows, w.bottom - w.top + 1 - top_row + 1);
    int position = 1;
    while (position > 0 && position < rows) {
        con_goto(column, top_row + position);
        if (con_read_key() != kKeyExtended) continue;
        int scan = con_read_key();
        if (scan == pc_scan::kDown) ++position;
        if (scan == pc_scan::kUp) --position;
    }
    beep();
    con_goto(start_col, top_row);
}

const char* size_request_line(int index) {
    if (program.language < 0) return index < 2 ? console_text::kSizeRequest.text[index] : nullptr;
    return index == 0 ? tr(console_text::kSizeRequest) : nullptr;
}

KeyHelpLine page_key_help(const PageKeyHelp& lines, int page, int page_count) {
    if (page <= 1) return page_count <= 1 ? lines.only_page : lines.first_page;
    return page < page_count ? lines.middle_page : lines.last_page;
}

int key_help_depth() { return help_depth; }
int key_help_entry(int index) { return help_stack[index]; }
