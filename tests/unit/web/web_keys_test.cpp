// The browser's key events as the PC delivers them: named keys, function keys with Shift and
// Ctrl, Shift+Tab, Alt and Ctrl with a letter or digit by the physical key, typed characters
// through CP437, and the keys that mean nothing.

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/web/web_keys.h"

namespace {

constexpr int kExt = kExtendedKey;

TEST(WebKeys, KeyboardEventsGiveThePcCodes) {
    const struct {
        const char* code;
        const char* key;
        int modifiers;
        int pc;
    } cases[] = {
        {"Enter", "Enter", 0, 13},
        {"NumpadEnter", "Enter", 0, 13},
        {"Escape", "Escape", 0, 27},
        {"Backspace", "Backspace", 0, 8},
        {"Tab", "Tab", 0, 9},
        {"Tab", "Tab", kWebShift, kExt + 15},
        {"F1", "F1", 0, kExt + 59},
        {"F10", "F10", 0, kExt + 68},
        {"F1", "F1", kWebShift, kExt + 84},
        {"F10", "F10", kWebCtrl, kExt + 103},
        {"F11", "F11", 0, kExt + 133},
        {"Home", "Home", 0, kExt + 71},
        {"ArrowUp", "ArrowUp", 0, kExt + 72},
        {"PageUp", "PageUp", 0, kExt + 73},
        {"ArrowLeft", "ArrowLeft", 0, kExt + 75},
        {"ArrowRight", "ArrowRight", 0, kExt + 77},
        {"End", "End", 0, kExt + 79},
        {"ArrowDown", "ArrowDown", 0, kExt + 80},
        {"PageDown", "PageDown", 0, kExt + 81},
        {"Insert", "Insert", 0, kExt + 82},
        {"Delete", "Delete", 0, kExt + 83},
        // Alt by the physical key, whatever the layout types there.
        {"KeyQ", "q", kWebAlt, kExt + 0x10},
        {"KeyX", "≈", kWebAlt, kExt + 0x2D},
        {"Digit1", "1", kWebAlt, kExt + 0x78},
        {"Digit0", "0", kWebAlt, kExt + 0x81},
        {"Comma", ",", kWebAlt, kWebKeyBeep},
        // Alt with the other keys a PC has an Alt code for; with the rest it beeps.
        {"Backspace", "Backspace", kWebAlt, kExt + 0x0E},
        {"Tab", "Tab", kWebAlt, kExt + 0xA5},
        {"Enter", "Enter", kWebAlt, kExt + 0x1C},
        {"Escape", "Escape", kWebAlt, kExt + 0x01},
        {"ArrowLeft", "ArrowLeft", kWebAlt, kExt + 155},
        {"ArrowUp", "ArrowUp", kWebAlt, kExt + 152},
        {"PageDown", "PageDown", kWebAlt, kExt + 161},
        {"Delete", "Delete", kWebAlt, kExt + 163},
        {"F1", "F1", kWebAlt, kExt + 104},
        {"F10", "F10", kWebAlt | kWebShift, kExt + 113},
        {"Clear", "Clear", kWebAlt, kWebKeyBeep},
        // Ctrl and Shift with the editing keys.
        {"Home", "Home", kWebCtrl, kExt + 119},
        {"PageUp", "PageUp", kWebCtrl, kExt + 132},
        {"End", "End", kWebShift, kExt + 79},
        {"Enter", "Enter", kWebCtrl, 13},
        {"KeyK", "k", kWebCtrl, 11},
        {"KeyA", "A", kWebCtrl | kWebShift, 1},
        {"Digit5", "5", kWebCtrl, kWebKeyIgnored},
        // Typed characters, AltGr (Ctrl+Alt) included.
        {"KeyA", "a", 0, 'a'},
        {"KeyK", "K", kWebShift, 'K'},
        {"Equal", "+", kWebShift, '+'},
        {"Slash", "?", kWebShift, '?'},
        {"Quote", "ä", 0, 0x84},
        {"Semicolon", "Ö", kWebShift, 0x99},
        {"BracketLeft", "å", 0, 0x86},
        {"Digit2", "@", kWebCtrl | kWebAlt, '@'},
        {"", "ß", 0, 0xE1},
        {"", "€", 0, kWebKeyBeep},
        {"ShiftLeft", "Shift", kWebShift, kWebKeyIgnored},
        {"", "Dead", 0, kWebKeyIgnored},
        {"", "Unidentified", 0, kWebKeyIgnored},
        {"", "", 0, kWebKeyIgnored},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc_key_for_web_event(c.code, c.key, c.modifiers), c.pc) << c.code << " " << c.key << " " << c.modifiers;
}

}  // namespace
