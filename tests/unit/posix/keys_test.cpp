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
    };
    for (const auto& c : cases) EXPECT_EQ(pc_key_for_curses(c.curses_key), c.pc) << c.curses_key;
}

TEST(KeyTable, AltKeysGiveThePcScanCodes) {
    const struct {
        int ch;
        int scan;
    } cases[] = {
        {'Q', 0x10}, {'q', 0x10}, {'P', 0x19}, {'A', 0x1E}, {'j', 0x24}, {'L', 0x26}, {'Z', 0x2C},
        {'x', 0x2D}, {'M', 0x32}, {'1', 0x78}, {'9', 0x80}, {'0', 0x81}, {'\r', 0x1C}, {'\b', 0x0E},
        {'\t', 0xA5}, {',', -1},  {' ', -1},  {0x84, -1},  {'@', -1},   {'[', -1},
    };
    for (const auto& c : cases) EXPECT_EQ(alt_scan_code(c.ch), c.scan) << c.ch;
}

// What follows an Esc as the terminal sent it (characters or curses keys), and what it means.
struct EscapeCase {
    const char* what;
    std::vector<RawKey> following;
    int pc_code;
    bool beep;
    int leftover;  // the raw value kept for the next read, or -1
    size_t reads_left;
};

TEST(EscapeKeys, EscFollowedAtOnceByAKey) {
    const RawKey kPgDn{true, KEY_NPAGE};
    const EscapeCase cases[] = {
        {"lone Esc", {}, 27, false, -1, 0},
        {"Alt+X", {{false, 'x'}}, kExtendedKey + 0x2D, false, -1, 0},
        {"Alt+Shift+J", {{false, 'J'}}, kExtendedKey + 0x24, false, -1, 0},
        {"Alt+1", {{false, '1'}}, kExtendedKey + 0x78, false, -1, 0},
        {"Alt+Backspace", {{false, 0x7F}}, kExtendedKey + 0x0E, false, -1, 0},
        {"Alt+Enter", {{false, '\r'}}, kExtendedKey + 0x1C, false, -1, 0},
        {"Alt+comma beeps", {{false, ','}}, -1, true, -1, 0},
        {"Alt+a-umlaut beeps", {{false, U'ä'}}, -1, true, -1, 0},
        {"Alt+[ alone", {{false, '['}}, -1, true, -1, 0},
        {"Alt+Shift+O alone", {{false, 'O'}}, kExtendedKey + 0x18, false, -1, 0},
        {"Esc Esc", {{false, 27}}, 27, false, 27, 0},
        {"Esc then Ctrl+K", {{false, 11}}, 27, false, 11, 0},
        {"Esc then PgDn", {kPgDn}, 27, false, KEY_NPAGE, 0},
        {"unknown CSI key", {{false, '['}, {false, '1'}, {false, ';'}, {false, '5'}, {false, 'P'}, {false, 'x'}}, -1, false, -1, 1},
        {"unknown SS3 key", {{false, 'O'}, {false, 'x'}, {false, 'y'}}, -1, false, -1, 1},
        {"cut CSI", {{false, '['}, {false, '2'}}, -1, false, -1, 0},
    };
    for (const EscapeCase& c : cases) {
        size_t next = 0;
        EscapeMeaning m = decode_escape([&](RawKey& key) {
            if (next >= c.following.size()) return false;
            key = c.following[next++];
            return true;
        });
        EXPECT_EQ(m.pc_code, c.pc_code) << c.what;
        EXPECT_EQ(m.beep, c.beep) << c.what;
        EXPECT_EQ(m.has_leftover ? m.leftover.value : -1, c.leftover) << c.what;
        EXPECT_EQ(c.following.size() - next, c.reads_left) << c.what;
    }
}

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
    const int expected[] = {'1', 13, 0x84, ' ', 'b', 11, kExtendedKey + 68, -1, 27, kExtendedKey + 28, 255};
    ASSERT_EQ(events.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].key, expected[i]) << i;
    EXPECT_EQ(events[7].dump, "menu");
    EXPECT_TRUE(events[8].ahead);
    EXPECT_FALSE(events[9].ahead);
}

TEST(ScriptKeys, UnknownTokensAreErrors) {
    for (const char* bad : {"Entr", "\"open", "€", "code:300", "!dump"}) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parse_script_keys(bad, events, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
