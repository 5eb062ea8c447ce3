// The one table from curses key codes to PC key codes (design: F1-F10 59-68, Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Insert 82, Delete 83, Shift+Tab 15), the
// PC-keyboard escape sequences and the decoding of what follows an Esc: Alt with a key, the
// sequences of keys held with modifiers and of the keypad in application mode.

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

// Shift with an editing key gives the key itself, as on the PC.
const KeyMapping kKeyTable[] = {
    {KEY_F(1), ext(kF1)},     {KEY_F(2), ext(kF1 + 1)},   {KEY_F(3), ext(kF1 + 2)},     {KEY_F(4), ext(kF1 + 3)},
    {KEY_F(5), ext(kF1 + 4)}, {KEY_F(6), ext(kF1 + 5)},   {KEY_F(7), ext(kF1 + 6)},     {KEY_F(8), ext(kF1 + 7)},
    {KEY_F(9), ext(kF1 + 8)}, {KEY_F(10), ext(kF10)},     {KEY_F(11), ext(kF11)},       {KEY_F(12), ext(kF12)},
    {KEY_HOME, ext(kHome)},   {KEY_UP, ext(kUp)},         {KEY_PPAGE, ext(kPgUp)},      {KEY_LEFT, ext(kLeft)},
    {KEY_B2, ext(kCentre)},   {KEY_RIGHT, ext(kRight)},   {KEY_END, ext(kEnd)},         {KEY_DOWN, ext(kDown)},
    {KEY_NPAGE, ext(kPgDn)},  {KEY_IC, ext(kInsert)},     {KEY_DC, ext(kDelete)},       {KEY_BTAB, ext(kShiftTab)},
    {KEY_A1, ext(kHome)},     {KEY_A3, ext(kPgUp)},       {KEY_C1, ext(kEnd)},          {KEY_C3, ext(kPgDn)},
    {KEY_SHOME, ext(kHome)},  {KEY_SR, ext(kUp)},         {KEY_SPREVIOUS, ext(kPgUp)},  {KEY_SLEFT, ext(kLeft)},
    {KEY_SRIGHT, ext(kRight)}, {KEY_SEND, ext(kEnd)},     {KEY_SF, ext(kDown)},         {KEY_SNEXT, ext(kPgDn)},
    {KEY_SIC, ext(kInsert)},  {KEY_SDC, ext(kDelete)},    {KEY_BACKSPACE, 8},           {KEY_ENTER, 13},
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

// The final bytes of the keypad's keys in application mode ("\eOk" is +), and the character each
// types; some descriptions (vt100) take a few of them for function keys that a PC keyboard sends
// otherwise, so they are left to decode_escape.
constexpr char kKeypadFinals[] = "jklmnopqrstuvwxyX";
constexpr char kKeypadCharacters[] = "*+,-./0123456789=";
static_assert(sizeof kKeypadFinals == sizeof kKeypadCharacters);

// Parameter and intermediate bytes of a control sequence come before its final byte.
bool ends_control_sequence(int ch) { return ch >= 0x40 && ch <= 0x7E; }

bool printable(int ch) { return ch >= 0x20 && ch != 0x7F && (ch < 0x80 || ch >= 0xA0); }

// Sequences no key sends are this long at most; a longer one is not read further.
constexpr int kLongestSequence = 16;

// A key as a sequence reports it: its code without modifiers (-1 for a sequence of no PC key)
// and the modifiers held.
struct HeldKey {
    int code = -1;
    int held = 0;
};

// The modifiers of an xterm-style modifier parameter (2 Shift, 3 Alt, 5 Ctrl, and their sums
// less one; Meta counts as Alt); -1 for a number that is none.
int xterm_modifiers(int parameter) {
    if (parameter < 1 || parameter > 16) return -1;
    int bits = parameter - 1;
    return ((bits & 1) ? kHeldShift : 0) | ((bits & 2) || (bits & 8) ? kHeldAlt : 0) | ((bits & 4) ? kHeldCtrl : 0);
}

// The key of a final byte that names it whatever the parameters: the cursor keys, Home, End, the
// keypad's 5, F1-F4; -1 for others.
int key_of_final(int final) {
    switch (final) {
        case 'A': return ext(kUp);
        case 'B': return ext(kDown);
        case 'C': return ext(kRight);
        case 'D': return ext(kLeft);
        case 'E': return ext(kCentre);
        case 'F': return ext(kEnd);
        case 'H': return ext(kHome);
        case 'P': case 'Q': case 'R': case 'S': return ext(kF1 + final - 'P');
        default: return -1;
    }
}

// The key of "\e[N~" by its number N.
int key_of_number(int n) {
    switch (n) {
        case 1: case 7: return ext(kHome);
        case 2: return ext(kInsert);
        case 3: return ext(kDelete);
        case 4: case 8: return ext(kEnd);
        case 5: return ext(kPgUp);
        case 6: return ext(kPgDn);
        case 23: return ext(kF11);
        case 24: return ext(kF12);
        default:
            if (n >= 11 && n <= 15) return ext(kF1 + n - 11);
            if (n >= 17 && n <= 21) return ext(kF1 + 5 + n - 17);
            return -1;
    }
}

// The key of a control sequence "\e[" whose first byte after "[" is `key`, read up to its final
// byte: "\e[1;3A" is Alt+Up, "\e[15;5~" Ctrl+F5, "\e[[A" the Linux console's F1.
HeldKey control_sequence_key(RawKey key, const std::function<bool(RawKey&)>& next) {
    HeldKey result;
    if (!key.is_curses_key && key.value == '[') {
        if (!next(key) || key.is_curses_key || key.value < 'A' || key.value > 'E') return result;
        result.code = ext(kF1 + key.value - 'A');
        return result;
    }
    int parameters[2] = {-1, -1};
    int count = 0;
    bool plain = true;  // only digits and at most one ';' so far
    for (int n = 0;; ++n) {
        if (key.is_curses_key || n >= kLongestSequence) return result;
        int ch = key.value;
        if (ends_control_sequence(ch)) break;
        if (ch >= '0' && ch <= '9' && count < 2) {
            int& p = parameters[count];
            p = p < 0 ? ch - '0' : p < 1000 ? p * 10 + ch - '0' : p;
        } else if (ch == ';' && count == 0) {
            count = 1;
        } else {
            plain = false;
            if (ch < 0x20 || ch > 0x3F) return result;  // not a control sequence: cut short
        }
        if (!next(key)) return result;
    }
    const int final = key.value;
    const int held = xterm_modifiers(parameters[1] < 0 ? 1 : parameters[1]);
    if (!plain || held < 0) return result;
    if (final == '~') {
        result.code = key_of_number(parameters[0]);
    } else if (final == 'Z') {
        result.code = ext(kShiftTab);
    } else if (parameters[0] <= 1) {
        result.code = key_of_final(final);
    }
    result.held = held;
    return result;
}

// The key of "\eO" and the bytes behind it, `key` the first: the cursor keys, F1-F4 and the
// keypad in application mode, with an optional modifier digit ("\eO5P" Ctrl+F1).
HeldKey ss3_key(RawKey key, const std::function<bool(RawKey&)>& next) {
    HeldKey result;
    int modifier = 1;
    if (!key.is_curses_key && key.value >= '1' && key.value <= '9') {
        modifier = key.value - '0';
        if (!next(key)) return result;
    }
    if (key.is_curses_key || xterm_modifiers(modifier) < 0) return result;
    result.held = xterm_modifiers(modifier);
    if (key.value == 'M') {
        result.code = 13;
        return result;
    }
    for (int i = 0; kKeypadFinals[i] != '\0'; ++i)
        if (kKeypadFinals[i] == key.value) result.code = kKeypadCharacters[i];
    if (result.code < 0) result.code = key_of_final(key.value);
    return result;
}

// The key of the sequence that "\e" and `intro` ('[' or 'O') begin, `first` its next byte.
HeldKey sequence_key(int intro, RawKey first, const std::function<bool(RawKey&)>& next) {
    return intro == '[' ? control_sequence_key(first, next) : ss3_key(first, next);
}

bool starts_sequence(const RawKey& key) { return !key.is_curses_key && (key.value == '[' || key.value == 'O'); }

// The key that Alt was held with, as the read after the Esc gives it: a curses key, a printable
// character, Backspace (DEL or BS), Tab or Enter; code -1 for a key of its own (a control
// character, the terminal's resize).
HeldKey alt_key(const RawKey& key) {
    HeldKey result;
    if (key.is_curses_key) {
        result.code = pc_key_for_curses(key.value);
    } else {
        int ch = key.value == 0x7F ? '\b' : key.value;
        if (printable(ch) || alt_scan_code(ch) >= 0) result.code = ch;
    }
    if (result.code >= 0) result.held = kHeldAlt;
    return result;
}

EscapeMeaning escape_then(const RawKey* keys, int count) {
    EscapeMeaning meaning;
    meaning.pc_code = 27;
    for (int i = 0; i < count; ++i) meaning.leftover[meaning.leftover_count++] = keys[i];
    return meaning;
}

}  // namespace

