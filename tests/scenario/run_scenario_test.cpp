// Whole-program runs of practice and exams on a small bank: judged answers with the feedback
// page, recorded exam answers, paging, the end of each run type and the review.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

// Plays key scripts through the program and checks the screens it dumps on the way. Each test
// seals a question bank, starts one run and compares dumps taken at named points of it, so beeps
// count as differences between two dumps. Tests on the plain bank go through run(); those needing
// another bank, title or reference file fill in a Scenario themselves. Expected page numbers and
// totals follow from this bank: group 01 has two blocks, 02 one, and 03 one with five claims and
// no title.
const char* const kRunBank =
    "Pankki\"1\n"
    "01000 * Yksiköt\n"
    "01001 % Ensimmäinen runko\n"
    "01001A+ Oikea A\n01001A! Selitys A\n01001B- Väärä B\n01001C+ Oikea C\n01001D- Väärä D\n"
    "01002 % Toinen runko\n"
    "01002A+ a\n01002B- b\n01002C+ c\n01002D- d\n"
    "02000 * Teho\n"
    "02001 % Kolmas runko\n"
    "02001A+ a\n02001B- b\n02001C+ c\n02001D- d\n"
    "03001 % Neljäs runko\n"
    "03001A+ a\n03001B- b\n03001C+ c\n03001D- d\n03001E+ e\n";

