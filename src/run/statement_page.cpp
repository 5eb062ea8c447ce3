// The statement page, the feedback page and the reference-number popup.

#include "run/statement_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/screen_layout.h"
#include "exam/exam_set.h"
#include "exam/manual_selection.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/exam_texts.h"

// Draws one page of the exam set, lets the user answer it from the keyboard and shows feedback and
// reference numbers on request. run_page draws the entries, and draw_item notes in each statement
// the row of its mark; answer_page then moves the cursor by those rows, so a page must be drawn
// before it is answered. When something has covered or changed the page, answer_page returns
// kPageRedraw and run_page draws it again, finding the cursor's entry by this saved row.
int saved_answer_row = 0;

namespace {

// A box begun on row 22 fills rows 22 to 24; an entry that would start lower is not drawn.
constexpr int kLastItemRow = 22;
// The column of the mark inside the box: the frame takes column 1 and a blank column 2.
constexpr int kBoxColumn = 3;

// Gives a reference into the bank itself, so answers and screen rows written through it outlast
// the page.
Statement& entry_statement(int e) { return statements[exam_set.entries[e]]; }

void print_page_header(const Statement& s, int page) {
    char header[200];
    format_page_header(header, sizeof header, s, page);
    con_goto(1, 1);
    print_centered(kScreenCols, header);
}

// The key-help line while the cursor is on entry c.
int key_help_for(int c, int help_code) {
    // The test is for the last entry of the whole set, not of the page. Enter has no further entry
    // to go to there, so the three help lines chosen here do not offer it.
    if (c == exam_set.count - 1) {
        switch (exam_set.run_type) {
            case EveryStatement:
            case RandomBrowsing:
                return 14;
            case ExaminerChoice:
                return 22;
            default:
                return 17;
        }
    }
    // Entry 1 counts as the beginning too: when entry 0 is a stem, the cursor starts on the claim
    // after it.
    return help_code + (c <= 1 ? kNoPrevious : 0);
}

// Display lines of a text.
int text_rows(const char* text) {
    // Counts line breaks plus one, so an empty text still takes one row and "a\nb" takes two.
    int rows = 1;
    for (; *text; ++text) rows += *text == '\n';
    return rows;
}

// The stem a claim belongs to: the nearest stem before it in the bank.
const Statement& stem_of(const Statement& s) {
    // A stem yields itself. The walk follows the bank's order, not the exam set's, and ends at the
    // bank's first statement if it meets no stem.
    const Statement* p = &s;
    while (p > statements && p->kind != '%') --p;
    return *p;
}

}  // namespace

// Takes rows row to row + 2 and puts the mark on the middle one, where draw_item records the
// entry's screen row.
void draw_answer_box(int row, char mark, int colour) {
    set_colors(colour, -1);
    con_goto(1, row);
    con_puts("┌───┐"_cp);
    con_goto(1, row + 1);
    con_printf("│ %c │"_cp, mark);
    con_goto(1, row + 2);
    con_puts("└───┘"_cp);
    set_colors(kLightGrey, -1);
}

int print_item_text(bool indented, int row, const char* text, int colour, int last_row) {
    // The text stops at the main area's last row (23 under a TAB line), or at the caller's: a
    // further line would scroll the whole page.
    Window w = con_get_window();
    // The limit is a row within the current window, because cursor positions are relative to it.
    int bottom = std::min(w.bottom - w.top + 1, kScreenRows - 1);
    if (last_row > 0 && last_row < bottom) bottom = last_row;
    if (row < 1 || row > bottom) return row;
    // Indented text starts at column 7, clear of the five-column answer box.
    int column = indented ? 7 : 1;
    con_goto(column, row);
    set_colors(colour, -1);
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') {
            // Stops before moving down, so row stays on the last printed line and the result is at
            // most bottom + 1.
            if (row + 1 > bottom) break;
            ++row;
            con_goto(column, row);
            continue;
        }
        // CP437 letters above 0x7F would be negative as a signed char; the cast keeps them as byte
        // values.
        con_putc(static_cast<uint8_t>(*p));
    }
    set_colors(kLightGrey, -1);
    return row + 1;
}

