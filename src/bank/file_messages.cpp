// The data-file reader's messages on the screen.

#include "bank/file_messages.h"

#include "console/screen_layout.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"

namespace {

struct ScreenFileMessages final : DataFileObserver {
    bool diskette_wanted(char letter, const char* name) override { return ask_for_diskette(letter, name); }
    void not_official(const char* name, bool strict) override { show_not_official(name, strict); }
};

// Holds no state, so one object serves every caller, and the reference handed out below stays
// valid while the program runs.
ScreenFileMessages file_messages;

}  // namespace

// True only means try again: the reader's loop then attempts the open and calls back here if it
// fails.
bool ask_for_diskette(char letter, const char* name) {
    beep();
    con_puts("\r\n");
    con_printf("%s %c: %s %s", tr(bank_text::kInsertDiskette), letter, tr(bank_text::kDisketteWithFile), name);
    show_key_help(kHelpDiskette);
    int key = con_read_key();
    if (key == kKeyExtended) con_read_key();  // an extended key's scan code: any key but Esc retries
    // Done before the Esc test, so both ways out put back the earlier help line.
    show_key_help(kKeyHelpBack);
    if (key == kKeyEsc) {
        con_clear();
        return false;
    }
    // With the prompt on row 8, this clears row 8 and goes up to row 7; the next prompt's leading
    // line feed lands on row 8 again.
    con_goto(1, con_row());
    con_clear_eol();
    // The repeated prompt stands on the same row.
    if (con_row() > 1) con_goto(con_col(), con_row() - 1);
    return true;
}

void show_not_official(const char* name, bool strict) {
    con_set_fg(kLightMagenta);
    con_printf("\r\n%s '%s' %s\r\n", tr(bank_text::kFileWord), name, tr(bank_text::kNotOfficial));
    if (strict) con_printf("%s\r\n\n", tr(bank_text::kObtainNewFile));
    con_set_fg(kLightGrey);
    if (!strict) con_pause(3000);
}

DataFileObserver& screen_file_messages() { return file_messages; }
