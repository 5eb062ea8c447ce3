// The printed document's pages: form feeds, line ends, tabs, overwriting and full pages.

#include <gtest/gtest.h>

#include "platform/windows/printer.h"

namespace {

using Pages = std::vector<std::vector<std::wstring>>;

// Columns count from 0. In "a\tb\t\tc" the b lands in column 8, the next tab goes from 9 to 16 and
// the last to 24, where c stands. In "abc\r  d" the blanks only move on, so d replaces just the c.
// A line end right before a form feed adds no empty line.
TEST(PrinterLayout, PagesAndLines) {
    const struct {
        const char* label;
        std::string document;
        Pages pages;
    } cases[] = {
        {"one page ended by a form feed", "ab\r\ncd\r\n\f", {{L"ab", L"cd"}}},
        {"text after the last form feed is a page too", "a\r\n\fb", {{L"a"}, {L"b"}}},
        {"two form feeds make an empty page", "a\f\fb\f", {{L"a"}, {}, {L"b"}}},
        {"nothing, no page", "", {}},
        {"CR returns to the first column, what follows overwrites", "abc\rX", {{L"Xbc"}}},
        {"a blank does not erase", "abc\r  d", {{L"abd"}}},
        {"LF alone keeps the column", "ab\ncd", {{L"ab", L"  cd"}}},
        {"tabs go to the next multiple of 8", "a\tb\t\tc", {{L"a       b               c"}}},
        {"CP437 drawn as Unicode", "\x84\x94\xda\xc4\xbf\xea", {{L"\u00e4\u00f6\u250c\u2500\u2510\u03a9"}}},
        {"empty lines before text", "\r\n\r\nx", {{L"", L"", L"x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(layout_pages(c.document), c.pages) << c.label;
}

TEST(PrinterLayout, AFullPageContinuesOnTheNext) {
    std::string document;
    for (int i = 1; i <= kPrintLines + 2; ++i) document += "line " + std::to_string(i) + "\r\n";
    Pages pages = layout_pages(document + "\f");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), static_cast<size_t>(kPrintLines));
    // The literal fixes the page length at 66 lines; the sizes above follow kPrintLines, but this
    // text would fail if it changed.
    EXPECT_EQ(pages[0].back(), L"line 66");
    EXPECT_EQ(pages[1], (std::vector<std::wstring> {L"line 67", L"line 68"}));
    // Exactly 66 lines and a form feed: one page, no empty one after it.
    document.clear();
    // The last CR LF moves past the full page, but a new page starts only when text follows, so
    // the form feed ends this one.
    for (int i = 1; i <= kPrintLines; ++i) document += "x\r\n";
    EXPECT_EQ(layout_pages(document + "\f").size(), 1u);
}

}  // namespace
