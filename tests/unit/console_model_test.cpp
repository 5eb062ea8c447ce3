// The console model's output rules, one table of cases: each case sets a window, writes a text
// and checks where the cursor ends and what a few cells hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/script_backend.h"

namespace {

// Drives the console model through its con_ calls and reads the result straight from the shared
// screen cells, with the script backend supplying keys, beep counts and a virtual clock. Window,
// attribute, cells and key script are global and outlive a test, so each test begins with this
// reset. The full-screen window has to be set before con_clear, because clearing reaches only the
// current window. Cursor positions count from 1 relative to the window, while the cells are
// indexed from 0, row first, on the whole screen.
void reset_screen() {
    con_window(1, 1, kScreenCols, kScreenRows);
    con_set_attr(0x07);
    con_clear();
    script_set_keys({});
}

// Takes 1-based screen coordinates with both ends included: row_text(2, 1, 2) reads cells[1][0]
// and cells[1][1], whatever window is set.
std::string row_text(int y, int from_x, int to_x) {
    std::string s;
    for (int x = from_x; x <= to_x; ++x) s += static_cast<char>(screen.cells[y - 1][x - 1].ch);
    return s;
}

struct CellCheck {
    int x, y;  // screen coordinates
    char ch;
};

// Start and end are window positions but the cells are screen positions. In the CR case the window
// begins at 11,5, so start 5,2 is screen cell 15,6: 'a' lands there, 'b' at 16,6, and after CR the
// X at 11,6.
struct OutputCase {
    const char* name;
    Window window;
    int start_col, start_row;  // relative to the window
    std::string text;
    int end_col, end_row;  // cursor relative to the window
    std::vector<CellCheck> cells;
    int beeps;
};

// In the two-row LF case "top" goes to screen row 2 and "bot" to row 3; the last LF scrolls, so
// 'b' ends at 5,2 above a blank row. The '#' cells checked at 1,1 and 11,2 lie just outside the
// window.
const OutputCase kOutputCases[] = {
    {"plain text", {1, 1, 80, 25}, 1, 1, "abc", 4, 1, {{1, 1, 'a'}, {3, 1, 'c'}}, 0},
    {"CR to column 1 of the window", {11, 5, 30, 10}, 5, 2, "ab\rX", 2, 2, {{11, 6, 'X'}, {16, 6, 'b'}}, 0},
    {"LF keeps the column", {1, 1, 80, 25}, 5, 3, "a\nb", 7, 4, {{5, 3, 'a'}, {6, 4, 'b'}}, 0},
    {"BS moves one left", {1, 1, 80, 25}, 1, 1, "ab\bX", 3, 1, {{2, 1, 'X'}}, 0},
    {"BS stops at the window edge", {10, 1, 20, 5}, 1, 1, "\b\bA", 2, 1, {{10, 1, 'A'}}, 0},
    {"BEL beeps and prints nothing", {1, 1, 80, 25}, 1, 1, "a\ab", 3, 1, {{2, 1, 'b'}}, 1},
    {"last column wraps at once", {1, 1, 10, 5}, 9, 1, "ab", 1, 2, {{9, 1, 'a'}, {10, 1, 'b'}}, 0},
    {"wrap continues on the next row", {1, 1, 10, 5}, 10, 1, "ab", 2, 2, {{10, 1, 'a'}, {1, 2, 'b'}}, 0},
    {"last cell of the window scrolls", {1, 1, 10, 3}, 10, 3, "Z", 1, 3, {{10, 2, 'Z'}, {10, 3, ' '}}, 0},
    {"LF on the last row scrolls the window only",
     {5, 2, 10, 3}, 1, 1, "top\r\nbot\r\n", 1, 2, {{5, 2, 'b'}, {5, 3, ' '}, {1, 1, '#'}, {11, 2, '#'}}, 0},
    {"control glyphs other than CR LF BS BEL print", {1, 1, 80, 25}, 1, 1, "\x01\t", 3, 1, {{1, 1, '\x01'}, {2, 1, '\t'}}, 0},
};

class OutputRule : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputRule, Applies) {
    const OutputCase& c = GetParam();
    reset_screen();
    // Mark the whole screen so that scrolling outside the window would show.
    con_set_attr(0x07);
    // Written directly into the cells, past the window rules; the con_clear below then blanks the
    // window alone and leaves the marks around it.
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = {'#', 0x07};
    con_window(c.window.left, c.window.top, c.window.right, c.window.bottom);
    con_clear();
    // Must follow con_window, which homes the cursor.
    con_goto(c.start_col, c.start_row);
    con_puts(c.text.c_str());
    EXPECT_EQ(con_col(), c.end_col);
    EXPECT_EQ(con_row(), c.end_row);
    for (const CellCheck& cell : c.cells)
        EXPECT_EQ(static_cast<char>(screen.cells[cell.y - 1][cell.x - 1].ch), cell.ch)
            << "cell " << cell.x << "," << cell.y;
    EXPECT_EQ(script_beep_count(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(ConsoleModel, OutputRule, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, and they must be unique, so two case names may not differ in
                             // punctuation alone.
                             std::string n;
                             for (char ch : std::string(info.param.name)) n += isalnum(ch) ? ch : '_';
                             return n;
                         });

TEST(ConsoleModel, ClearingUsesTheCurrentAttribute) {
    reset_screen();
    con_window(1, 25, 80, 25);
    con_set_attr(0x6F);
    con_clear();
    EXPECT_EQ(screen.cells[24][0].attr, 0x6F);
    EXPECT_EQ(screen.cells[24][79].attr, 0x6F);
    // Screen row 24 lies above the one-row window and keeps the attribute from the reset.
    EXPECT_EQ(screen.cells[23][0].attr, 0x07);
    EXPECT_EQ(con_col(), 1);
    EXPECT_EQ(con_row(), 1);
}

TEST(ConsoleModel, ClearToEndOfLineStopsAtTheWindowEdge) {
    reset_screen();
    // Written while the window is still 80 wide; in the 12-column window it would wrap. Clearing
    // from column 4 then blanks columns 4 to 12, nine cells, and leaves "CDEF" from column 13.
    con_puts("0123456789ABCDEF");
    con_window(1, 1, 12, 5);
    con_goto(4, 1);
    con_clear_eol();
    EXPECT_EQ(row_text(1, 1, 16), "012         CDEF");
    EXPECT_EQ(con_col(), 4);
}

TEST(ConsoleModel, DeleteLineMovesTheRowsBelowUpAndKeepsTheCursor) {
    reset_screen();
    con_puts("one\r\ntwo\r\nthree\r\n");
    con_goto(2, 2);
    con_delete_line();
    EXPECT_EQ(row_text(1, 1, 5), "one  ");
    EXPECT_EQ(row_text(2, 1, 5), "three");
    EXPECT_EQ(row_text(25, 1, 5), "     ");
    EXPECT_EQ(con_col(), 2);
    EXPECT_EQ(con_row(), 2);
}

TEST(ConsoleModel, PositionsOutsideTheWindowAreIgnored) {
    reset_screen();
    con_window(1, 1, 80, 24);
    con_goto(5, 6);
    con_goto(81, 1);
    // Row 25 exists on the screen but not in this 24-row window, so the position is refused like
    // column 81 and column 0.
    con_goto(1, 25);
    con_goto(0, 3);
    EXPECT_EQ(con_col(), 5);
    EXPECT_EQ(con_row(), 6);
    con_window(10, 10, 5, 5);  // invalid window: kept as it was
    EXPECT_EQ(con_get_window().bottom, 24);
}

TEST(ConsoleModel, SettingAWindowHomesTheCursor) {
    reset_screen();
    con_goto(30, 12);
    con_window(1, 5, 80, 24);
    EXPECT_EQ(con_col(), 1);
    EXPECT_EQ(con_row(), 1);
    // The cursor kept in screen counts screen rows: window row 1 of a window starting at row 5 is
    // 5.
    EXPECT_EQ(screen.cursor_y, 5);
}

TEST(ConsoleModel, SavedRectangleRestoresCharactersAndAttributesWithoutMovingTheCursor) {
    reset_screen();
    con_set_attr(0x1E);
    con_puts("keep");
    // Two columns by two rows; the buffer must hold one cell for every position of the rectangle.
    Cell saved[4];
    con_save_rect(1, 1, 2, 2, saved);
    con_set_attr(0x07);
    con_goto(1, 1);
    con_puts("XX");
    con_goto(40, 10);
    con_restore_rect(1, 1, 2, 2, saved);
    EXPECT_EQ(screen.cells[0][0].ch, 'k');
    EXPECT_EQ(screen.cells[0][1].attr, 0x1E);
    EXPECT_EQ(con_col(), 40);
    EXPECT_EQ(con_row(), 10);
}

TEST(ConsoleModel, ForegroundAndBackgroundAreSetSeparately) {
    reset_screen();
    con_set_attr(0x07);
    // The background is the high hex digit and the foreground the low one: 0x07 becomes 0x67, then
    // 0x6F, and 13 turns it into 0x6D.
    con_set_bg(6);
    con_set_fg(15);
    EXPECT_EQ(con_get_attr(), 0x6F);
    con_set_fg(13);
    EXPECT_EQ(con_get_attr(), 0x6D);
}

TEST(ConsoleModel, FormattedOutputGoesThroughTheRules) {
    reset_screen();
    con_printf("%s %d\r\n%02d", "n", 7, 5);
    EXPECT_EQ(row_text(1, 1, 3), "n 7");
    EXPECT_EQ(row_text(2, 1, 2), "05");
}

TEST(ConsoleModel, ExtendedKeysArriveAsZeroThenScanCode) {
    reset_screen();
    // One extended key takes two reads, a plain key one, so two scripted keys answer three reads.
    script_set_keys({{kExtendedKey + 68, "", false}, {'a', "", false}});
    EXPECT_EQ(con_read_key(), 0);
    EXPECT_TRUE(con_key_waiting());  // the scan code is already there
    EXPECT_EQ(con_read_key(), 68);
    EXPECT_FALSE(con_key_waiting());  // 'a' is typed only when the program asks
    EXPECT_EQ(con_read_key(), 'a');
}

TEST(ConsoleModel, PausesAdvanceTheVirtualClock) {
    reset_screen();
    con_pause(2000);
    con_pause(1);
    EXPECT_EQ(script_clock_ms(), 2001);
}

}  // namespace