// The fixed "1 Enter " comes before every script, so the keys passed in start with the choice of
// run (j, s or t). The seed stays at the Scenario default of 1.
ScenarioResult run(const std::string& keys) {
    Scenario s{"1 Enter " + keys, {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(kRunBank, true);
    return run_scenario(s);
}

// Claim A is true, so "-" is the wrong answer and "+" the right one. The dumps stand on both sides
// of each key, which ties a beep or a cursor move to that key alone.
TEST(PracticeRun, WrongAnswerShowsTheFeedbackAndLeavesTheBoxOpen) {
    ScenarioResult r = run("j !dump page - !dump feedback Enter !dump after + !dump right Esc !dump menu X");
    const ScreenDump& page = r.dumps["page"];
    EXPECT_EQ(page.row(1), std::string(31, ' ') + "*** Yksiköt, sivu 1 ***");
    EXPECT_EQ(page.row(4), "Ensimmäinen runko");
    EXPECT_EQ(page.row(6), "┌───┐");
    EXPECT_EQ(page.row(7), "│ ? │ Oikea A");
    EXPECT_EQ(page.row(8), "└───┘");
    EXPECT_EQ(page.cursor_y, 7);
    // Column 3 is the middle of the box "│ ? │", where the mark goes.
    EXPECT_EQ(page.cursor_x, 3);

    const ScreenDump& feedback = r.dumps["feedback"];
    EXPECT_EQ(feedback.beeps - page.beeps, 1);
    EXPECT_EQ(feedback.row(2), "Ensimmäinen runko");
    // The box on the feedback page shows the right mark, not the "-" that was typed. The three
    // colour checks below take the mark, the frame's corner and the claim's text.
    EXPECT_EQ(feedback.row(6), "│ + │ Oikea A");
    EXPECT_EQ(feedback.fg(3, 6), 11);
    EXPECT_EQ(feedback.fg(1, 5), 11);
    EXPECT_EQ(feedback.fg(7, 6), 11);
    EXPECT_EQ(feedback.row(9), "      Selitys A");
    EXPECT_EQ(feedback.fg(7, 9), 3);

    const ScreenDump& after = r.dumps["after"];
    EXPECT_EQ(after.row(7), "│ ? │ Oikea A");
    EXPECT_EQ(after.cursor_y, 7);
    // The right answer is recorded without comment and the cursor moves on.
    const ScreenDump& right = r.dumps["right"];
    EXPECT_EQ(right.row(7), "│ + │ Oikea A");
    // A box is three rows high, so the next claim's mark is on row 7 + 3 = 10.
    EXPECT_EQ(right.cursor_y, 10);
    EXPECT_EQ(right.beeps, after.beeps);
    EXPECT_EQ(r.dumps["menu"].row(3), "PÄÄVALIKKO");
}

// Rows are taken from the cursor of the first dump, so the test holds whichever block the exam
// opens with.
TEST(ExamRun, AnswersAreRecordedWithoutCommentAndBangBeeps) {
    ScenarioResult r = run("t a !dump page - !dump recorded ! !dump bang Esc X");
    const ScreenDump& page = r.dumps["page"];
    const ScreenDump& recorded = r.dumps["recorded"];
    EXPECT_EQ(recorded.beeps, page.beeps);
    EXPECT_NE(recorded.row(page.cursor_y).find("│ - │"), std::string::npos);
    EXPECT_EQ(recorded.cursor_y, page.cursor_y + 3);
    EXPECT_EQ(r.dumps["bang"].beeps - recorded.beeps, 1);
    EXPECT_NE(page.row(25).find("F10  Tarkasta"), std::string::npos);
}

TEST(PracticeRun, ShiftTabFromTheFirstEntryOfPage3LandsOnTheLastEntryOfPage2) {
    // Every statement: the two blocks of group 01 on pages 1 and 2 (they do not fit on one),
    // group 02 on page 3, the untitled group 03 on page 4.
    ScenarioResult r = run("j PgDn PgDn !dump p3 BTab !dump p2 End !dump end End !dump beep Esc X");
    EXPECT_NE(r.dumps["p3"].row(1).find("Teho, sivu 3"), std::string::npos);
    const ScreenDump& p2 = r.dumps["p2"];
    EXPECT_NE(p2.row(1).find("Yksiköt, sivu 2"), std::string::npos);
    EXPECT_EQ(p2.row(4), "Toinen runko");
    // BTab from the first entry of page 3 must pass over claims A to C of the block and stop at D,
    // whose text is "d".
    EXPECT_EQ(p2.row(p2.cursor_y), "│ ? │ d");
    // End on the last page: no page to go to, a beep and the same page.
    EXPECT_NE(r.dumps["end"].row(1).find("*** Väiteryhmä 3, sivu 4 ***"), std::string::npos);
    EXPECT_EQ(r.dumps["beep"].beeps - r.dumps["end"].beeps, 1);
}

TEST(PracticeRun, F10EndsRandomBrowsingWithoutResults) {
    ScenarioResult r = run("s !dump page F10 !dump after X");
    // Only the stars of the title are checked, since random browsing can open in any group.
    EXPECT_NE(r.dumps["page"].row(1).find("***"), std::string::npos);
    EXPECT_EQ(r.dumps["after"].row(3), "PÄÄVALIKKO");
}

TEST(PracticeRun, F10InEveryStatementShowsResultsButNoReview) {
    ScenarioResult r = run("j F10 !dump results Enter !dump menu X");
    EXPECT_EQ(r.dumps["results"].row(1), "Tuloksesi on kohta kohdalta");
    EXPECT_EQ(r.dumps["menu"].row(3), "PÄÄVALIKKO");
}

TEST(ExamRun, ResultsThenTheReviewStoppedWithEsc) {
    ScenarioResult r = run("t a F10 !dump results Enter !dump question k !dump first Esc !dump menu X");
    const ScreenDump& results = r.dumps["results"];
    EXPECT_EQ(results.row(3), "Yksiköt: heikko");
    EXPECT_EQ(results.row(4), "Teho: heikko");
    // A group without a title is listed by its number.
    EXPECT_EQ(results.row(5), "Kohta  3: heikko");
    // Quotas 2, 2, 1 capped by the drawable stems of each group: 2 + 1 + 1 blocks.
    EXPECT_EQ(results.row(6), "Vastasit 0 oikein 16:sta");
    EXPECT_EQ(results.row(8), "Kokonaisarvio on heikko");
    // find() gives a row number from 1, or 0 when no row holds the text, hence the comparison with
    // 0.
    EXPECT_NE(r.dumps["question"].find("Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"), 0);
    EXPECT_NE(r.dumps["first"].row(25).find("Enter  Seuraava │ Esc  Keskeytä"), std::string::npos);
    EXPECT_EQ(r.dumps["menu"].row(3), "PÄÄVALIKKO");
}

TEST(PracticeRun, ReferenceNumberPopupLeavesThePageAsItWas) {
    ScenarioResult r = run("j Tab !dump before code:35 !dump popup Enter !dump after Esc X");
    const ScreenDump& popup = r.dumps["popup"];
    // Each frame glyph takes three bytes in UTF-8, so the last 36 * 3 = 108 bytes are the two
    // corners and the 34 bars between them. This works because row() has dropped the blanks after
    // the frame.
    EXPECT_EQ(popup.row(13).substr(popup.row(13).size() - 36 * 3), "╔" + [] {
        std::string s;
        for (int i = 0; i < 34; ++i) s += "═";
        return s;
    }() + "╗");
    EXPECT_NE(popup.row(15).find("Väittämän viitenumero on"), std::string::npos);
    EXPECT_NE(popup.row(16).find("T1.TXT versio 1"), std::string::npos);
    // Tab moved the cursor from claim A to B before the popup was opened, so the number ends in B.
    EXPECT_NE(popup.row(17).find("Pankki 01001 B"), std::string::npos);
    EXPECT_NE(popup.row(19).find("╝"), std::string::npos);
    EXPECT_EQ(popup.fg(3, r.dumps["before"].cursor_y), 11);
    const ScreenDump& before = r.dumps["before"];
    const ScreenDump& after = r.dumps["after"];
    for (int y = 1; y <= 25; ++y) {
        // The raw rows are compared rather than row(), so a change in trailing blanks shows too.
        EXPECT_EQ(after.text[y - 1], before.text[y - 1]) << "row " << y;
        EXPECT_EQ(after.attrs[y - 1], before.attrs[y - 1]) << "row " << y;
    }
    EXPECT_EQ(after.cursor_y, before.cursor_y);
}

}  // namespace

namespace {

// Both files are sealed from the same bank, so only the name T1S.TXT in the reference file can
// bring on the other language.
TEST(ExamRun, AReferenceFileOfTheOtherLanguageLeavesTheMenuInThatLanguage) {
    Scenario s{"1 Enter t l \"koe.ref\" Enter e Enter Enter Esc !dump menu X", {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(kRunBank, true);
    s.program_files["T1S.TXT"] = seal_with_tool(kRunBank, true);
    s.work_files["koe.ref"] = "KOE\r\nT1S.TXT Pankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f";
    ScenarioResult r = run_scenario(s);
    const ScreenDump& menu = r.dumps["menu"];
    EXPECT_EQ(menu.row(3), "HUVUDMENY");
    EXPECT_EQ(menu.row(5), "   B  Bläddra på slump");
    EXPECT_EQ(menu.row(15), "Val:");
}

}  // namespace

namespace {

TEST(PracticeRun, AClaimTallerThanThePageIsCutWithoutScrollingIt) {
    std::string bank = "Pankki\"1\n01000 * Pitkä\n01001 % Runko\n01001A+ alku\n";
    // Forty lines are far more than the 17 rows from 7 to 23 that the page has for the claim.
    for (int i = 0; i < 40; ++i) bank += "sana sana sana sana sana sana sana sana sana sana sana rivi" + std::to_string(i) + "\n";
    bank += "01001B- b\n01001C+ c\n01001D- d\n";
    // The claim stays on its stem's page, which it fills to the bottom.
    Scenario s{"1 Enter j !dump page + !dump answered Esc X", {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(bank, true);
    ScenarioResult r = run_scenario(s);
    const ScreenDump& page = r.dumps["page"];
    EXPECT_NE(page.row(1).find("*** Pitkä, sivu 1 ***"), std::string::npos) << page.row(1);
    EXPECT_EQ(page.row(4), "Runko");
    EXPECT_EQ(page.row(7).find("│ ? │ alku sana"), 0u) << page.row(7);
    EXPECT_NE(page.row(23), "");
    EXPECT_NE(page.row(24).find("TAB  Seuraava"), std::string::npos);
    // The answer lands in the box, not on a row the page scrolled to.
    EXPECT_EQ(r.dumps["answered"].row(7).find("│ + │ alku sana"), 0u) << r.dumps["answered"].row(7);
}

}  // namespace

namespace {

TEST(PracticeRun, ALongBankTitleIsCutInsideThePopupFrame) {
    std::string bank = std::string(kRunBank);
    // Only the first line of the bank is replaced. The title's 28 characters and " 01001 A" make
    // 36, two more than the 34 columns inside the frame.
    bank.replace(0, bank.find('\n'), "Pankki jolla on pitkä nimi x\"versio 2026-12-22");
    Scenario s{"1 Enter j code:35 !dump popup Enter Esc X", {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(bank, true);
    ScenarioResult r = run_scenario(s);
    const ScreenDump& popup = r.dumps["popup"];
    // "║" is three bytes long; a title that ran over the frame would leave something else at the
    // end of the row.
    for (int y = 14; y <= 18; ++y) EXPECT_EQ(popup.row(y).substr(popup.row(y).size() - 3), "║") << popup.row(y);
    EXPECT_NE(popup.row(17).find(" 01001 A"), std::string::npos) << popup.row(17);
    EXPECT_NE(popup.row(16).find("T1.TXT versio"), std::string::npos) << popup.row(16);
}

}  // namespace
