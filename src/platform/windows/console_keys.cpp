// The console's key events carry the PC scan code (wVirtualScanCode) and the typed character
// (uChar): a character is delivered as its CP437 code, a key without one as 0 and its scan code,
// with the PC's codes (pc_keys.h) for Shift, Ctrl and Alt on the function and editing keys, Alt
// with a letter, a digit, Backspace, Tab, Enter or Esc, and Shift+Tab.

#include "platform/windows/console_keys.h"

#include "codec/cp437.h"
#include "platform/pc_keys.h"

namespace {

constexpr int ext(int scan) { return kExtendedKey + scan; }

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool is_modifier(WORD vk) {
    switch (vk) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        case VK_LWIN: case VK_RWIN: case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL:
        case VK_LMENU: case VK_RMENU:
            return true;
        default:
            return false;
    }
}

// The modifiers held, as pc_key_with_modifiers takes them.
int held_modifiers(DWORD state) {
    return ((state & kAlt) ? kHeldAlt : 0) | ((state & kCtrl) ? kHeldCtrl : 0) | ((state & SHIFT_PRESSED) ? kHeldShift : 0);
}

// F1-F10 and F11, F12 alone and with Shift, Ctrl and Alt.
int function_key(int scan, DWORD state) {
    int key = scan == 0x57 ? pc_scan::kF11 : scan == 0x58 ? pc_scan::kF12 : scan;
    return pc_key_with_modifiers(ext(key), held_modifiers(state));
}

// The editing keys and the keypad's 5 (scan codes 71-83 but the keypad's minus and plus).
bool is_navigation(int scan) { return scan >= 71 && scan <= 83 && scan != 74 && scan != 78; }

// The character of Esc, Enter, Backspace and Tab where the event leaves uChar empty (wine's
// console in a terminal does so for Esc).
char16_t control_character(WORD vk) {
    switch (vk) {
        case VK_ESCAPE: return 27;
        case VK_RETURN: return 13;
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        default: return 0;
    }
}

int character(char16_t ch) {
    if (ch < 0x80) return ch;
    if (ch >= 0xD800 && ch < 0xE000) return kKeyWithoutCode;
    int code = cp437::from_unicode(ch);
    return code < 0 ? kKeyWithoutCode : code;
}

}  // namespace

int pc_key_for_console_event(const KEY_EVENT_RECORD& key) {
    const WORD vk = key.wVirtualKeyCode;
    const int scan = key.wVirtualScanCode;
    const DWORD state = key.dwControlKeyState;
    char16_t ch = static_cast<char16_t>(key.uChar.UnicodeChar);
    // A character composed with Alt and the keypad digits arrives with the release of Alt.
    if (!key.bKeyDown) return vk == VK_MENU && ch != 0 ? character(ch) : -1;
    if (is_modifier(vk) || vk == VK_CANCEL) return -1;  // Ctrl+Break comes as a control event
    const bool alt = (state & kAlt) && !(state & kCtrl);
    const bool enhanced = (state & ENHANCED_KEY) != 0;
    if ((scan >= 59 && scan <= 68) || scan == 0x57 || scan == 0x58) return function_key(scan, state);
    if (vk == VK_TAB && (state & SHIFT_PRESSED) && !(state & (kAlt | kCtrl))) return ext(pc_scan::kShiftTab);
    if (alt) {
        // Alt with the keypad digits composes a character: nothing until Alt is released.
        if (!enhanced && is_navigation(scan)) return -1;
        if (is_navigation(scan)) return pc_key_with_modifiers(ext(scan), kHeldAlt);
        // The PC's code of Alt with the key's character, as the terminal program gives it; a
        // character that the PC has no Alt key for beeps.
        bool letter_or_digit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
        int plain = ch != 0 ? ch : letter_or_digit ? vk : control_character(vk);
        if (plain != 0) {
            int code = pc_key_with_modifiers(plain, kHeldAlt);
            return code >= 0 ? code : kKeyWithoutCode;
        }
    }
    // AltGr (Ctrl+Alt) and plain keys that type a character deliver it.
    if (ch == 0) ch = control_character(vk);
    if (ch != 0) return character(ch);
    if (!is_navigation(scan)) return -1;
    return pc_key_with_modifiers(ext(scan), (state & kCtrl) ? kHeldCtrl : 0);
}
