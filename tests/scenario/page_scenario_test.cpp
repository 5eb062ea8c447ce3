// Whole-program runs of statement pages with awkward entries: a stem standing between two claims
// of a page, and a claim taller than the screen on its page and on its feedback page.

#include <gtest/gtest.h>

#include <string>

#include "scenario.h"

namespace {

// A block of four claims and, last in the file (where fewer claims are accepted), a stem with one
// claim: both fit on one page, so the second stem stands between two claims.
const char* const kStemBetweenClaimsBank =
    "Pankki\"1\n01000 * Ryhmä\n"
    "01001 % Ensimmäinen runko\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n"
    "01002 % Toinen runko\n01002A+ e\n";

Scenario on_stem_bank(const std::string& keys) {
    Scenario s{"1 Enter " + keys, {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(kStemBetweenClaimsBank, true);
    // The stem between the claims of an exam read from a file.
    s.work_files["r.ref"] = "R\r\nT1.TXT Pankki\r\n01001\r\n01001A\r\n01002\r\n01002A\r\n";
    return s;
}

// A mark typed on a stem has no box to go into: the stem's text stays as it is.
TEST(StemBetweenClaims, AMarkTypedOnItIsNotWrittenIntoItsText) {
    const char* const kToTheExamPage = "t l \"r.ref\" Enter e Enter \"P\" Enter k \"V\" Enter k \"N\" Enter k ";
    struct {
        const char* name;
        std::string keys;  // the cursor on the stem, then the mark
        int stem_row;
    } cases[] = {
        {"? in practice", "j Enter Enter Enter Enter ?", 19},
        {"? in the examiner's choice", "k v \"ID\" Enter Enter Enter Enter Enter Enter ?", 19},
        {"+ in an exam", std::string(kToTheExamPage) + "+ +", 10},
        {"- in an exam", std::string(kToTheExamPage) + "+ -", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioResult r = run_scenario(on_stem_bank(c.keys + " !dump q"));
        const ScreenDump& q = r.dumps["q"];
        ASSERT_TRUE(q.valid);
        EXPECT_EQ(q.row(c.stem_row), "Toinen runko");
        EXPECT_EQ(q.row(4), "Ensimmäinen runko");
    }
}

// One block whose claim A has about 40 display lines and a one-line explanation; the other
// claims are short. The claim stays on page 1 with its stem.
std::string tall_claim_bank(int explanation_lines) {
    std::string text = "Pankki\"1\n01000 * Ryhmä\n01001 % Pitkän väitteen runko\n01001A+";
    for (int word = 1; word <= 300; ++word) text += (word % 40 == 1 && word > 1 ? "\n" : " ") + ("sana" + std::to_string(word));
    text += "\n01001A! Selitys";
    for (int line = 2; line <= explanation_lines; ++line) text += "\n" + std::string(60, 'x');
    text += "\n01001B- b\n01001C+ c\n01001D- d\n";
    return text;
}

Scenario on_tall_bank(const std::string& keys, int explanation_lines = 1) {
    Scenario s{"1 Enter j " + keys, {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(tall_claim_bank(explanation_lines), true);
    return s;
}

// Down walks the claim's rows that are on the screen (7 to 23, under the TAB line) and ends
// with a beep after the last of them; the page then answers again.
TEST(TallClaim, TheCursorWalkEndsAtTheLastRowShown) {
    std::string down16;
    for (int i = 0; i < 16; ++i) down16 += "Down ";
    ScenarioResult r = run_scenario(on_tall_bank("!dump page " + down16 + "!dump deep Down !dump out + !dump answered"));
    const ScreenDump& page = r.dumps["page"];
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.row(4), "Pitkän väitteen runko");
    EXPECT_EQ(page.cursor_y, 7);
    EXPECT_EQ(r.dumps["deep"].cursor_y, 23);
    EXPECT_EQ(r.dumps["deep"].beeps, page.beeps);
    const ScreenDump& out = r.dumps["out"];
    EXPECT_EQ(out.cursor_y, 7);
    EXPECT_EQ(out.cursor_x, 3);
    EXPECT_EQ(out.beeps, page.beeps + 1);
    EXPECT_EQ(r.dumps["answered"].row(7).rfind("│ + │ sana1", 0), 0u);
}

// The feedback page of the tall claim: the stem on row 2, the claim in its light cyan box cut
// above a blank row, and the explanation on rows of its own at the bottom, in cyan from column 7.
TEST(TallClaim, TheFeedbackKeepsTheExplanationOnItsOwnRows) {
    for (int explanation_lines : {1, 3}) {
        SCOPED_TRACE(explanation_lines);
        ScenarioResult r = run_scenario(on_tall_bank("- !dump feedback Enter !dump after", explanation_lines));
        const ScreenDump& f = r.dumps["feedback"];
        ASSERT_TRUE(f.valid);
        EXPECT_EQ(f.row(2), "Pitkän väitteen runko");
        EXPECT_EQ(f.row(6).rfind("│ + │ sana1 sana2", 0), 0u);
        int first = 25 - explanation_lines;
        EXPECT_EQ(f.row(first - 2).rfind("      sana", 0), 0u);
        EXPECT_EQ(f.row(first - 1), "");
        EXPECT_EQ(f.row(first), "      Selitys");
        EXPECT_EQ(f.fg(7, first), 3);
        for (int y = first + 1; y <= 24; ++y) EXPECT_EQ(f.row(y), "      " + std::string(60, 'x'));
        for (int y = 1; y < first; ++y) EXPECT_EQ(f.row(y).find("Selitys"), std::string::npos) << y;
        EXPECT_NE(f.row(25).find("Enter  Jatka"), std::string::npos);
        // Back on the page, which was drawn again whole.
        EXPECT_EQ(r.dumps["after"].row(4), "Pitkän väitteen runko");
        EXPECT_EQ(r.dumps["after"].cursor_y, 7);
    }
}

}  // namespace
