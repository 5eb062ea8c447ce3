// The PC keyboard's key codes, the same for every backend: an ordinary key is its character code,
// an extended key kExtendedKey plus its scan code (the BIOS numbering), and Alt with a letter or
// a digit is the extended key of that key's scan code.
#pragma once

#include "codec/cp437.h"

inline constexpr int kExtendedKey = 0x100;

// Ordinary keys by their character code. con_read_key gives an extended key as kKeyExtended
// followed by its scan code.
inline constexpr int kKeyExtended = 0;
inline constexpr int kKeyCtrlC = 3;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyCtrlEnter = 10;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;

namespace pc_scan {

inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F1-F10 are 59-68
inline constexpr int kF3 = 61;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kCentre = 76;  // keypad 5
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kShiftF1 = 84;  // Shift+F1-F10 are 84-93
inline constexpr int kCtrlF1 = 94;   // Ctrl+F1-F10 are 94-103
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;

// Scan codes of the letter rows from the left, and of the digit row with Alt (1 to 9, then 0).
inline constexpr char kTopRow[] = "QWERTYUIOP";  // 0x10-0x19
inline constexpr char kHomeRow[] = "ASDFGHJKL";  // 0x1E-0x26
inline constexpr char kBottomRow[] = "ZXCVBNM";  // 0x2C-0x32
inline constexpr int kAltDigitOne = 0x78;        // Alt+1-Alt+9 are 0x78-0x80, Alt+0 0x81
inline constexpr int kAltEsc = 0x01;
inline constexpr int kAltBackspace = 0x0E;
inline constexpr int kAltEnter = 0x1C;
inline constexpr int kAltTab = 0xA5;

// Ctrl and Alt with the editing keys and the keypad's 5, from Home (71) to Delete (83); 0 where
// the scan code is not such a key (the keypad's minus and plus) or the PC has no code for it.
inline constexpr int kCtrlEditing[] = {119, 141, 132, 0, 115, 143, 116, 0, 117, 145, 118, 146, 147};
inline constexpr int kAltEditing[] = {151, 152, 153, 0, 155, 0, 157, 0, 159, 160, 161, 162, 163};
static_assert(sizeof kCtrlEditing / sizeof kCtrlEditing[0] == kDelete - kHome + 1);
static_assert(sizeof kAltEditing / sizeof kAltEditing[0] == kDelete - kHome + 1);

}  // namespace pc_scan

// The scan code that Alt with the key of the character gives on a PC keyboard (a letter in
// either case, a digit, Backspace 8, Tab 9, Enter 13, Esc 27), or -1 when the PC has no Alt key
// for it.
constexpr int alt_scan_code(int ch) {
    if (ch == 27) return pc_scan::kAltEsc;
    if (ch == '\b') return pc_scan::kAltBackspace;
    if (ch == '\t') return pc_scan::kAltTab;
    if (ch == '\r') return pc_scan::kAltEnter;
    ch = cp437::ascii_upper(ch);
    if (ch >= '1' && ch <= '9') return pc_scan::kAltDigitOne + ch - '1';
    if (ch == '0') return pc_scan::kAltDigitOne + 9;
    const struct {
        const char* keys;
        int first;
    } rows[] = {{pc_scan::kTopRow, 0x10}, {pc_scan::kHomeRow, 0x1E}, {pc_scan::kBottomRow, 0x2C}};
    for (const auto& row : rows)
        for (int i = 0; row.keys[i] != '\0'; ++i)
            if (row.keys[i] == ch) return row.first + i;
    return -1;
}

// Modifier keys held with a key.
inline constexpr int kHeldShift = 1;
inline constexpr int kHeldCtrl = 2;
inline constexpr int kHeldAlt = 4;

// The PC code of a key pressed with modifiers, from the key's own code (a character, or
// kExtendedKey + scan code). Alt ranks before Ctrl and Ctrl before Shift, as on the PC; Shift and
// Ctrl with a character give the character that the face has already made of them. -1 when the PC
// keyboard has no code for the combination.
constexpr int pc_key_with_modifiers(int code, int held) {
    using namespace pc_scan;
    if (code < 0 || held == 0) return code;
    if (code < kExtendedKey) {
        if (held & kHeldAlt) return alt_scan_code(code) < 0 ? -1 : kExtendedKey + alt_scan_code(code);
        if (code == '\t' && held == kHeldShift) return kExtendedKey + kShiftTab;
        return code;
    }
    const int scan = code - kExtendedKey;
    const int rank = (held & kHeldAlt) ? 3 : (held & kHeldCtrl) ? 2 : 1;  // 1 Shift, 2 Ctrl, 3 Alt
    if (scan >= kF1 && scan <= kF10) {
        constexpr int kFirst[4] = {kF1, kShiftF1, kCtrlF1, kCtrlF1 + 10};  // Alt+F1-F10 are 104-113
        return kExtendedKey + kFirst[rank] + scan - kF1;
    }
    if (scan == kF11 || scan == kF12) return kExtendedKey + scan + 2 * rank;  // Shift 135, Ctrl 137, Alt 139
    if (scan >= kHome && scan <= kDelete && kCtrlEditing[scan - kHome] != 0) {
        if (rank == 1) return code;
        int modified = (rank == 3 ? kAltEditing : kCtrlEditing)[scan - kHome];
        return modified != 0 ? kExtendedKey + modified : -1;
    }
    if (scan == kShiftTab) return rank == 3 ? kExtendedKey + kAltTab : code;
    return -1;
}
