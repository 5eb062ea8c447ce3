// The console dialogues: colours and the key-help line, centred text, the waits and holds,
// single-key questions and text entry.

#include <gtest/gtest.h>

#include "codec/cp437.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "state/program_state.h"
#include "test_support.h"
#include "text/console_texts.h"

namespace {

class ConsoleDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        program.language = 0;
        program.monochrome = 0;
        set_colors(kLightGrey, kBlack);
    }
};

TEST_F(ConsoleDialogs, KeyHelpWithTabLineShrinksTheMainArea) {
    start_with_keys("");
    show_key_help(kHelpNextPgDn);
    EXPECT_EQ(screen_row(24), std::string(22, ' ') + "TAB  Seuraava │ Shift-TAB  Edellinen"_cp);
    EXPECT_EQ(screen_row(25), std::string(13, ' ') + "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"_cp);
    EXPECT_EQ(con_get_window().bottom, 23);
    EXPECT_EQ(cell_attr(1, 25), 0x6F);  // white on brown, the whole row
    EXPECT_EQ(cell_attr(80, 24), 0x6F);
    EXPECT_EQ(con_get_attr(), 0x07);

    show_key_help(kHelpNextPgDn + kNoPrevious);
    EXPECT_EQ(screen_row(24), std::string(33, ' ') + "TAB  Seuraava");
    show_key_help(kHelpContinue);
    EXPECT_EQ(con_get_window().bottom, 24);
    // The row the TAB line had is back in the main area, blank in light grey on black.
    EXPECT_EQ(screen_row(24), "");
    EXPECT_EQ(cell_attr(1, 24), 0x07);
}

// A TAB line that goes away must leave the main area in light grey on black, in colour and BW
// (the blanking of the old row once restored the attribute behind the colour memory's back).
TEST_F(ConsoleDialogs, MainAreaIsLightGreyOnBlackAfterTheTabLineGoes) {
    for (int monochrome : {0, 1}) {
        program.monochrome = monochrome;
        start_with_keys("");
        show_key_help(kHelpNextPgDnPgUp);
        show_key_help(kHelpMenu);
        con_puts("x");
        EXPECT_EQ(cell_attr(1, 1), 0x07) << "BW " << monochrome;
        EXPECT_EQ(con_get_attr(), 0x07) << "BW " << monochrome;
        EXPECT_EQ(cell_attr(1, 24), 0x07) << "BW " << monochrome;
    }
    program.monochrome = 0;
}

// A cursor below the main area a key-help line leaves (row 25 of the whole screen, or row 24 when
// a TAB line comes) scrolls the lines above it up instead of being put on the last of them.
TEST_F(ConsoleDialogs, KeyHelpBelowTheCursorScrollsTheMainArea) {
    struct {
        KeyHelpLine code;
        int window_bottom, cursor_row, main_rows;
    } cases[] = {
        {kHelpNone, 25, 25, 24},      // the whole screen, as the main menu leaves it
        {kHelpNextPgDn, 24, 24, 23},  // a TAB line comes
        {kHelpNextPgDn, 25, 25, 23},  // both at once: two rows
        {kHelpNone, 24, 24, 24},      // the row is still in the main area: nothing moves
    };
    for (const auto& c : cases) {
        start_with_keys("");
        con_window(1, 1, kScreenCols, c.window_bottom);
        for (int row = 1; row < c.cursor_row; ++row) con_printf("line %d\r\n", row);
        con_puts("last");
        show_key_help(c.code);
        int moved = c.cursor_row - c.main_rows;
        EXPECT_EQ(con_row(), c.main_rows) << c.code << " " << c.cursor_row;
        EXPECT_EQ(con_col(), 5) << c.code << " " << c.cursor_row;
        EXPECT_EQ(screen_row(c.main_rows), "last") << c.code << " " << c.cursor_row;
        EXPECT_EQ(screen_row(c.main_rows - 1), "line " + std::to_string(c.cursor_row - 1)) << c.code;
        EXPECT_EQ(screen_row(1), "line " + std::to_string(1 + moved)) << c.code << " " << c.cursor_row;
    }
}

