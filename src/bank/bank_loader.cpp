// The statement bank loader and its load report.

#include "bank/bank_loader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "console/description.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"

Statement statements[kMaxStatements];
int statement_count = 0;
StatementGroup groups[kMaxGroups];
int group_count = 0;
char bank_title[31];
char bank_subtitle[kSubtitleMax + 1];
long bank_file_size[2] = {-1, -1};

namespace {

constexpr const char* kIndent = "          ";
constexpr int kReportTop = 5;
constexpr int kReportBottom = 24;
constexpr int kStoreReserve = 4096;

std::unique_ptr<char[]> text_store;
bool first_error_shown = false;  // for the whole program run

struct Load {
    int module = 0;
    int language = 0;
    bool group_open = false;
    int open_group = 0;
    int previous_number = -1;
    int last_stem = -1;
    int current_kind = ' ';
    bool pending_title = false;
    bool overflowed = false;  // no more records, texts, errors or rows; the file is still read
    bool had_errors = false;
    int lines_read = 0;  // display lines so far, for the Esc check
    int line_number = 0; // the statement number of the display line being processed
    char* write = nullptr;
    char* store_end = nullptr;
};

Load load;

const char* file_name() { return bank_text::kBankFileName[load.module].text[load.language]; }

// Stops taking records; the rest of the file is still read so that its trailer is verified.
void stop_taking(const TextPair& what, int limit) {
    con_printf("\r\n%s %d; %s\r\n", tr(what), limit, tr(bank_text::kRestDiscarded));
    load.overflowed = true;
}

void report_statement_error(int group, int number, const char* word) {
    check_statement_number(20, load.line_number);
    if (!first_error_shown) {
        first_error_shown = true;
        int col = con_col(), row = con_row();
        con_set_fg(kLightMagenta);
        con_goto(1, row);
        con_putc('*');
        con_goto(1, 1);
        con_clear_eol();
        con_puts(tr(bank_text::kErrorsInFile));
        con_set_fg(kLightGrey);
        con_goto(col, row);
    }
    std_out_printf("%s '%s': ", tr(bank_text::kFileWord), file_name());
    std_out_printf("%02d%03d '%s'\r\n", group, number, word);
    load.had_errors = true;
}

void print_claim_count(const char* line_end) {
    con_printf("%6d%s", groups[group_count].group_claim_count, line_end);
}

// Completes the open group's row and opens a slot for the group; false when the group table is
// full (the file is then refused from here on like one with too many records).
bool open_group_slot(int group) {
    if (load.group_open) {
        groups[group_count].number = load.open_group;
        print_claim_count("\r\n");
        ++group_count;
        load.group_open = false;
    }
    if (group_count == kMaxGroups) {
        stop_taking(bank_text::kMoreGroupsThan, kMaxGroups);
        return false;
    }
    groups[group_count].group_claim_count = 0;
    groups[group_count].group_stem_count = 0;
    load.group_open = true;
    load.open_group = group;
    return true;
}

// Where the text of the marker line now being processed will be stored.
char* next_text_position() { return load.write + 1; }

void print_group_title() {
    char* title = groups[group_count].title;
    if (!title) return;
    int length = static_cast<int>(std::strlen(title));
    if (length > kGroupTitleMax) {
        title[kGroupTitleMax] = 0;
        length = kGroupTitleMax;
    }
    int over = length > 60 ? length - 60 : 0;
    con_printf("%.*s%-*s ", 10 - over, kIndent, over ? length : 60, title);
}

void add_statement(const DisplayLine& line) {
    if (statement_count >= kMaxStatements) {
        stop_taking(bank_text::kMoreThan, kMaxStatements);
        return;
    }
    Statement& s = statements[statement_count];
    s.kind = static_cast<char>(line.kind);
    s.answer = '?';
    s.line_count = 0;
    s.text = next_text_position();
    s.explanation = nullptr;
    s.screen_row = 0;
    if (s.kind == '%')
        ++groups[group_count].group_stem_count;
    else
        ++groups[group_count].group_claim_count;
    ++statement_count;
}

void process_record_line(const DisplayLine& line) {
    if (!load.group_open || line.group != load.open_group) {
        if (!open_group_slot(line.group)) return;
        if (!groups[group_count].title) con_printf("%s%7d               ", kIndent, line.group);
        load.previous_number = -1;
    }
    if (statement_count < kMaxStatements) {
        Statement& s = statements[statement_count];
        s.module = static_cast<uint8_t>(load.module);
        s.group_slot = static_cast<uint8_t>(group_count);
        s.number = static_cast<int16_t>(line.number);
        s.letter = ' ';
        s.claim_count = 0;
        check_statement_number(3, s.number);
    }
    if (load.pending_title) {
        print_group_title();
        load.pending_title = false;
    }
    if (line.kind == '%') {
        if (load.last_stem >= 0 && statements[load.last_stem].claim_count < 4) {
            const Statement& stem = statements[load.last_stem];
            // The open group's slot is numbered only when its row is completed.
            int stem_group = stem.group_slot == group_count ? load.open_group : groups[stem.group_slot].number;
            report_statement_error(stem_group, stem.number, bank_text::kTooFewClaimsWord);
        }
        if (line.number < load.previous_number) report_statement_error(line.group, line.number, bank_text::kOrderWord);
        load.previous_number = line.number;
        if (statement_count < kMaxStatements) load.last_stem = statement_count;
    } else {
        if (line.number != load.previous_number) report_statement_error(line.group, line.number, bank_text::kOrderWord);
        if (statement_count < kMaxStatements) statements[statement_count].letter = line.letter;
        if (load.last_stem >= 0 && statement_count < kMaxStatements && statements[load.last_stem].claim_count < 255)
            ++statements[load.last_stem].claim_count;
    }
    add_statement(line);
    load.current_kind = line.kind;
}

void process_marker_line(const DisplayLine& line) {
    switch (line.kind) {
        case '%':
        case '+':
        case '-':
            process_record_line(line);
            break;
        case '!':
            if (load.current_kind == '+' || load.current_kind == '-') {
                statements[statement_count - 1].explanation = next_text_position();
                load.current_kind = '!';
            } else {
                con_printf("%s\r\n", tr(bank_text::kExplanationRefused));
                load.current_kind = ' ';
            }
            break;
        case '*':
            if (!load.group_open || line.group != load.open_group) {
                if (!open_group_slot(line.group)) return;
                groups[group_count].title = next_text_position();
                load.pending_title = true;
            }
            load.current_kind = '*';
            load.previous_number = -1;
            break;
    }
}

void store_line(const DisplayLine& line) {
    if (load.overflowed) return;
    // Room for the separator, the text and the NUL that ends it; the store never overflows.
    if (load.write + 2 + line.length + 1 > load.store_end) {
        con_printf("%s\r\n", tr(bank_text::kNoMemory));
        load.overflowed = true;
        return;
    }
    if (line.kind != ' ') {
        *load.write++ = 0;
    } else {
        *load.write++ = '\r';
        *load.write++ = '\n';
        *load.write = 0;
    }
    if (load.current_kind == ' ') return;
    if (statement_count > 0) ++statements[statement_count - 1].line_count;
    std::memcpy(load.write, line.text, static_cast<size_t>(line.length) + 1);
    load.write += line.length;
}

void finish_load_report() {
    if (load.group_open || group_count < kMaxGroups) {
        groups[group_count].number = load.group_open ? load.open_group : -1;
        print_claim_count("\r\n");
        ++group_count;
        load.group_open = false;
    }
    if (con_row() == kReportBottom - kReportTop) {
        int col = con_col(), row = con_row();
        con_goto(1, 2);
        con_delete_line();
        con_goto(col, row - 1);
    }
    int total = 0;
    for (int i = 0; i < group_count; ++i) total += groups[i].group_claim_count;
    con_printf("%s", kIndent);
    for (int i = 0; i < 68; ++i) con_putc('-');
    con_puts("\r\n");
    con_printf("%s%s%51s%6d\r\n", kIndent, tr(bank_text::kTotal), "", total);
}

// Esc stops the load; any other waiting key is thrown away. The keyboard is looked at before the
// first display line and then before every 64th: each look presents the screen to the terminal,
// which before every line made a large bank load many times slower than its reading.
bool load_aborted() {
    if (load.lines_read++ % 64 != 0) return false;
    if (!con_key_waiting()) return false;
    if (con_read_key() == kKeyEsc) {
        beep();
        con_printf("\r\n%s\r\n", tr(bank_text::kLoadStopped));
        con_pause(2000);
        return true;
    }
    while (con_key_waiting()) con_read_key();
    return false;
}

void show_load_screen() {
    con_window(1, 1, kScreenCols, kScreenRows);
    con_clear();
    show_key_help(kHelpCancel);
    set_colors(kLightGrey, -1);
    print_centered(kScreenCols, tr(bank_text::kLoadIntro1));
    con_puts("\r\n");
    print_centered(kScreenCols, tr(bank_text::kLoadIntro2));
    con_puts("\r\n\r\n");
    set_colors(kLightCyan, -1);
    print_centered(kScreenCols, tr(bank_text::kLoadIntro4));
    con_puts(tr(bank_text::kLoadIntro4Ending));
    set_colors(kLightGrey, -1);
}

// Says the load screen's introduction; the report written below it is its dialogue.
void describe_load_screen() {
    describe_screen(MomentKind::kLoad);
    std::string intro = std::string(tr(bank_text::kLoadIntro1)) + " " + tr(bank_text::kLoadIntro2);
    describe(SaidKind::kText, intro.c_str());
    intro = std::string(tr(bank_text::kLoadIntro4)) + tr(bank_text::kLoadIntro4Ending);
    describe(SaidKind::kText, intro.c_str());
}

void read_title_line() {
    char line[kTitleLineMax + 1];
    if (read_data_line(line, kTitleLineMax) < 0) line[0] = 0;
    char* quote = std::strchr(line, '"');
    if (quote) {
        *quote = 0;
        // A subtitle longer than its field is cut.
        std::snprintf(bank_subtitle, sizeof bank_subtitle, "%s", quote + 1);
    }
    std::snprintf(bank_title, sizeof bank_title, "%s", line);
    char centred[sizeof bank_title + 1];
    std::snprintf(centred, sizeof centred, " %s", bank_title);
    set_colors(kLightCyan, -1);
    print_centered(40, centred);
    con_puts("\r\n\n");
    set_colors(kLightGrey, -1);
}

bool allocate_text_store() {
    // Re-wrapping adds a CR LF per display line where the file may have had a lone LF, so the
    // texts can outgrow the file; twice its length always holds them.
    long size = 2 * (bank_file_size[load.module] > 0 ? bank_file_size[load.module] : 0) + kStoreReserve;
    text_store.reset(new (std::nothrow) char[static_cast<size_t>(size)]);
    if (!text_store) {
        con_printf("%s\r\n", tr(bank_text::kNoMemory));
        return false;
    }
    load.write = text_store.get();
    *load.write = 0;
    load.store_end = text_store.get() + size;
    return true;
}

void final_wait() {
    // What the caller writes after the load (a refused copy, lost texts) goes on the clean row
    // below the report, not over its first row.
    int row_below = con_get_window().top + con_row() - 1;
    con_window(1, 1, kScreenCols, kScreenRows);
    show_key_help(kHelpContinue);
    for (;;) {
        int key = con_read_key();
        if (key == kKeyEnter || key == kKeyEsc) break;
        if (key == kKeyHold) hold_screen();
        if (key == kKeyExtended && con_read_key() == pc_scan::kDown) walk_cursor(1, 1, 2);
    }
    con_goto(1, row_below);
    // The load is over: its Esc line goes with the Enter line, and the line shown before the
    // load comes back (a message written after the report must not offer Esc).
    show_key_help(kKeyHelpBack);
    show_key_help(kKeyHelpBack);
    if (load.had_errors) {
        con_clear();
        fatal_exit(1);
    }
}

}  // namespace