// Besides drawing, this writes to the statement: it resets a '!' answer and records the row, which
// is why callers that must leave the bank alone pass a copy.
int draw_item(int row, Statement& s, bool show_correct, int last_row) {
    if (row > kLastItemRow) return row;
    // '!' marks a claim whose wrong answer has just led to feedback; on the next drawing it
    // becomes unanswered again.
    if (s.answer == '!') s.answer = '?';
    int colour = show_correct ? kLightCyan : kLightGrey;
    char mark = show_correct ? s.kind : s.answer;
    bool claim = s.kind != '%';
    if (claim) draw_answer_box(row, mark, colour);
    s.screen_row = static_cast<int16_t>(row + 1);
    int end = print_item_text(claim, row + 1, s.text, colour, last_row);
    // The box needs three rows even beside a short text. From row 3, a one-line text ends before
    // row 5 but the result is 6; four lines fill rows 4 to 7 and give 8.
    return end > row + 3 ? end : row + 3;
}

// Saves the cells, window, attribute and cursor it is about to disturb, draws a framed popup,
// waits for a key and puts everything back, so callers need not redraw their page.
void show_reference_number(const Statement& s) {
    show_key_help(16);
    int col = con_col(), row = con_row();
    // On the answer page the cursor stands in a box, and '#' covers that mark. The feedback page
    // parks it at the right edge, so there the marker goes to row 2.
    int marker_row = col == kBoxColumn ? row : 2;
    Cell marker;
    con_save_rect(kBoxColumn, marker_row, kBoxColumn, marker_row, &marker);
    con_goto(kBoxColumn, marker_row);
    uint8_t attr = con_get_attr();
    set_colors(kLightCyan, -1);
    con_putc('#');

    constexpr int left = 41, top = 13, right = 76, bottom = 19;
    Cell saved[(right - left + 1) * (bottom - top + 1)];
    con_save_rect(left, top, right, bottom, saved);
    Window window = con_get_window();
    con_window(left, top, right, bottom);
    set_colors(kLightCyan, kBlack);
    con_clear();
    const int width = right - left + 1;
    con_putc(0xC9);
    for (int i = 0; i < width - 2; ++i) con_putc(0xCD);
    con_putc(0xBB);
    for (int y = 2; y <= 6; ++y) {
        con_goto(1, y);
        con_putc(0xBA);
        con_goto(width, y);
        con_putc(0xBA);
    }
    con_goto(1, 7);
    con_putc(0xC8);
    for (int i = 0; i < width - 2; ++i) con_putc(0xCD);
    // The bottom-right corner goes in as a cell: writing it would scroll the window.
    Cell corner = {0xBC, con_get_attr()};
    con_restore_rect(right, bottom, right, bottom, &corner);
    con_goto(6, 3);
    con_puts(tr(run_text::kReferenceIs));
    // Long titles are cut at the frame so that the frame stays whole.
    auto put_in_frame = [&](int column, int row, const char* text) {
        // Text may fill up to two columns before the right edge: from column 10 of 36 it gets 25
        // characters, ending at column 34 with a blank before the frame.
        con_goto(column, row);
        con_printf("%.*s", width - 1 - column, text);
    };
    char line[96];
    const char* file = bank_text::kBankFileName[s.module].text[program.language == kSwedish ? 1 : 0];
    if (bank_subtitle[0])
        std::snprintf(line, sizeof line, "%s versio %s", file, bank_subtitle);
    else
        std::snprintf(line, sizeof line, "%s", file);
    put_in_frame(10, 4, line);
    // A stem has no letter of its own.
    char letter = s.kind == '%' ? ' ' : s.letter;
    char reference[16];
    // Group number in two digits, statement number in three, then the letter: group 4, statement
    // 17, letter B gives " 04017 B".
    std::snprintf(reference, sizeof reference, " %02d%03d %c", groups[s.group_slot].number, s.number, letter);
    // The title gives way to the reference, which is therefore shown whole. With the 8 characters
    // of " 04017 B", 36 - 1 - 5 - 8 leaves 22 for the title.
    int title_room = width - 1 - 5 - static_cast<int>(std::strlen(reference));
    std::snprintf(line, sizeof line, "%.*s%s", title_room, bank_title, reference);
    put_in_frame(5, 5, line);
    // Keys already queued behind the first, such as the second code of an extended key, are
    // dropped so that the page below does not act on them.
    con_read_key();
    while (con_key_waiting()) con_read_key();

    con_set_attr(attr);
    set_colors(kLightGrey, -1);
    // The window comes back before the cursor is placed, because con_goto counts from the window's
    // corner.
    con_window(window.left, window.top, window.right, window.bottom);
    con_restore_rect(left, top, right, bottom, saved);
    con_restore_rect(kBoxColumn, marker_row, kBoxColumn, marker_row, &marker);
    con_goto(col, row);
    show_key_help(kKeyHelpBack);
}