TEST_F(ConsoleDialogs, KeyHelpStackRestoresTheCallersLine) {
    start_with_keys("");
    show_key_help(kHelpNext);
    show_key_help(kHelpMenu);
    show_key_help(kKeyHelpBack);
    EXPECT_NE(screen_row(25).find("Enter  Seuraava │ Esc  Keskeytä"_cp), std::string::npos);
    ASSERT_EQ(key_help_depth(), 1);
    EXPECT_EQ(key_help_entry(0), kHelpNext);
    show_key_help(kKeyHelpBack);
    EXPECT_EQ(screen_row(25), "");
    EXPECT_EQ(key_help_depth(), 0);
}

TEST_F(ConsoleDialogs, KeyHelpStackDropsTheOldestOfSix) {
    start_with_keys("");
    const KeyHelpLine pushed[] = {kHelpContinue,       kHelpCancel, kHelpNext, kHelpMenu,
                                  kHelpReferenceShown, kHelpContinueOrCancel};
    for (KeyHelpLine code : pushed) show_key_help(code);
    const KeyHelpLine shown[] = {kHelpReferenceShown, kHelpMenu, kHelpNext, kHelpCancel};
    for (KeyHelpLine code : shown) {
        show_key_help(kKeyHelpBack);
        EXPECT_NE(screen_row(25).find(tr(console_text::kKeyHelp[code].text)), std::string::npos) << code;
    }
    show_key_help(kKeyHelpBack);
    EXPECT_EQ(screen_row(25), "");
}

TEST_F(ConsoleDialogs, MonochromeMapsColoursToGreyOrBlack) {
    program.monochrome = 1;
    start_with_keys("");
    show_key_help(kHelpContinue);
    EXPECT_EQ(cell_attr(1, 25), 0x70);  // black on light grey
    set_colors(kLightMagenta, -1);
    EXPECT_EQ(con_get_attr() & 0x0F, kLightGrey);
    set_colors(kBrown, -1);
    EXPECT_EQ(con_get_attr() & 0x0F, kBlack);
    program.monochrome = 0;
}

TEST_F(ConsoleDialogs, PrintCenteredColumns) {
    start_with_keys("");
    print_centered(80, std::string(78, 'x').c_str());
    EXPECT_EQ(con_col(), 80);  // started in column 2
    EXPECT_EQ(screen.cells[0][0].ch, ' ');
    EXPECT_EQ(screen.cells[0][1].ch, 'x');
    con_goto(1, 2);
    print_centered(80, "");
    EXPECT_EQ(con_col(), 41);
    con_goto(1, 3);
    print_centered(10, "longer than ten");
    EXPECT_EQ(screen.cells[2][0].ch, 'l');
}

TEST_F(ConsoleDialogs, WaitForEnterIgnoresLettersWhileHoldBeepsAtAllButTheRelease) {
    start_with_keys("a b Enter");
    wait_for_enter();
    EXPECT_EQ(script_beep_count(), 0);
    EXPECT_NE(screen_row(25).find("Enter  Jatka"), std::string::npos);

    start_with_keys("< a F1 > Enter");
    wait_for_enter();
    EXPECT_EQ(script_beep_count(), 3);  // a, and F1's two codes
}

TEST_F(ConsoleDialogs, HoldParksTheCursorOnTheKeyHelpLineAndRestoresIt) {
    start_with_keys("!dump x >");
    con_window(1, 1, 80, 24);
    con_goto(7, 3);
    hold_screen();
    EXPECT_EQ(con_col(), 7);
    EXPECT_EQ(con_row(), 3);
    EXPECT_EQ(con_get_window().bottom, 24);
}

TEST_F(ConsoleDialogs, WalkCursorWithTwoRowsVisitsOnlyTheRowBelow) {
    start_with_keys("a Down");
    con_goto(9, 4);
    walk_cursor(4, 3, 2);
    EXPECT_EQ(script_beep_count(), 1);
    EXPECT_EQ(con_col(), 9);
    EXPECT_EQ(con_row(), 4);

    start_with_keys("");
    walk_cursor(4, 3, 1);  // nothing to visit: just the beep, no key read
    EXPECT_EQ(script_beep_count(), 1);
}

