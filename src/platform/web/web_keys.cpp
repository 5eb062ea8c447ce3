// The browser's keys translated to the PC's: named keys by table with the PC's codes for Shift,
// Ctrl and Alt, Alt and Ctrl with a letter or digit by the physical key (`code`, whatever the
// keyboard layout types), and typed characters through the reverse CP437 table.

#include "platform/web/web_keys.h"

#include "codec/cp437.h"
#include "platform/pc_keys.h"

namespace {

struct NamedKey {
    const char* key;
    int code;  // the PC code without modifiers
};

const NamedKey kNamedKeys[] = {
    {"Enter", 13},
    {"Escape", 27},
    {"Backspace", 8},
    {"Tab", 9},
    {"Home", kExtendedKey + pc_scan::kHome},
    {"ArrowUp", kExtendedKey + pc_scan::kUp},
    {"PageUp", kExtendedKey + pc_scan::kPgUp},
    {"ArrowLeft", kExtendedKey + pc_scan::kLeft},
    {"Clear", kExtendedKey + pc_scan::kCentre},
    {"ArrowRight", kExtendedKey + pc_scan::kRight},
    {"End", kExtendedKey + pc_scan::kEnd},
    {"ArrowDown", kExtendedKey + pc_scan::kDown},
    {"PageDown", kExtendedKey + pc_scan::kPgDn},
    {"Insert", kExtendedKey + pc_scan::kInsert},
    {"Delete", kExtendedKey + pc_scan::kDelete},
    {"F11", kExtendedKey + pc_scan::kF11},
    {"F12", kExtendedKey + pc_scan::kF12},
};

// 1-10 for "F1".."F10", else 0.
int function_key_number(const std::string& key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int n = 0;
    for (size_t i = 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        n = n * 10 + (key[i] - '0');
    }
    return n >= 1 && n <= 10 ? n : 0;
}

// The PC code of a named key without modifiers, or -1.
int named_key(const std::string& key) {
    if (int f = function_key_number(key)) return kExtendedKey + pc_scan::kF1 + f - 1;
    for (const NamedKey& k : kNamedKeys)
        if (key == k.key) return k.code;
    return -1;
}

// The letter or digit of a physical key ("KeyA" 'A', "Digit1" '1'), or 0.
char letter_or_digit(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') return code[5];
    return 0;
}

// The CP437 code of a key that types one character, kWebKeyBeep when CP437 has none, or
// kWebKeyIgnored when the key types no single character ("Shift", "Dead", "Unidentified").
int typed_character(const std::string& key) {
    size_t i = 0;
    char32_t cp = cp437::decode_utf8(key.data(), key.size(), i);
    if (key.empty() || i != key.size() || cp == 0xFFFFFFFF) return kWebKeyIgnored;
    if (cp < 0x20 || cp == 0x7F) return kWebKeyIgnored;
    int code = cp437::from_unicode(cp);
    return code < 0 ? kWebKeyBeep : code;
}

}  // namespace

int pc_key_for_web_event(const std::string& code, const std::string& key, int modifiers) {
    const bool shift = modifiers & kWebShift, ctrl = modifiers & kWebCtrl, alt = modifiers & kWebAlt;
    const int held = (shift ? kHeldShift : 0) | (ctrl ? kHeldCtrl : 0) | (alt ? kHeldAlt : 0);
    const int named = named_key(key);
    if (alt && !ctrl) {
        // Alt by the physical key of a letter or digit, else with the key itself; as on the
        // terminal, Alt with a key that the PC has no Alt code for beeps.
        char c = letter_or_digit(code);
        int plain = c ? c : named >= 0 ? named : typed_character(key);
        if (plain == kWebKeyIgnored) return kWebKeyIgnored;
        int pc = plain < 0 ? -1 : pc_key_with_modifiers(plain, held);
        return pc >= 0 ? pc : kWebKeyBeep;
    }
    // Named keys with Shift and Ctrl, as the PC numbers them; Shift and Ctrl with Enter, Esc and
    // Backspace are those keys.
    if (named >= 0) return named >= kExtendedKey || named == '\t' ? pc_key_with_modifiers(named, held) : named;
    if (ctrl && !alt) {
        char c = letter_or_digit(code);
        return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : kWebKeyIgnored;
    }
    // AltGr arrives as Ctrl+Alt and types a character of its own ("@", "€").
    return typed_character(key);
}