// Shows stem, claim with its right answer, and explanation on a cleared page, and waits for Enter
// or a cancelling key. The caller has to redraw its own page afterwards.
int show_feedback(int help_code, const Statement& s) {
    int col = con_col();
    // Read before the page is cleared: the cursor still stands on the entry's row, by which
    // answer_page finds the entry again after the redraw.
    saved_answer_row = con_row();
    show_key_help(help_code);
    con_clear();
    const char* explanation = s.explanation;
    if (!explanation || !explanation[0])
        explanation = tr(s.kind == '+' ? run_text::kStatementTrue : run_text::kStatementFalse);
    // Stem, claim and explanation share the page. A text too tall for it is cut so that the
    // explanation keeps its rows below the claim (as many as leave the stem and the claim their
    // first lines): the stem's first text row is 2, the claim needs its box and a blank row
    // before and after it.
    Window w = con_get_window();
    int bottom = std::min(w.bottom - w.top + 1, kScreenRows - 1);
    // With bottom 24, a 3-line explanation starts at row 22, the stem may reach row 16 and the
    // claim row 20. A 20-line one is held to 16 rows from row 9; the stem then ends by row 3 and
    // the claim by row 7.
    int explanation_top = bottom - std::min(text_rows(explanation), bottom - 8) + 1;
    // Stem and claim are drawn from copies, since draw_item would otherwise change the answer and
    // screen row kept in the bank.
    Statement stem = stem_of(s);
    int row = draw_item(1, stem, false, explanation_top - 6) + 1;
    Statement copy = s;
    row = draw_item(row, copy, true, explanation_top - 2) + 1;
    print_item_text(s.kind != '%', row, explanation, kCyan, bottom);
    con_goto(kScreenCols, 23);
    int result;
    for (;;) {
        int key = con_read_key();
        if (key == kKeyEnter) {
            result = kKeyEnter;
            break;
        }
        if (key == kKeyEsc || key == ' ' || key == 3) {
            result = kKeyEsc;
            break;
        }
        if (key == '#') {
            show_reference_number(s);
            continue;
        }
        // A zero announces an extended key; its second code is read and dropped, or the next round
        // would take it for a key of its own.
        if (key == 0) con_read_key();
        beep();
    }
    con_goto(col, saved_answer_row);
    show_key_help(kKeyHelpBack);
    return result;
}

// A group without a title is named by heading and number, as in "Väiteryhmä 4, sivu 3". Output
// longer than size is cut.
void format_page_header(char* out, size_t size, const Statement& s, int page) {
    const StatementGroup& g = groups[s.group_slot];
    if (g.title)
        std::snprintf(out, size, "     *** %s, %s %d ***", g.title, tr(run_text::kPageWord), page);
    else
        std::snprintf(out, size, "     *** %s %d, %s %d ***", tr(bank_text::kGroupHeading), g.number,
                      tr(run_text::kPageWord), page);
}

// Repeats drawing and answering until the page ends with a code other than kPageRedraw, which is
// passed to the caller.
int run_page(int page, int start_mode, int help_code) {
    for (;;) {
        con_clear();
        int row = 3;
        int stem = -1;
        bool header_shown = false;
        // Starts from entry 0 to learn which stem is in force when the page begins, and stops at
        // the first later page, so page_of must not decrease along the set.
        for (int e = 0; e < exam_set.count && exam_set.page_of[e] <= page; ++e) {
            Statement& s = entry_statement(e);
            if (s.kind == '%') stem = e;
            if (exam_set.page_of[e] != page) continue;
            if (!header_shown) {
                print_page_header(s, page);
                header_shown = true;
                // A page that opens in the middle of a block repeats the block's stem above its
                // first claim.
                if (s.kind != '%' && stem >= 0) row = draw_item(row, entry_statement(stem), false);
            }
            row = draw_item(row, s, false);
        }
        int key = answer_page(page, start_mode, help_code);
        if (key != kPageRedraw) return key;
        // After a redraw the cursor returns to the saved row, whatever start mode the page was
        // entered with.
        start_mode = 1;
    }
}

