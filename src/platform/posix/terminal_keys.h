// The terminal's keys translated to the PC's: ordinary codes, or kExtendedKey + scan code. Holds
// the curses key table, the PC-keyboard escape sequences that every terminal gets, and the
// decoding of what follows an Esc (a lone Esc, Alt with a key, or the sequence of a key that the
// terminal description does not know).
#pragma once

#include <functional>

// PC code for a curses key code (KEY_*), or -1 when the key means nothing to the program.
int pc_key_for_curses(int curses_key);

// Teaches curses the escape sequences of the usual PC keyboard (PgUp \e[5~, F10 \e[21~, Shift+Tab
// \e[Z, ...), whatever the terminal description says, so that a terminal whose description lacks
// them still delivers those keys. Needs the curses screen.
void define_pc_key_sequences();

// One read from the terminal: a typed character (a Unicode code point) or a curses key code.
struct RawKey {
    bool is_curses_key = false;
    int value = 0;
};

struct EscapeMeaning {
    int pc_code = -1;   // the key to deliver, or -1 for none
    bool beep = false;  // a key that the PC has no code for (Alt with a comma, Ctrl+Alt+F1, ...)
    int leftover_count = 0;
    RawKey leftover[2];  // reads after a lone Esc that are keys of their own, to be read again
};

// What an Esc just read means. `next` gives the next raw key when one comes within the escape
// delay (false when none): nothing follows a lone Esc (27); a key right behind it is Alt with that
// key (a character, Backspace, Tab, Enter, a cursor or function key); "[" or "O" with more behind
// them start the sequence of a key that the terminal description does not know (a key held with
// modifiers, the keypad in application mode), which is read to its end and decoded; Esc twice
// before such a sequence is Alt with its key. A control character or a second lone Esc right
// behind it is a key of its own.
EscapeMeaning decode_escape(const std::function<bool(RawKey&)>& next);
