// Whole-program runs of dialogues that reach the bottom of the screen or leave other dialogues'
// lines behind: each question on a clean line, its examiner hint visible, the key-help line of
// the dialogue that asks.

#include <gtest/gtest.h>

#include <vector>

#include "scenario.h"

namespace {

Scenario with_sample_banks(const std::string& keys) {
    Scenario s{"1 Enter " + keys, {"su"}};
    s.sample_banks = true;
    return s;
}

// The last row (1-based) that holds the text, or 0: a question asked again stands lowest.
int last_row_with(const ScreenDump& d, const std::string& utf8) {
    for (int y = 25; y >= 1; --y)
        if (d.row(y).find(utf8) != std::string::npos) return y;
    return 0;
}

// A drawn series whose two refused names bring the paper's announcement down to row 25 of the
// whole screen (the menu's window), where the series' next question comes.
const std::string kPaperAtTheBottom = "k a \"ID 7\" Enter t \"a.exe\" Enter \"b.exe\" Enter \"koe.txt\" Enter ";

struct BottomQuestion {
    const char* name;
    std::string keys;       // up to the question, which is dumped as "q"
    const char* previous;   // the line above the question
    const char* question;
    std::vector<const char*> hints;
};

// A question asked on the last rows of the main area scrolls the window: the line before it
// stays whole, the question stands alone on its row, and its hint lines fill the rows down to
// the main area's last one (24).
TEST(BottomOfTheScreen, QuestionsKeepThePreviousLineAndShowTheirHints) {
    const BottomQuestion cases[] = {
        {"reference save after the paper", kPaperAtTheBottom, "Kirjoitan koeväittämät tiedostoon KOE.TXT",
         "Talletanko väittämien viitteet?  K/E",
         {"Pätevyystutkija: Valitse E, jos et ole saanut poikkeusohjetta Vantro:lta."}},
        {"stencil", kPaperAtTheBottom + "e ", "Talletanko väittämien viitteet?  K/E  E",
         "Haluatko oikeiden vastausten kaavaimen? K/E", {"Pätevyystutkija: Valitse aina K"}},
        {"stencil channel", kPaperAtTheBottom + "e k ", "Haluatko oikeiden vastausten kaavaimen? K/E  K",
         "Kirjoittimelle vai Tiedostoksi? K/T", {"Pätevyystutkija: Valitse aina K!"}},
        {"other language", kPaperAtTheBottom + "e k t \"k.txt\" Enter ", "Kirjoitan kaavaimen tiedostoon K.TXT",
         "Haluatko väittämät myös ruotsiksi? K/E",
         {"Pätevyystutkija: Valitse K vain, jos tarvitset myös ruotsinkielisen", "koepaperisarjan."}},
    };
    for (const BottomQuestion& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioResult r = run_scenario(with_sample_banks(c.keys + "!dump q"));
        const ScreenDump& q = r.dumps["q"];
        ASSERT_TRUE(q.valid);
        int row = last_row_with(q, c.question);
        ASSERT_GT(row, 1);
        EXPECT_EQ(q.row(row), c.question);
        EXPECT_EQ(q.row(row - 1), c.previous);
        EXPECT_EQ(q.cursor_y, row);
        EXPECT_EQ(row + static_cast<int>(c.hints.size()), 24);
        for (size_t i = 0; i < c.hints.size(); ++i) {
            int hint_row = row + 1 + static_cast<int>(i);
            EXPECT_EQ(q.row(hint_row), c.hints[i]);
            EXPECT_EQ(q.fg(1, hint_row), 12);
        }
    }
}

}  // namespace
