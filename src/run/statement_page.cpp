// The statement page, the feedback page and the reference-number popup.

#include "run/statement_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "codec/cp437.h"
#include "console/description.h"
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

// The key-help line while the cursor is on entry c: the page's, or on the set's last entry the
// one without Enter Next.
int key_help_for(int c, KeyHelpLine help) {
    if (c == exam_set.count - 1) {
        switch (exam_set.run_type) {
            case EveryStatement:
            case RandomBrowsing:
                return kHelpMenuPgUp;
            case ExaminerChoice:
                return kHelpLastDone;
            default:
                return kHelpLastCheck;
        }
    }
    return help + (c <= 1 ? kNoPrevious : 0);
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

// The statement's reference number as the popup gives it: 01003B (a stem without its letter).
std::string reference_of(const Statement& s) {
    char reference[16];
    std::snprintf(reference, sizeof reference, "%02d%03d%c", groups[s.group_slot].number, s.number,
                  s.kind == '%' ? '\0' : s.letter);
    return reference;
}

// Says the page in words: its header, the stem that its first claim continues, its stems and its
// claims with their reference numbers and marks, the cursor's entry current.
void describe_page(int page, int current) {
    describe_screen(MomentKind::kPage);
    int stem = -1;
    bool header_said = false;
    for (int e = 0; e < exam_set.count && exam_set.page_of[e] <= page; ++e) {
        const Statement& s = entry_statement(e);
        if (s.kind == '%') stem = e;
        if (exam_set.page_of[e] != page) continue;
        if (!header_said) {
            char title[200];
            format_page_title(title, sizeof title, s, page);
            describe(SaidKind::kHeading, title, "", exam_set.run_type == ExaminerChoice ? "X?" : "+-?");
            header_said = true;
            if (s.kind != '%' && stem >= 0) describe(SaidKind::kStem, entry_statement(stem).text);
        }
        // A stem has no box to mark; an answer taken back after its feedback shows as "?".
        bool claim = s.kind != '%';
        char mark = !claim ? 0 : s.answer == '!' ? '?' : s.answer;
        describe_entry(claim ? SaidKind::kClaim : SaidKind::kStem, s.text, reference_of(s).c_str(), mark,
                       e == current);
    }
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

char practice_verdicts[kMaxStatements];

void judge_practice_answer(const Statement& s, bool right) {
    char& verdict = practice_verdicts[&s - statements];
    if (verdict == 0) verdict = right ? 'R' : 'W';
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

void show_reference_number(const Statement& s) {
    show_key_help(kHelpReferenceShown);
    int col = con_col(), row = con_row();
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
    std::string file_line = line;
    // A stem has no letter of its own.
    char letter = s.kind == '%' ? ' ' : s.letter;
    char reference[16];
    std::snprintf(reference, sizeof reference, " %02d%03d %c", groups[s.group_slot].number, s.number, letter);
    int title_room = width - 1 - 5 - static_cast<int>(std::strlen(reference));
    std::snprintf(line, sizeof line, "%.*s%s", title_room, bank_title, reference);
    put_in_frame(5, 5, line);
    describe_notice(tr(run_text::kReferenceIs));
    describe_notice(file_line.c_str());
    describe_notice(line);
    con_read_key();
    describe_answered();
    while (con_key_waiting()) con_read_key();

    con_set_attr(attr);
    set_colors(kLightGrey, -1);
    con_window(window.left, window.top, window.right, window.bottom);
    con_restore_rect(left, top, right, bottom, saved);
    con_restore_rect(kBoxColumn, marker_row, kBoxColumn, marker_row, &marker);
    con_goto(col, row);
    show_key_help(kKeyHelpBack);
}

int show_feedback(KeyHelpLine help, const Statement& s, char given) {
    int col = con_col();
    saved_answer_row = con_row();
    show_key_help(help);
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
    int explanation_top = bottom - std::min(text_rows(explanation), bottom - 8) + 1;
    Statement stem = stem_of(s);
    int row = draw_item(1, stem, false, explanation_top - 6) + 1;
    Statement copy = s;
    row = draw_item(row, copy, true, explanation_top - 2) + 1;
    print_item_text(s.kind != '%', row, explanation, kCyan, bottom);
    describe_screen(MomentKind::kFeedback);
    describe(SaidKind::kStem, stem.text);
    if (s.kind != '%') {
        describe_entry(SaidKind::kClaim, s.text, reference_of(s).c_str(), s.kind, false);
        if (given) describe_mark(SaidKind::kVerdict, given);
        describe_mark(SaidKind::kCorrect, s.kind);
    }
    describe(SaidKind::kExplanation, explanation);
    con_goto(kScreenCols, 23);
    int result;
    for (;;) {
        int key = con_read_key();
        if (key == kKeyEnter) {
            result = kKeyEnter;
            break;
        }
        if (key == kKeyEsc || key == ' ' || key == kKeyCtrlC) {
            result = kKeyEsc;
            break;
        }
        if (key == '#') {
            show_reference_number(s);
            continue;
        }
        if (key == kKeyExtended) con_read_key();
        beep();
    }
    con_goto(col, saved_answer_row);
    show_key_help(kKeyHelpBack);
    return result;
}

int run_page(int page, int start_mode, KeyHelpLine help) {
    for (;;) {
        con_clear();
        int row = 3;
        int stem = -1;
        bool header_shown = false;
        for (int e = 0; e < exam_set.count && exam_set.page_of[e] <= page; ++e) {
            Statement& s = entry_statement(e);
            if (s.kind == '%') stem = e;
            if (exam_set.page_of[e] != page) continue;
            if (!header_shown) {
                print_page_header(s, page);
                header_shown = true;
                if (s.kind != '%' && stem >= 0) row = draw_item(row, entry_statement(stem), false);
            }
            row = draw_item(row, s, false);
        }
        int key = answer_page(page, start_mode, help);
        if (key != kPageRedraw) return key;
        start_mode = 1;
    }
}

namespace {

// What a key does on a statement page.
enum PageAction {
    kNextEntry,
    kPreviousEntry,
    kLeavePage,
    kWalkText,
    kHoldScreen,
    kShowReference,
    kMark,
    kSelect,
    kUnsure,
    kFeedback,
};

struct PageKey {
    int key;  // a character (letters in capitals), or kExtendedKey plus a scan code
    PageAction action;
    int value;  // kLeavePage: how the page ends; kMark: the mark
};

constexpr PageKey kPageKeys[] = {
    {kKeyEnter, kNextEntry, 0},
    {kKeyTab, kNextEntry, 0},
    {kKeyCtrlEnter, kNextEntry, 0},
    {kExtendedKey + pc_scan::kAltEnter, kNextEntry, 0},
    {kExtendedKey + pc_scan::kShiftTab, kPreviousEntry, 0},
    {kKeyEsc, kLeavePage, kPageEsc},
    {kExtendedKey + pc_scan::kF3, kLeavePage, kPageEsc},
    {kExtendedKey + pc_scan::kPgUp, kLeavePage, kPageUp},
    {kExtendedKey + pc_scan::kF7, kLeavePage, kPageUp},
    {kExtendedKey + pc_scan::kPgDn, kLeavePage, kPageDown},
    {kExtendedKey + pc_scan::kF8, kLeavePage, kPageDown},
    {kExtendedKey + pc_scan::kHome, kLeavePage, kPageHome},
    {kExtendedKey + pc_scan::kEnd, kLeavePage, kPageEnd},
    {kExtendedKey + pc_scan::kF10, kLeavePage, kPageF10},
    {kExtendedKey + pc_scan::kDown, kWalkText, 0},
    {kKeyHold, kHoldScreen, 0},
    {'#', kShowReference, 0},
    {'+', kMark, '+'},
    {'%', kMark, '+'},
    {'K', kMark, '+'},
    {'O', kMark, '+'},
    {'-', kMark, '-'},
    {'E', kMark, '-'},
    {'V', kMark, '-'},
    {'W', kMark, '-'},
    {'X', kSelect, 0},
    {'?', kUnsure, 0},
    {'!', kFeedback, 0},
};

// The next key as a kPageKeys key: an extended key with its scan code, a letter in capitals.
int read_page_key() {
    int key = con_read_key();
    if (key == kKeyExtended) return kExtendedKey + con_read_key();
    return cp437::ascii_upper(key);
}

const PageKey* find_page_key(int key) {
    for (const PageKey& k : kPageKeys)
        if (k.key == key) return &k;
    return nullptr;
}

// The entries of a page that the cursor visits.
struct PageEntries {
    int first, last;
};

// A stem is answerable only where it is the page's one entry.
bool find_page_entries(int page, PageEntries& entries) {
    int first = -1, last = -1;
    for (int e = 0; e < exam_set.count; ++e)
        if (exam_set.page_of[e] == page) {
            if (first < 0) first = e;
            last = e;
        }
    if (first < 0) return false;
    if (entry_statement(first).kind == '%' && first < last) ++first;
    if (entry_statement(last).kind == '%' && last > first) --last;
    entries = {first, last};
    return true;
}

// start_mode 0: the first entry, 2: the last, 1: the entry drawn at saved_answer_row (else the last).
int starting_entry(const PageEntries& entries, int start_mode) {
    if (start_mode == 2) return entries.last;
    if (start_mode != 1) return entries.first;
    for (int e = entries.first; e <= entries.last; ++e)
        if (entry_statement(e).screen_row == saved_answer_row) return e;
    return entries.last;
}

// A + or - on entry c. An exam takes any mark and practice only the correct one, moving on to
// the next entry; a wrong one in practice shows the feedback and the page is drawn again
// (kPageRedraw), and the examiner's choice takes none. Returns kPageRedraw or 0.
int apply_mark(Statement& s, int& c, int last, char mark) {
    if (exam_set.run_type == ExaminerChoice) {
        beep();
        return 0;
    }
    if (program.exam_mode || mark == s.kind) {
        if (!program.exam_mode) judge_practice_answer(s, true);
        s.answer = mark;
        if (s.kind != '%') con_putc(static_cast<uint8_t>(mark));
        if (c < last) ++c;
        return 0;
    }
    beep();
    judge_practice_answer(s, false);
    show_feedback(kHelpContinue, s, mark);
    s.answer = '!';
    return kPageRedraw;
}

// ? on entry c: the entry is unanswered again; in the examiner's choice the block's selection may
// change with it (kPageRedraw).
int apply_unsure(Statement& s, int c) {
    s.answer = '?';
    // A stem has no box: the mark would land in its text.
    if (s.kind != '%') con_putc('?');
    if (exam_set.run_type == ExaminerChoice && check_block_selection(s, c)) {
        saved_answer_row = s.screen_row;
        return kPageRedraw;
    }
    return 0;
}

}  // namespace

int answer_page(int page, int start_mode, KeyHelpLine help) {
    PageEntries entries;
    if (!find_page_entries(page, entries)) return kPageEsc;
    int c = starting_entry(entries, start_mode);
    for (;;) {
        Statement& s = entry_statement(c);
        con_goto(kBoxColumn, s.screen_row);
        show_key_help(key_help_for(c, help));
        con_goto(kBoxColumn, s.screen_row);
        describe_page(page, c);
        const PageKey* k = find_page_key(read_page_key());
        if (!k) {
            beep();
            continue;
        }
        int result = 0;
        switch (k->action) {
            case kNextEntry:
                if (c == entries.last) return kPageDown;
                ++c;
                break;
            case kPreviousEntry:
                if (c == entries.first) return kPageUpToLast;
                --c;
                break;
            case kLeavePage:
                return k->value;
            case kWalkText:
                walk_cursor(s.screen_row, kBoxColumn, s.line_count);
                break;
            case kHoldScreen:
                hold_screen();
                break;
            case kShowReference:
                show_reference_number(s);
                break;
            case kMark:
                result = apply_mark(s, c, entries.last, static_cast<char>(k->value));
                break;
            case kSelect:
                if (exam_set.run_type != ExaminerChoice) {
                    beep();
                    break;
                }
                select_block(s, c);
                saved_answer_row = s.screen_row;  // the cursor stays on the marked entry
                return kPageRedraw;
            case kUnsure:
                result = apply_unsure(s, c);
                break;
            case kFeedback:
                if (program.exam_mode || exam_set.run_type == ExaminerChoice) {
                    beep();
                    break;
                }
                show_feedback(kHelpContinue, s);
                return kPageRedraw;
        }
        if (result) return result;
    }
}
