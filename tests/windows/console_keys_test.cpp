// The Windows console's key events as the PC's key codes: one line per event.

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/windows/console_keys.h"

namespace {

// The argument is the second byte of a PC extended key code, which is not always the key's scan
// code. Plain F1 has scan code 0x3B and expects ext(59), the same number, but Shift+F1 sends that
// same 0x3B and expects ext(84), and Alt+F1 expects ext(104).
constexpr int ext(int scan) { return kExtendedKey + scan; }

// Builds one console event by hand, so that the table needs no real console or keyboard. The
// defaults give a press with no modifier or lock flags; a release has to pass the state as well,
// since down comes last. Zero for vk and scan stands for a character that arrives without a key
// behind it.
KEY_EVENT_RECORD key(WORD vk, WORD scan, wchar_t ch, DWORD state = 0, BOOL down = TRUE) {
    KEY_EVENT_RECORD k {};
    k.bKeyDown = down;
    k.wRepeatCount = 1;
    k.wVirtualKeyCode = vk;
    k.wVirtualScanCode = scan;
    // uChar is a union; the wide member is the one to fill, as a character such as U+20AC does not
    // fit in the narrow one.
    k.uChar.UnicodeChar = ch;
    // Modifiers, NumLock and ENHANCED_KEY share this one word, so rows combine them with |. AltGr
    // is right Alt together with left Ctrl, and there the typed character counts: '@' rather than
    // an Alt code.
    k.dwControlKeyState = state;
    return k;
}

TEST(ConsoleKeys, EventsToPcCodes) {
    const struct {
        const char* label;
        KEY_EVENT_RECORD event;
        // Four kinds of result: a character or control code as it is, an ext() code,
        // kKeyWithoutCode for a key press the PC has no code for, and -1 for an event that
        // delivers nothing. A release normally gives -1, but Alt's release carrying a composed
        // character gives that character in CP437: U+00E4 becomes 0x84.
        int code;
    } cases[] = {
        {"letter", key('A', 0x1E, L'a'), 'a'},
        {"capital", key('A', 0x1E, L'A', SHIFT_PRESSED), 'A'},
        {"a umlaut", key(0xDE, 0x28, L'\u00e4'), 0x84},
        {"o umlaut typed in a terminal (no key code)", key(0, 0, L'\u00f6'), 0x94},
        {"a ring", key(0xDD, 0x1A, L'\u00e5'), 0x86},
        {"euro: no CP437 code", key(0, 0, L'\u20ac'), kKeyWithoutCode},
        {"Enter", key(VK_RETURN, 0x1C, L'\r'), 13},
        {"keypad Enter", key(VK_RETURN, 0x1C, L'\r', ENHANCED_KEY), 13},
        {"Esc", key(VK_ESCAPE, 0x01, 27), 27},
        {"Esc without a character (wine)", key(VK_ESCAPE, 0x01, 0), 27},
        {"Backspace", key(VK_BACK, 0x0E, 8), 8},
        {"Tab", key(VK_TAB, 0x0F, 9), 9},
        {"Shift+Tab", key(VK_TAB, 0x0F, 9, SHIFT_PRESSED), ext(15)},
        {"Ctrl+C", key('C', 0x2E, 3, LEFT_CTRL_PRESSED), 3},
        {"Ctrl+K", key('K', 0x25, 11, RIGHT_CTRL_PRESSED), 11},
        {"F1", key(VK_F1, 0x3B, 0), ext(59)},
        {"F10", key(VK_F10, 0x44, 0), ext(68)},
        {"Shift+F1", key(VK_F1, 0x3B, 0, SHIFT_PRESSED), ext(84)},
        {"Ctrl+F10", key(VK_F10, 0x44, 0, LEFT_CTRL_PRESSED), ext(103)},
        {"Alt+F1", key(VK_F1, 0x3B, 0, LEFT_ALT_PRESSED), ext(104)},
        {"F11", key(VK_F11, 0x57, 0), ext(133)},
        {"Shift+F12", key(VK_F12, 0x58, 0, SHIFT_PRESSED), ext(136)},
        {"Alt+F12", key(VK_F12, 0x58, 0, LEFT_ALT_PRESSED), ext(140)},
        {"PgDn", key(VK_NEXT, 0x51, 0, ENHANCED_KEY), ext(81)},
        {"PgUp on the keypad", key(VK_PRIOR, 0x49, 0), ext(73)},
        {"Home", key(VK_HOME, 0x47, 0, ENHANCED_KEY), ext(71)},
        {"End", key(VK_END, 0x4F, 0, ENHANCED_KEY), ext(79)},
        {"Up", key(VK_UP, 0x48, 0, ENHANCED_KEY), ext(72)},
        {"Delete", key(VK_DELETE, 0x53, 0, ENHANCED_KEY), ext(83)},
        {"keypad 5 without NumLock", key(VK_CLEAR, 0x4C, 0), ext(76)},
        {"keypad 8 with NumLock", key(VK_NUMPAD8, 0x48, L'8', NUMLOCK_ON), '8'},
        {"Ctrl+PgUp", key(VK_PRIOR, 0x49, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY), ext(132)},
        {"Ctrl+Home", key(VK_HOME, 0x47, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY), ext(119)},
        {"Alt+A", key('A', 0x1E, L'a', LEFT_ALT_PRESSED), ext(30)},
        {"Alt+X", key('X', 0x2D, L'x', LEFT_ALT_PRESSED), ext(45)},
        {"Alt+1", key('1', 0x02, L'1', LEFT_ALT_PRESSED), ext(120)},
        {"Alt+0", key('0', 0x0B, L'0', LEFT_ALT_PRESSED), ext(129)},
        {"Alt+Enter", key(VK_RETURN, 0x1C, L'\r', LEFT_ALT_PRESSED), ext(0x1C)},
        {"Alt+Backspace", key(VK_BACK, 0x0E, 8, LEFT_ALT_PRESSED), ext(0x0E)},
        {"Alt+M without a character", key('M', 0x32, 0, LEFT_ALT_PRESSED), ext(0x32)},
        {"Alt+Tab", key(VK_TAB, 0x0F, 9, LEFT_ALT_PRESSED), ext(0xA5)},
        {"Alt+Esc", key(VK_ESCAPE, 0x01, 27, LEFT_ALT_PRESSED), ext(0x01)},
        {"Alt+Esc without a character", key(VK_ESCAPE, 0x01, 0, LEFT_ALT_PRESSED), ext(0x01)},
        {"Alt+Up", key(VK_UP, 0x48, 0, LEFT_ALT_PRESSED | ENHANCED_KEY), ext(152)},
        {"Alt+PgDn", key(VK_NEXT, 0x51, 0, LEFT_ALT_PRESSED | ENHANCED_KEY), ext(161)},
        {"Alt+Delete", key(VK_DELETE, 0x53, 0, LEFT_ALT_PRESSED | ENHANCED_KEY), ext(163)},
        {"Alt+F5", key(VK_F5, 0x3F, 0, LEFT_ALT_PRESSED), ext(108)},
        {"Alt+comma beeps", key(VK_OEM_COMMA, 0x33, L',', LEFT_ALT_PRESSED), kKeyWithoutCode},
        {"Alt+keypad minus beeps", key(VK_SUBTRACT, 0x4A, L'-', LEFT_ALT_PRESSED), kKeyWithoutCode},
        {"AltGr+2 types @", key('2', 0x03, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), '@'},
        {"Alt with a keypad digit composes", key(VK_NUMPAD1, 0x4F, 0, LEFT_ALT_PRESSED), -1},
        {"the composed character with Alt's release", key(VK_MENU, 0x38, L'\u00e4', 0, FALSE), 0x84},
        {"a release", key('A', 0x1E, L'a', 0, FALSE), -1},
        {"Shift alone", key(VK_SHIFT, 0x2A, 0, SHIFT_PRESSED), -1},
        {"Ctrl alone", key(VK_CONTROL, 0x1D, 0, LEFT_CTRL_PRESSED), -1},
        {"Ctrl+Break (a control event instead)", key(VK_CANCEL, 0x46, 3, LEFT_CTRL_PRESSED), -1},
        {"a key without any code", key(0, 0, 0), -1},
        {"Windows key", key(VK_LWIN, 0x5B, 0, ENHANCED_KEY), -1},
    };
    // EXPECT lets the remaining rows run after a mismatch. The label is needed to find the row,
    // because several rows expect the same code, such as 13 for both Enter keys.
    for (const auto& c : cases) EXPECT_EQ(pc_key_for_console_event(c.event), c.code) << c.label;
}

}  // namespace
