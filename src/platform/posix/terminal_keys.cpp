// The one table from curses key codes to PC key codes (design: F1-F10 59-68, Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Insert 82, Delete 83, Shift+Tab 15), the
// PC-keyboard escape sequences and the decoding of Esc and Alt.

#include "platform/posix/terminal_keys.h"

#include <curses.h>

#include "platform/pc_keys.h"

namespace {

struct KeyMapping {
    int curses_key;
    int pc_code;
};

constexpr int ext(int scan) { return kExtendedKey + scan; }

using namespace pc_scan;

const KeyMapping kKeyTable[] = {
    {KEY_F(1), ext(kF1)},     {KEY_F(2), ext(kF1 + 1)},  {KEY_F(3), ext(kF1 + 2)}, {KEY_F(4), ext(kF1 + 3)},
    {KEY_F(5), ext(kF1 + 4)}, {KEY_F(6), ext(kF1 + 5)},  {KEY_F(7), ext(kF1 + 6)}, {KEY_F(8), ext(kF1 + 7)},
    {KEY_F(9), ext(kF1 + 8)}, {KEY_F(10), ext(kF10)},    {KEY_F(11), ext(kF11)},   {KEY_F(12), ext(kF12)},
    {KEY_HOME, ext(kHome)},   {KEY_UP, ext(kUp)},        {KEY_PPAGE, ext(kPgUp)},  {KEY_LEFT, ext(kLeft)},
    {KEY_B2, ext(kCentre)},   {KEY_RIGHT, ext(kRight)},  {KEY_END, ext(kEnd)},     {KEY_DOWN, ext(kDown)},
    {KEY_NPAGE, ext(kPgDn)},  {KEY_IC, ext(kInsert)},    {KEY_DC, ext(kDelete)},   {KEY_BTAB, ext(kShiftTab)},
    {KEY_A1, ext(kHome)},     {KEY_A3, ext(kPgUp)},      {KEY_C1, ext(kEnd)},      {KEY_C3, ext(kPgDn)},
    {KEY_BACKSPACE, 8},       {KEY_ENTER, 13},
};

struct KeySequence {
    const char* sequence;
    int curses_key;
};

// What PC keyboards send through xterm, the Linux console, tmux and screen (keypad Enter, Home
// and End in both cursor-key modes too).
const KeySequence kPcSequences[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033[Z", KEY_BTAB},    {"\033OM", KEY_ENTER},
};

// Parameter and intermediate bytes of a control sequence come before its final byte.
bool ends_control_sequence(int ch) { return ch >= 0x40 && ch <= 0x7E; }

bool printable(int ch) { return ch >= 0x20 && ch != 0x7F && (ch < 0x80 || ch >= 0xA0); }

// The character code that Alt was held with: a printable character, or Backspace, Tab and Enter
// (which the PC also has Alt keys for); -1 for anything else, which is a key of its own.
int alt_character(const RawKey& key) {
    if (key.is_curses_key) return -1;
    if (key.value == 0x7F) return '\b';
    if (printable(key.value) || alt_scan_code(key.value) >= 0) return key.value;
    return -1;
}

// Sequences no key sends are this long at most; a longer one is not read further.
constexpr int kLongestSequence = 16;

}  // namespace

int pc_key_for_curses(int curses_key) {
    for (const KeyMapping& k : kKeyTable)
        if (k.curses_key == curses_key) return k.pc_code;
    // Shift+F1..F10 and Ctrl+F1..F10 as most terminfo entries number them.
    if (curses_key >= KEY_F(13) && curses_key <= KEY_F(22)) return ext(kShiftF1 + curses_key - KEY_F(13));
    if (curses_key >= KEY_F(25) && curses_key <= KEY_F(34)) return ext(kCtrlF1 + curses_key - KEY_F(25));
    return -1;
}

void define_pc_key_sequences() {
    for (const KeySequence& k : kPcSequences) define_key(k.sequence, k.curses_key);
}

EscapeMeaning decode_escape(const std::function<bool(RawKey&)>& next) {
    EscapeMeaning meaning;
    RawKey key;
    if (!next(key)) {
        meaning.pc_code = 27;
        return meaning;
    }
    int ch = alt_character(key);
    if (ch < 0) {
        meaning.pc_code = 27;
        meaning.has_leftover = true;
        meaning.leftover = key;
        return meaning;
    }
    RawKey more;
    if ((ch == '[' || ch == 'O') && next(more)) {
        // An unknown key's sequence: "\e[" up to its final byte, or "\eO" and one byte.
        for (int n = 0; ch == '[' && n < kLongestSequence; ++n) {
            if (more.is_curses_key || ends_control_sequence(more.value) || !next(more)) break;
        }
        return meaning;
    }
    int scan = alt_scan_code(ch);
    if (scan < 0)
        meaning.beep = true;
    else
        meaning.pc_code = kExtendedKey + scan;
    return meaning;
}