void release_bank() {
    bank_file_size[0] = bank_file_size[1] = -1;
    group_count = 0;
    groups[0].group_claim_count = groups[0].group_stem_count = 0;
    bank_subtitle[0] = 0;
    for (StatementGroup& g : groups) g.title = nullptr;
    text_store.reset();
}

int load_bank(int module, int language) {
    load = Load{};
    load.module = module;
    load.language = language;
    show_load_screen();
    statement_count = 0;
    bank_title[0] = 0;
    release_bank();
    clear_raw_line();

    con_window(1, kReportTop, kScreenCols, kReportBottom);
    describe_load_screen();
    int result = 0;
    if (open_data_file(file_name(), 1) != 0) {
        con_printf("%s '%s' %s\r\n", tr(bank_text::kFileWord), file_name(), tr(bank_text::kIsMissing));
        final_wait();
        return 0;
    }
    bank_file_size[module] = data_file_length();
    if (bank_file_size[module] < 0) {
        con_printf("%s\r\n", tr(bank_text::kLengthUnknown));
        fatal_exit(1);
    }
    if (bank_file_size[module] > 0) result = 1 << module;
    read_title_line();
    if (!allocate_text_store()) {
        close_data_file();
        final_wait();
        return result;
    }
    con_printf("%s%s", kIndent, tr(bank_text::kGroupHeading));
    con_goto(69, con_row());
    con_printf("%s\r\n\n", tr(bank_text::kCountHeading));

    DisplayLine line;
    line.width = wrap_width;
    while (next_display_line(line) != -1) {
        if (load_aborted()) {
            close_data_file();
            show_key_help(kKeyHelpBack);
            // A partial bank would hold a group that was never completed; the bank is emptied
            // so that every later command sees a consistent (empty) bank.
            statement_count = 0;
            release_bank();
            return 0;
        }
        load.line_number = line.number;
        check_statement_number(2, line.number);
        if (line.kind != ' ' && !load.overflowed) {
            process_marker_line(line);
            check_statement_number(4, line.number);
        }
        store_line(line);
    }
    if (load.write) *load.write = 0;
    finish_load_report();
    final_wait();
    return result;
}
