// The guidance viewer: reads the guidance file once per language and pages through it.

#include "app/guidance_viewer.h"

#include <cstdio>
#include <cstring>

#include "bank/data_file.h"
#include "bank/file_messages.h"
#include "console/description.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/exam_texts.h"

GuidancePage guidance_pages[kGuidancePageMax];
int guidance_page_count = 0;
int guidance_language = -1;

static char guidance_text[kGuidanceBufferSize];

int load_guidance() {
    if (guidance_language == program.language) return guidance_language;
    // The pages loaded before stay as they are when the file cannot be opened.
    set_colors(kLightGrey, kBlack);
    if (open_data_file(tr(bank_text::kGuidanceFile), 1, screen_file_messages()) != 0) return -1;
    guidance_page_count = 0;
    guidance_pages[0] = {guidance_text, 0};
    guidance_language = program.language;
    char* write = guidance_text;
    int total = 0;
    while (total < kGuidanceReadLimit) {
        int length = read_data_line(write, kScreenCols);
        if (length < 0) break;
        // A NUL inside a line would end it early when the page is drawn.
        for (int i = 0; i < length; ++i)
            if (write[i] == 0) write[i] = ' ';
        if (write[0] == '*') {
            // Pages beyond the table's last one are not started: their lines join the last page.
            if (guidance_page_count + 1 < kGuidancePageMax) {
                ++guidance_page_count;
                guidance_pages[guidance_page_count] = {write, 0};
            }
            continue;
        }
        ++guidance_pages[guidance_page_count].line_count;
        write += length + 1;
        total += length + 1;
    }
    close_data_file();
    if (guidance_pages[guidance_page_count].line_count > 0) ++guidance_page_count;
    return guidance_language;
}

constexpr PageKeyHelp kGuidanceKeyHelp = {kHelpMenu, kHelpMenuPgDn, kHelpMenuPgDnPgUp, kHelpMenuPgUp};

static void draw_page(int page) {
    con_clear();
    show_key_help(page_key_help(kGuidanceKeyHelp, page + 1, guidance_page_count));
    const char* line = guidance_pages[page].first_line;
    int lines = guidance_pages[page].line_count;
    // As many lines as the main area has rows (23 under the TAB line of the last page), and no
    // line end after the last of them, so that the page never scrolls.
    Window w = con_get_window();
    int rows = w.bottom - w.top + 1;
    if (lines > rows) lines = rows;
    con_goto(1, 1);
    describe_screen(MomentKind::kGuidance);
    char heading[32];
    std::snprintf(heading, sizeof heading, "%s %d/%d", tr(run_text::kPageWord), page + 1, guidance_page_count);
    describe(SaidKind::kHeading, heading);
    for (int i = 0; i < lines; ++i) {
        con_printf("%s", line);
        if (i < rows - 1) con_puts("\r\n");
        describe(SaidKind::kText, line);
        line += std::strlen(line) + 1;
    }
}

void view_guidance() {
    con_clear();
    int loaded = load_guidance();
    if (program.fatal_end) return;  // the file is not official: the program ends
    if (loaded == -1) {
        con_set_fg(kLightMagenta);
        con_printf("%s\r\n%s\r\n", tr(bank_text::kGuidanceMissing), tr(bank_text::kObtainNewFile));
        con_set_fg(kLightGrey);
        wait_for_enter();
        show_key_help(kKeyHelpBack);
        return;
    }
    int page = 0;
    for (;;) {
        draw_page(page);
        int key = con_read_key();
        if (key == kKeyEsc) return;
        if (key == kKeyEnter) continue;
        if (key != kKeyExtended) {
            beep();
            continue;
        }
        switch (con_read_key()) {
            case pc_scan::kF3:
                return;
            case pc_scan::kPgDn:
            case pc_scan::kF8:
                if (page < guidance_page_count - 1) ++page;
                break;
            case pc_scan::kPgUp:
            case pc_scan::kF7:
            case pc_scan::kShiftTab:  // which the last page's TAB line offers
                if (page > 0) --page;
                break;
            case pc_scan::kHome:
                page = 0;
                break;
            case pc_scan::kAltEnter:
                break;
            default:
                beep();
        }
    }
}
