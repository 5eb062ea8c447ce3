// The bytes the terminal program sends: the real program in a pseudo-terminal of 80 x 25
// (TERM=xterm-256color), driven to the first page of a drawn exam. Each session draws its own
// exam, so the pages differ from session to session; every page change is therefore compared
// with a repaint of the same page forced right after it.
#pragma once

#include <string>
#include <vector>

// What one key (or one forced repaint) made the program send.
struct KeyOutput {
    long bytes = 0;
    long printed = 0;  // characters written, not counting escape sequences and control codes
    double last_byte_ms = 0;  // from the key to the last byte
    std::string sent;
};

struct TerminalSession {
    bool ok = false;
    std::string error;
    KeyOutput load;        // the module key: the bank loaded with its report on the screen
    KeyOutput first_page;  // from the menu's question to the first exam page
    KeyOutput first_tab;   // first claim of page 1 onwards; the key-help line gains Shift-TAB
    struct PageChange {
        const char* key;
        KeyOutput change, repaint;
    };
    std::vector<PageChange> page_changes;  // PgDn, PgUp, PgDn, each with the repaint after it
    std::vector<KeyOutput> tabs;           // further Tabs: a cursor move, or the next page
    KeyOutput answer;                      // '+': the mark written and the cursor moved on
};

// Runs a copy of the program in a directory of its own that holds bank as T1.TXT.
TerminalSession measure_terminal_session(const std::string& program, const std::string& bank);

// Printable form of terminal bytes (ESC as \e, other control bytes as \xNN).
std::string escaped(const std::string& bytes);