int pc_key_for_curses(int curses_key) {
    for (const KeyMapping& k : kKeyTable)
        if (k.curses_key == curses_key) return k.pc_code;
    // F13 and up as most terminfo entries number them: F1-F12 with Shift, Ctrl, Ctrl+Shift, Alt
    // and Alt+Shift in turn.
    if (curses_key >= KEY_F(13) && curses_key <= KEY_F(63)) {
        constexpr int kHeld[] = {kHeldShift, kHeldCtrl, kHeldCtrl | kHeldShift, kHeldAlt, kHeldAlt | kHeldShift};
        const int n = curses_key - KEY_F(13);
        return pc_key_with_modifiers(pc_key_for_curses(KEY_F(1 + n % 12)), kHeld[n / 12]);
    }
    return -1;
}

void define_pc_key_sequences() {
    for (int i = 0; kKeypadFinals[i] != '\0'; ++i) {
        const char sequence[] = {'\033', 'O', kKeypadFinals[i], '\0'};
        define_key(sequence, 0);
    }
    for (const KeySequence& k : kPcSequences) define_key(k.sequence, k.curses_key);
}

EscapeMeaning decode_escape(const std::function<bool(RawKey&)>& next) {
    RawKey key;
    if (!next(key)) return escape_then(nullptr, 0);
    HeldKey held;
    RawKey more;
    if (starts_sequence(key) && next(more)) {
        held = sequence_key(key.value, more, next);
    } else if (!key.is_curses_key && key.value == 27) {
        // Esc twice: Alt with the key that the second Esc begins (Alt with a key of the keypad
        // or a cursor key, from terminals that put Esc before the key's sequence); otherwise
        // Esc, and the second Esc with what follows it is read again.
        RawKey after;
        if (!next(more)) return escape_then(&key, 1);
        if (starts_sequence(more) && next(after)) {
            held = sequence_key(more.value, after, next);
        } else if (more.is_curses_key && pc_key_for_curses(more.value) >= 0) {
            held.code = pc_key_for_curses(more.value);
        } else {
            const RawKey both[2] = {key, more};
            return escape_then(both, 2);
        }
        held.held |= kHeldAlt;
    } else {
        held = alt_key(key);
        if (held.code < 0) return escape_then(&key, 1);
    }
    EscapeMeaning meaning;
    int code = pc_key_with_modifiers(held.code, held.held);
    if (code < 0)
        meaning.beep = true;
    else
        meaning.pc_code = code;
    return meaning;
}
