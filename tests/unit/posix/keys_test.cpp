// Keys as the PC delivers them: the terminal's key table, Esc and Alt, typed Unicode characters
// mapped back to CP437, and the key tokens of test scripts.

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/posix/terminal_keys.h"
#include "platform/script_backend.h"

namespace {

// Keys without a character are kExtendedKey plus the scan code, which keeps them apart from
// characters such as 8 and 13. F1 to F10 are 58 + n. Curses numbers keys with modifiers on in
// blocks of 12: F13 is Shift+F1 (84), F25 Ctrl+F1 (94), F37 Ctrl+Shift+F1 (again 94) and F49
// Alt+F1 (104). Keys with no PC counterpart give -1.
TEST(KeyTable, TerminalKeysGiveThePcScanCodes) {
    const struct {
        int curses_key;
        int pc;
    } cases[] = {
        {KEY_F(1), kExtendedKey + 59}, {KEY_F(10), kExtendedKey + 68}, {KEY_HOME, kExtendedKey + 71},
        {KEY_UP, kExtendedKey + 72},   {KEY_PPAGE, kExtendedKey + 73}, {KEY_LEFT, kExtendedKey + 75},
        {KEY_RIGHT, kExtendedKey + 77}, {KEY_END, kExtendedKey + 79},  {KEY_DOWN, kExtendedKey + 80},
        {KEY_NPAGE, kExtendedKey + 81}, {KEY_IC, kExtendedKey + 82},   {KEY_DC, kExtendedKey + 83},
        {KEY_BTAB, kExtendedKey + 15}, {KEY_BACKSPACE, 8},             {KEY_ENTER, 13},
        {KEY_F(13), kExtendedKey + 84}, {KEY_MOUSE, -1},
        // Shift with an editing key is the key; F13 and up are F1-F12 with modifiers.
        {KEY_SLEFT, kExtendedKey + 75}, {KEY_SNEXT, kExtendedKey + 81}, {KEY_SDC, kExtendedKey + 83},
        {KEY_F(22), kExtendedKey + 93}, {KEY_F(24), kExtendedKey + 136}, {KEY_F(25), kExtendedKey + 94},
        {KEY_F(36), kExtendedKey + 138}, {KEY_F(37), kExtendedKey + 94}, {KEY_F(49), kExtendedKey + 104},
        {KEY_F(58), kExtendedKey + 113}, {KEY_F(60), kExtendedKey + 140}, {KEY_F(61), kExtendedKey + 104},
        {KEY_F(64), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(pc_key_for_curses(c.curses_key), c.pc) << c.curses_key;
}

// Letter codes follow the place on the keyboard, not the alphabet, and ignore case: Q is 0x10 and
// P, nine keys on, 0x19. Digits run from '1' at 0x78 to '9' at 0x80, with '0' after them at 0x81.
// The result is the bare scan code without kExtendedKey, and -1 where Alt gives no key.
TEST(KeyTable, AltKeysGiveThePcScanCodes) {
    const struct {
        int ch;
        int scan;
    } cases[] = {
        {'Q', 0x10}, {'q', 0x10}, {'P', 0x19}, {'A', 0x1E}, {'j', 0x24}, {'L', 0x26}, {'Z', 0x2C},
        {'x', 0x2D}, {'M', 0x32}, {'1', 0x78}, {'9', 0x80}, {'0', 0x81}, {'\r', 0x1C}, {'\b', 0x0E},
        {'\t', 0xA5}, {27, 0x01}, {',', -1},  {' ', -1},  {0x84, -1},  {'@', -1},   {'[', -1},
    };
    for (const auto& c : cases) EXPECT_EQ(alt_scan_code(c.ch), c.scan) << c.ch;
}

// What follows an Esc as the terminal sent it (characters or curses keys), and what it means.
struct EscapeCase {
    const char* what;
    // The Esc itself is not in the list; an empty list is an Esc with nothing behind it.
    std::vector<RawKey> following;
    // -1 when the input means no key; in the cases below that goes together with a beep.
    int pc_code;
    bool beep;
    std::vector<int> leftover;  // the raw values kept to be read again
    // Keys that were never asked for. They differ from leftover, whose keys were taken from the
    // input and must be handed back.
    size_t reads_left;
};

std::vector<RawKey> chars(const char* s) {
    std::vector<RawKey> keys;
    // The cast keeps bytes from 0x80 up positive. The flag false marks a character as opposed to a
    // curses key.
    for (; *s; ++s) keys.push_back({false, static_cast<unsigned char>(*s)});
    return keys;
}

constexpr int ext(int scan) { return kExtendedKey + scan; }

TEST(EscapeKeys, EscFollowedAtOnceByAKey) {
    // The flag is needed because curses key codes and Unicode characters overlap above 255: the
    // value of KEY_UP is also that of a letter.
    const RawKey kPgDn{true, KEY_NPAGE}, kBackspace{true, KEY_BACKSPACE}, kUp{true, KEY_UP};
    // In "[1;3A" the final letter names the key and the second number is 1 plus the modifier bits:
    // Shift 1, Alt 2, Ctrl 4, Meta 8. So 3 is Alt and gives 152 for Up, 5 is Ctrl and gives 141,
    // and 4 is Shift with Alt, which counts as Alt. For "[1;5Yx" the letter Y ends the sequence,
    // so x stays unread and arrives as a key of its own.
    const EscapeCase cases[] = {
        {"lone Esc", {}, 27, false, {}, 0},
        {"Alt+X", chars("x"), ext(0x2D), false, {}, 0},
        {"Alt+Shift+J", chars("J"), ext(0x24), false, {}, 0},
        {"Alt+1", chars("1"), ext(0x78), false, {}, 0},
        {"Alt+Backspace as DEL", chars("\x7f"), ext(0x0E), false, {}, 0},
        {"Alt+Backspace as the curses key (kbs=^?)", {kBackspace}, ext(0x0E), false, {}, 0},
        {"Alt+Backspace as BS", chars("\b"), ext(0x0E), false, {}, 0},
        {"Alt+Tab", chars("\t"), ext(0xA5), false, {}, 0},
        {"Alt+Enter", chars("\r"), ext(0x1C), false, {}, 0},
        {"Alt+PgDn as Esc and the curses key", {kPgDn}, ext(161), false, {}, 0},
        {"Alt+comma beeps", chars(","), -1, true, {}, 0},
        {"Alt+a-umlaut beeps", {{false, U'ä'}}, -1, true, {}, 0},
        {"Alt+[ alone", chars("["), -1, true, {}, 0},
        {"Alt+Shift+O alone", chars("O"), ext(0x18), false, {}, 0},
        {"Esc then Ctrl+K", {{false, 11}}, 27, false, {11}, 0},
        {"Esc then the terminal's resize", {{true, KEY_RESIZE}}, 27, false, {KEY_RESIZE}, 0},
        // Esc twice: Alt with the key of a sequence behind, else two keys of their own.
        {"Esc Esc", chars("\033"), 27, false, {27}, 0},
        {"Esc Esc Ctrl+K", chars("\033\v"), 27, false, {27, 11}, 0},
        {"Esc and Alt+x", chars("\033x"), 27, false, {27, 'x'}, 0},
        {"Alt+Up as Esc and the curses key's sequence", {{false, 27}, kUp}, ext(152), false, {}, 0},
        {"Alt+keypad plus as Esc and its sequence", chars("\033Ok"), -1, true, {}, 0},
        {"Alt+Right as Esc and an unknown sequence", chars("\033[C"), ext(157), false, {}, 0},
        // Keys held with modifiers, as xterm, tmux and screen send them.
        {"Alt+Up", chars("[1;3A"), ext(152), false, {}, 0},
        {"Alt+Down", chars("[1;3B"), ext(160), false, {}, 0},
        {"Alt+Left", chars("[1;3D"), ext(155), false, {}, 0},
        {"Alt+Home", chars("[1;3H"), ext(151), false, {}, 0},
        {"Alt+End", chars("[1;3F"), ext(159), false, {}, 0},
        {"Alt+PgUp", chars("[5;3~"), ext(153), false, {}, 0},
        {"Alt+Insert", chars("[2;3~"), ext(162), false, {}, 0},
        {"Alt+Delete", chars("[3;3~"), ext(163), false, {}, 0},
        {"Alt+F1", chars("[1;3P"), ext(104), false, {}, 0},
        {"Alt+F4 as SS3", chars("O3S"), ext(107), false, {}, 0},
        {"Alt+F5", chars("[15;3~"), ext(108), false, {}, 0},
        {"Alt+F10", chars("[21;3~"), ext(113), false, {}, 0},
        {"Alt+F12", chars("[24;3~"), ext(140), false, {}, 0},
        {"Alt+Shift+F1 is Alt+F1", chars("[1;4P"), ext(104), false, {}, 0},
        {"Meta+F1 counts as Alt", chars("[1;9P"), ext(104), false, {}, 0},
        {"Ctrl+F1", chars("[1;5P"), ext(94), false, {}, 0},
        {"Shift+F5", chars("[15;2~"), ext(88), false, {}, 0},
        {"Ctrl+Up", chars("[1;5A"), ext(141), false, {}, 0},
        {"Shift+Up is Up", chars("[1;2A"), ext(72), false, {}, 0},
        {"Ctrl+PgDn", chars("[6;5~"), ext(118), false, {}, 0},
        {"Ctrl+Alt+keypad 5 beeps", chars("[1;7E"), -1, true, {}, 0},
        {"Shift+Tab", chars("[Z"), ext(15), false, {}, 0},
        {"Linux console F3", chars("[[C"), ext(61), false, {}, 0},
        {"Home as \\e[7~", chars("[7~"), ext(71), false, {}, 0},
        // The keypad in application mode.
        {"keypad +", chars("Ok"), '+', false, {}, 0},
        {"keypad -", chars("Om"), '-', false, {}, 0},
        {"keypad *", chars("Oj"), '*', false, {}, 0},
        {"keypad /", chars("Oo"), '/', false, {}, 0},
        {"keypad 0", chars("Op"), '0', false, {}, 0},
        {"keypad 9", chars("Oy"), '9', false, {}, 0},
        {"keypad Enter", chars("OM"), 13, false, {}, 0},
        {"keypad comma", chars("Ol"), ',', false, {}, 0},
        // Sequences of no key are read to their end, beep and leave what follows.
        {"unknown CSI key", chars("[1;5Yx"), -1, true, {}, 1},
        {"CSI of a number no key has", chars("[99~x"), -1, true, {}, 1},
        {"CSI with private parameters", chars("[?1;2cx"), -1, true, {}, 1},
        {"modifier out of range", chars("[1;77A"), -1, true, {}, 0},
        {"unknown SS3 key", chars("Ozy"), -1, true, {}, 1},
        {"cut CSI", chars("[2"), -1, true, {}, 0},
        {"over-long CSI stops after 17 bytes", chars("[11111111111111111111111111x"), -1, true, {}, 10},
    };
    for (const EscapeCase& c : cases) {
        size_t next = 0;
        // Plays the terminal: true with the next key, or false when nothing more has come. A false
        // at the first call is what makes a lone Esc.
        EscapeMeaning m = decode_escape([&](RawKey& key) {
            if (next >= c.following.size()) return false;
            key = c.following[next++];
            return true;
        });
        EXPECT_EQ(m.pc_code, c.pc_code) << c.what;
        EXPECT_EQ(m.beep, c.beep) << c.what;
        std::vector<int> leftover;
        // Only the first leftover_count entries of the array are meaningful. Their order matters
        // too, as they are to be read again in the order typed.
        for (int i = 0; i < m.leftover_count; ++i) leftover.push_back(m.leftover[i].value);
        EXPECT_EQ(leftover, c.leftover) << c.what;
        // Catches a decoder that reads past the end of a sequence and swallows the next key, even
        // if the key it returns is right.
        EXPECT_EQ(c.following.size() - next, c.reads_left) << c.what;
    }
}

// The mapping is not one to one: ß and β share code 0xE1. Codes below 0x20 and 0x7F have pictures
// in the PC character set, so ☺ is 0x01 and ⌂ is 0x7F. Characters outside the code page give -1.
TEST(KeyTable, TypedCharactersMapBackToCp437) {
    const struct {
        char32_t typed;
        int code;
    } cases[] = {
        {U'ä', 0x84}, {U'ö', 0x94}, {U'å', 0x86}, {U'Ä', 0x8E}, {U'Ö', 0x99}, {U'Å', 0x8F},
        {U'é', 0x82}, {U'ß', 0xE1}, {U'β', 0xE1}, {U'│', 0xB3}, {U'☺', 0x01}, {U'⌂', 0x7F},
        {U'a', 'a'},  {U'€', -1},   {U'ł', -1},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437::from_unicode(c.typed), c.code) << static_cast<int>(c.typed);
}

TEST(KeyTable, DisplayTableRoundTrips) {
    // Code 0 is shown as a space like 0x20, so a space has two possible codes and both are left
    // out. The other 254 must come back as themselves, which also proves that no two of them share
    // a character.
    for (int b = 1; b < 256; ++b) {
        if (b != 0x20) {
            EXPECT_EQ(cp437::from_unicode(cp437::kToUnicode[b]), b) << b;
        }
    }
    EXPECT_EQ(cp437::kToUnicode[0], U' ');
    EXPECT_EQ(cp437::kToUnicode[0x84], U'ä');
}

TEST(ScriptKeys, TokensGiveKeyCodes) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parse_script_keys("1 Enter \"ä b\" C-k F10 # comment\n!dump menu !ahead Esc ext:28 code:255",
                                  events, error))
        << error;
    // Eleven events: the quoted text gives one for each character, with ä turned from UTF-8 into
    // 0x84; C-k is 11 because k is the eleventh letter; the comment gives none. !dump takes the
    // next word as its name and becomes an event with key -1. !ahead is no event but marks the one
    // that follows.
    const int expected[] = {'1', 13, 0x84, ' ', 'b', 11, kExtendedKey + 68, -1, 27, kExtendedKey + 28, 255};
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(events.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].key, expected[i]) << i;
    EXPECT_EQ(events[7].dump, "menu");
    EXPECT_TRUE(events[8].ahead);
    // The mark covers a single event: Esc has it, the key after it does not.
    EXPECT_FALSE(events[9].ahead);
}

TEST(ScriptKeys, UnknownTokensAreErrors) {
    // In order: a misspelt key name, a quote never closed, a character CP437 lacks, a code above
    // 255, and a dump without its name.
    for (const char* bad : {"Entr", "\"open", "€", "code:300", "!dump"}) {
        std::vector<ScriptEvent> events;
        // Fresh for each token, so that a message left from the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parse_script_keys(bad, events, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
