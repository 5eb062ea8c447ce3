// The load report on the screen.

#include "bank/load_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "bank/bank_loader.h"
#include "bank/file_messages.h"
#include "codec/cp437.h"
#include "console/description.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"

namespace {

constexpr const char* kIndent = "          ";
constexpr int kReportTop = 5;
constexpr int kReportBottom = 24;

// The report's lines on standard output, the numbering errors and the NUL bytes: written here
// alone, so that how they reach standard output is decided in one place.
void print_to_standard_output(const char* format, ...) __attribute__((format(printf, 1, 2)));
void print_to_standard_output(const char* format, ...) {
    char line[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    std_out(line);
}

// Waits for a key after a developer diagnostic; true for '*', which ends the program.
bool diagnostic_key() {
    int key = con_read_key();
    if (key == kKeyExtended) con_read_key();
    return key == '*';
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

// The messages of the statement lines alone.
struct ScreenLineMessages final : StatementLineObserver {
    bool diskette_wanted(char letter, const char* name) override { return ask_for_diskette(letter, name); }

    void not_official(const char* name, bool strict) override { show_not_official(name, strict); }

    bool number_diagnostic(int point, int pending_number, int current_number) override {
        con_set_fg(kYellow);
        con_printf("%c%d: odoref=%d; ref=%d\r\n", 7, point, pending_number, current_number);
        bool end = diagnostic_key();
        con_set_fg(kLightGrey);
        return end;
    }

    void large_reference(const char* digits) override { con_printf("%.5s ", digits); }

    bool line_cut(const char* kept, int maximum) override {
        con_printf("odorivi='%s'\r\nmaxlen=%d\r\n", kept, maximum);
        return diagnostic_key();
    }

    bool cut_line_shown() override {
        con_printf("\r\n%s\r\n", tr(bank_text::kLineTooLong));
        con_clear_eol();
        return diagnostic_key();
    }

    void nul_dropped(const char* so_far) override { print_to_standard_output("NULL tekstissä: %s\r\n"_cp, so_far); }

    void text_lost() override {
        for (int i = 0; i < 3; ++i) {
            beep();
            con_pause(50);
        }
    }
};

ScreenLineMessages line_messages;

class LoadReport final : public LoadObserver {
  public:
    void load_started(int module, int language) override {
        file_name_ = bank_text::kBankFileName[module].text[language];
        show_load_screen();
        con_window(1, kReportTop, kScreenCols, kReportBottom);
        describe_load_screen();
        set_colors(kLightGrey, kBlack);
    }

    // The statement lines' messages are those of the lines alone.
    bool diskette_wanted(char letter, const char* name) override { return line_messages.diskette_wanted(letter, name); }
    void not_official(const char* name, bool strict) override { line_messages.not_official(name, strict); }
    bool number_diagnostic(int point, int pending, int current) override {
        return line_messages.number_diagnostic(point, pending, current);
    }
    void large_reference(const char* digits) override { line_messages.large_reference(digits); }
    bool line_cut(const char* kept, int maximum) override { return line_messages.line_cut(kept, maximum); }
    bool cut_line_shown() override { return line_messages.cut_line_shown(); }
    void nul_dropped(const char* so_far) override { line_messages.nul_dropped(so_far); }
    void text_lost() override { line_messages.text_lost(); }

    void file_missing(const char* name) override {
        con_printf("%s '%s' %s\r\n", tr(bank_text::kFileWord), name, tr(bank_text::kIsMissing));
    }

    void length_unknown() override { con_printf("%s\r\n", tr(bank_text::kLengthUnknown)); }

    void title_read(const char* title) override {
        char centred[64];
        std::snprintf(centred, sizeof centred, " %s", title);
        set_colors(kLightCyan, -1);
        print_centered(40, centred);
        con_puts("\r\n\n");
        set_colors(kLightGrey, -1);
    }

    void groups_begin() override {
        con_printf("%s%s", kIndent, tr(bank_text::kGroupHeading));
        con_goto(69, con_row());
        con_printf("%s\r\n\n", tr(bank_text::kCountHeading));
    }

    void untitled_group_begins(int group) override { con_printf("%s%7d               ", kIndent, group); }

    void group_titled(const char* title) override {
        int length = static_cast<int>(std::strlen(title));
        int over = length > 60 ? length - 60 : 0;
        con_printf("%.*s%-*s ", 10 - over, kIndent, over ? length : 60, title);
    }

    void group_ends(int claims) override { con_printf("%6d\r\n", claims); }

    void explanation_refused(int) override { con_printf("%s\r\n", tr(bank_text::kExplanationRefused)); }

    // The first error marks its row with '*' and heads the screen; the errors themselves go to
    // standard output, where the user can keep them.
    void numbering_error(NumberingError error, int group, int number, int) override {
        if (!error_shown_) {
            error_shown_ = true;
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
        const char* word = error == NumberingError::kOrder ? bank_text::kOrderWord : bank_text::kTooFewClaimsWord;
        print_to_standard_output("%s '%s': %02d%03d '%s'\r\n", tr(bank_text::kFileWord), file_name_, group, number, word);
    }

    void limit_reached(LoadLimit limit, int maximum, int) override {
        if (limit == LoadLimit::kTextStore) {
            con_printf("%s\r\n", tr(bank_text::kNoMemory));
            return;
        }
        const TextPair& what = limit == LoadLimit::kRecords ? bank_text::kMoreThan : bank_text::kMoreGroupsThan;
        con_printf("\r\n%s %d; %s\r\n", tr(what), maximum, tr(bank_text::kRestDiscarded));
    }

    void total(int claims) override {
        // The total's two rows fit below the last group's row: the report scrolls once if need be.
        if (con_row() == kReportBottom - kReportTop) {
            int col = con_col(), row = con_row();
            con_goto(1, 2);
            con_delete_line();
            con_goto(col, row - 1);
        }
        con_printf("%s", kIndent);
        for (int i = 0; i < 68; ++i) con_putc('-');
        con_puts("\r\n");
        con_printf("%s%s%51s%6d\r\n", kIndent, tr(bank_text::kTotal), "", claims);
    }

    // Esc stops the load; any other waiting key is thrown away. The keyboard is looked at before
    // the first display line and then before every 64th: each look presents the screen to the
    // terminal, which before every line made a large bank load many times slower than its reading.
    bool stop_requested() override {
        if (lines_read_++ % 64 != 0) return false;
        if (!con_key_waiting()) return false;
        if (con_read_key() == kKeyEsc) {
            beep();
            con_printf("\r\n%s\r\n", tr(bank_text::kLoadStopped));
            con_pause(2000);
            show_key_help(kKeyHelpBack);
            return true;
        }
        while (con_key_waiting()) con_read_key();
        return false;
    }

    void load_finished(bool refused) override {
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
        // A refused file ends the program from a clear screen.
        if (refused) con_clear();
    }

  private:
    const char* file_name_ = "";
    bool error_shown_ = false;
    int lines_read_ = 0;  // display lines so far, for the Esc check
};

}  // namespace

StatementLineObserver& screen_line_messages() { return line_messages; }

int load_bank(int module, int language) {
    LoadReport report;
    return read_bank(module, language, report);
}