struct ChoiceCase {
    const char* keys;  // script
    const char* key_set;
    int result;
    const char* echo;  // row 1 after the prompt "P "
    int beeps;
};

const ChoiceCase kChoiceCases[] = {
    {"3 2", "12", 1, "P 2", 1},
    {"k", "KE\x1B", 0, "P K", 0},
    {"Esc", "KE\x1B", 2, "P ESC", 0},
    {"C-k", "JKMOSTVX\x0B", 8, "P ^K", 0},
    {"F1 1", "12", 0, "P 1", 2},
    // An arrow key never answers, although its scan code is a letter of the set.
    {"Left e", "KE\x1B", 1, "P E", 2},
    {"é", "\x90", 0, "P \x90", 0},
};

TEST_F(ConsoleDialogs, ChooseByKey) {
    for (const ChoiceCase& c : kChoiceCases) {
        start_with_keys(c.keys);
        EXPECT_EQ(choose_by_key("P", c.key_set), c.result) << c.keys;
        EXPECT_EQ(screen_row(1), c.echo) << c.keys;
        EXPECT_EQ(con_row(), 2) << c.keys;
        EXPECT_EQ(con_col(), 1) << c.keys;
        EXPECT_EQ(script_beep_count(), c.beeps) << c.keys;
    }
}

TEST_F(ConsoleDialogs, AskYesNoUsesTheLanguagesKeys) {
    program.language = 1;
    start_with_keys("k j");
    EXPECT_EQ(ask_yes_no("Q J/N"), kYes);
    EXPECT_EQ(script_beep_count(), 1);
    program.language = 0;
}

struct LineCase {
    const char* keys;
    int maximum;
    const char* text;
    const char* echo;
    int beeps;
};

const LineCase kLineCases[] = {
    {"\"abcdef\" Enter", 5, "abcde", "abcde", 1},
    {"BS Enter", 5, "", "", 1},
    {"\"ab\" BS c Enter", 5, "ac", "ac", 0},
    {"\"abc\" Esc", 5, "\x1B", "abcESC", 0},
    {"a F2 b Enter", 5, "ab", "ab", 0},
    {"a < > b C-j", 5, "ab", "ab", 0},
    {"a b C-g BS Enter", 5, "a", "a", 1},  // BEL is refused, so Backspace takes the b
};

TEST_F(ConsoleDialogs, ReadLine) {
    for (const LineCase& c : kLineCases) {
        start_with_keys(c.keys);
        LineBuffer line;
        line.maximum = c.maximum;
        EXPECT_STREQ(read_line(line), c.text) << c.keys;
        EXPECT_EQ(line.count, static_cast<int>(std::string(c.text).size())) << c.keys;
        EXPECT_EQ(screen_row(1), c.echo) << c.keys;
        EXPECT_EQ(script_beep_count(), c.beeps) << c.keys;
    }
}

// Backspace takes the cursor back over the wrap: the row above loses its last character and
// the screen keeps showing the text that read_line returns.
TEST_F(ConsoleDialogs, ReadLineBackspaceCrossesTheWrap) {
    start_with_keys("\"abcdefgh\" BS BS BS \"XY\" Enter");
    con_goto(75, 1);
    LineBuffer line;
    line.maximum = 10;
    EXPECT_STREQ(read_line(line), "abcdeXY");
    EXPECT_EQ(screen_row(1), std::string(74, ' ') + "abcdeX");
    EXPECT_EQ(screen_row(2), "Y");
    EXPECT_EQ(con_col(), 2);
    EXPECT_EQ(con_row(), 2);
}

TEST_F(ConsoleDialogs, ReadLineEscIsLightMagenta) {
    start_with_keys("Esc");
    LineBuffer line;
    line.maximum = 5;
    read_line(line);
    EXPECT_EQ(cell_attr(1, 1), 0x0D);
    EXPECT_EQ(con_get_attr(), 0x07);
}

}  // namespace