int answer_page(int page, int start_mode, int help_code) {
    int first = -1, last = -1;
    for (int e = 0; e < exam_set.count; ++e)
        if (exam_set.page_of[e] == page) {
            if (first < 0) first = e;
            last = e;
        }
    if (first < 0) return kPageEsc;
    // The cursor range leaves out a stem at either end of the page, but a page holding only a stem
    // keeps it, so the range is not empty.
    if (entry_statement(first).kind == '%' && first < last) ++first;
    if (entry_statement(last).kind == '%' && last > first) --last;
    int c = start_mode == 2 ? last : first;
    if (start_mode == 1) {
        // The last entry is the fallback when none was drawn at the saved row.
        c = last;
        for (int e = first; e <= last; ++e)
            if (entry_statement(e).screen_row == saved_answer_row) {
                c = e;
                break;
            }
    }
    for (;;) {
        Statement& s = entry_statement(c);
        con_goto(kBoxColumn, s.screen_row);
        show_key_help(key_help_for(c, help_code));
        con_goto(kBoxColumn, s.screen_row);
        int key = con_read_key();
        bool next = false, up = false;
        // Extended keys arrive as a zero and a second code; kPageUp, kPageDown, kPageHome,
        // kPageEnd and kPageF10 have the values of such codes.
        if (key == 0) {
            switch (con_read_key()) {
                case 28:
                    next = true;
                    break;
                case 15:
                    up = true;
                    break;
                case 61:
                    return kPageEsc;
                case 73:
                case 65:
                    return kPageUp;
                case 81:
                case 66:
                    return kPageDown;
                case 71:
                    return kPageHome;
                case 79:
                    return kPageEnd;
                case 68:
                    return kPageF10;
                case 80:
                    walk_cursor(s.screen_row, kBoxColumn, s.line_count);
                    break;
                default:
                    beep();
            }
        } else {
            // Letters are folded to capitals, so the cases below list only those.
            if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
            char mark = 0;
            switch (key) {
                case kKeyEnter:
                case '\t':
                case kKeyCtrlEnter:
                    next = true;
                    break;
                case kKeyEsc:
                    return kPageEsc;
                case kKeyHold:
                    hold_screen();
                    break;
                case '#':
                    show_reference_number(s);
                    break;
                case '+':
                case '%':
                case 'K':
                case 'O':
                    mark = '+';
                    break;
                case '-':
                case 'E':
                case 'V':
                case 'W':
                    mark = '-';
                    break;
                case 'X':
                    if (exam_set.run_type != ExaminerChoice) {
                        beep();
                        break;
                    }
                    // Selecting can change other entries of the block, so the whole page is drawn
                    // again.
                    select_block(s, c);
                    saved_answer_row = s.screen_row;  // the cursor stays on the marked entry
                    return kPageRedraw;
                case '?':
                    s.answer = '?';
                    // A stem has no box: the mark would land in its text.
                    if (s.kind != '%') con_putc('?');
                    if (exam_set.run_type == ExaminerChoice && check_block_selection(s, c)) {
                        saved_answer_row = s.screen_row;
                        return kPageRedraw;
                    }
                    break;
                case '!':
                    // Feedback reveals the right answer, so it is refused during an exam, and also
                    // while an examiner is choosing statements.
                    if (program.exam_mode || exam_set.run_type == ExaminerChoice) {
                        beep();
                        break;
                    }
                    show_feedback(1, s);
                    return kPageRedraw;
                default:
                    beep();
            }
            // An exam stores either mark without comment. Outside it only the right mark is
            // stored; a wrong one beeps, shows the feedback and leaves '!', which the redraw turns
            // into '?'.
            if (mark) {
                if (exam_set.run_type == ExaminerChoice) {
                    beep();
                } else if (program.exam_mode || mark == s.kind) {
                    s.answer = mark;
                    if (s.kind != '%') con_putc(static_cast<uint8_t>(mark));
                    // An answer moves on within the page but does not leave it; that takes a key
                    // such as Enter or Page Down.
                    if (c < last) ++c;
                } else {
                    beep();
                    show_feedback(1, s);
                    s.answer = '!';
                    return kPageRedraw;
                }
            }
        }
        // Moving past the page's last entry acts as Page Down, while moving up from the first asks
        // for the previous page with the cursor on its last entry.
        if (next) {
            if (c < last)
                ++c;
            else
                return kPageDown;
        }
        if (up) {
            if (c > first)
                --c;
            else
                return kPageUpToLast;
        }
    }
}
