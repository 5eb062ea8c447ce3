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

namespace {

// Shift-Tab, which the last guidance page offers on its TAB line, goes to the previous page like
// PgUp, in both languages; on the first page it draws the same page again without a beep.
TEST(PlainHints, ShiftTabPagesBackInTheGuidance) {
    struct {
        const char* language;
        const char* command;
        const char* file;
        const char* tab_line;
    } cases[] = {
        {"su", "o", "TOPAS", "Shift-TAB  Edellinen"},
        {"sv", "i", "TGUIDE", "Shift-TAB  Föregående"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Scenario s{std::string("1 Enter ") + c.command + " End PgDn PgDn !dump last BTab !dump middle BTab !dump first "
                       "BTab !dump again Esc X",
                   {c.language}};
        s.program_files[c.file] = seal_with_tool("first page\n*\nmiddle page\n*\nlast page\n", true);
        ScenarioResult r = run_scenario(s);
        EXPECT_EQ(r.dumps["last"].row(1), "last page");
        EXPECT_NE(r.dumps["last"].row(24).find(c.tab_line), std::string::npos);
        EXPECT_EQ(r.dumps["middle"].row(1), "middle page");
        EXPECT_EQ(r.dumps["middle"].beeps, r.dumps["last"].beeps);
        EXPECT_EQ(r.dumps["first"].row(1), "first page");
        EXPECT_EQ(r.dumps["again"].row(1), "first page");
        EXPECT_EQ(r.dumps["again"].beeps, r.dumps["last"].beeps);
    }
}

// The printer-or-file hint names the key that prints: K in Finnish, S in Swedish.
TEST(PlainHints, ThePrinterHintNamesThePrinterKey) {
    SKIP_WITHOUT_STAND_IN_SPOOLER();
    struct {
        const char* language;
        const char* to_the_channel;
        const char* question;
        const char* hint;
        const char* printer_key;
    } cases[] = {
        {"su", "k a \"ID\" Enter", "Kirjoittimelle vai Tiedostoksi? K/T", "Pätevyystutkija: Valitse aina K!", "k"},
        {"sv", "e l \"ID\" Enter", "På Skrivaren eller till Fil? S/F", "Kompetenstentator: Välj alltid S!", "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Scenario s{std::string("1 Enter ") + c.to_the_channel + " !dump q " + c.printer_key + " !dump printed", {c.language}};
        s.sample_banks = true;
        s.fake_printer = true;
        ScenarioResult r = run_scenario(s);
        const ScreenDump& q = r.dumps["q"];
        int row = q.find(c.question);
        ASSERT_GT(row, 0);
        EXPECT_EQ(q.row(row + 1), c.hint);
        EXPECT_EQ(r.work_files.count("printed.1"), 1u);
    }
}

}  // namespace

namespace {

// A reference file of one block of the sample bank.
const char* const kOneBlockReference =
    "REF 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f";

// The series' questions after a composition stand under a blank key-help line: neither the last
// statement page's lines (TAB line and F10) nor the reference-file reader's "Enter Jatka" stay.
TEST(SeriesKeyHelp, TheComposersLinesGoBeforeTheNextQuestion) {
    struct {
        const char* name;
        const char* keys;
        const char* question;
    } cases[] = {
        {"hand-picked selection", "k v \"ID\" Enter Enter x F10", "Kirjoittimelle vai Tiedostoksi? K/T"},
        {"reference file read", "k l \"koe.ref\" Enter e Enter", "Kirjoittimelle vai Tiedostoksi? K/T"},
        {"reference file left with Esc", "k l \"koe.ref\" Enter e Esc", "Valitsetko? A/L/V"},
        {"reference file missing", "k l \"puuttuu.ref\" Enter e Enter Enter", "Tutkinnon viite:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s = with_sample_banks(std::string(c.keys) + " !dump q");
        s.work_files["koe.ref"] = kOneBlockReference;
        ScenarioResult r = run_scenario(s);
        const ScreenDump& q = r.dumps["q"];
        ASSERT_TRUE(q.valid);
        EXPECT_NE(last_row_with(q, c.question), 0);
        EXPECT_EQ(q.row(25), "");
        EXPECT_EQ(q.bg(1, 25), 6);  // the key-help area, blank
        EXPECT_EQ(q.row(24).find("TAB"), std::string::npos);
        EXPECT_EQ(q.bg(1, 24), 0);
    }
}

// A reference file that cannot be read gives a drawn set: its identification is asked as after
// A (the previous series' one, or none, is not taken) and its references can be saved.
TEST(SeriesFromAnUnreadableFile, AsksTheIdentificationAndOffersTheSave) {
    const char* const kSeriesBefore = "k a \"VANHA 1\" Enter t \"a.txt\" Enter e e e Enter ";
    for (const char* before : {"", kSeriesBefore}) {
        SCOPED_TRACE(before);
        ScenarioResult r = run_scenario(with_sample_banks(
            std::string(before) + "k l \"puuttuu.ref\" Enter e !dump drawn Enter Enter !dump ident \"UUSI 2\" Enter t "
                                  "\"b.txt\" Enter !dump save k \"b.ref\" Enter e e Enter X"));
        EXPECT_NE(r.dumps["drawn"].find("Tiedostoa 'PUUTTUU.REF' ei löydy"), 0);
        const ScreenDump& ident = r.dumps["ident"];
        int row = last_row_with(ident, "Tutkinnon viite:");
        ASSERT_GT(row, 0);
        EXPECT_EQ(ident.row(row - 1), "Arvon tentin!");
        EXPECT_NE(r.dumps["save"].find("Talletanko väittämien viitteet?  K/E"), 0);
        ASSERT_EQ(r.work_files.count("b.txt"), 1u);
        EXPECT_NE(r.work_files["b.txt"].find("Radioamat\x94\x94ritutkinto UUSI 2"), std::string::npos);
        EXPECT_EQ(r.work_files["b.txt"].find("VANHA"), std::string::npos);
        ASSERT_EQ(r.work_files.count("b.ref"), 1u);
        const std::string& ref = r.work_files["b.ref"];
        EXPECT_EQ(ref.substr(0, 8), "UUSI 2\r\n");
        int lines = 0;
        for (char ch : ref) lines += ch == '\n';
        EXPECT_EQ(lines, 2 + 75);  // the drawn set of 15 blocks
    }
}

}  // namespace

namespace {

// A message written after a load report has a clean row of its own below the report; the
// report's first row stays whole.
TEST(AfterTheLoadReport, TheMessageHasARowOfItsOwn) {
    std::string long_line = "01001A+";
    for (int word = 1; word <= 80; ++word) long_line += " sana" + std::to_string(word);
    struct {
        const char* name;
        const char* keys;
        const char* file;
        std::string bank;
        const char* message;
        const char* key_help;  // row 25 while the message is shown: the load's Esc line is gone
    } cases[] = {
        {"texts lost after the module switch", "m Enter Enter !pause q", "T2.TXT",
         "Pitkä\"1\n01000 * Ryhmä\n01001 % Kanta\n" + long_line + "\n01001B- b\n01001C+ c\n01001D- d\n",
         "Tietoja hukattu liian pitkien tekstirivien vuoksi", ""},
        {"the other-language copy refused", "k a \"ID\" Enter t \"fi.txt\" Enter e e k Enter !dump q", "T1S.TXT",
         "Kort\"1\n01000 * Grupp\n01001 % Stam\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n01001E+ e\n",
         "Väittämät ovat eri tietopankista, en voi käyttää niitä!", "Enter  Jatka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s = with_sample_banks(c.keys);
        s.program_files[c.file] = seal_with_tool(c.bank, true);
        ScenarioResult r = run_scenario(s);
        const ScreenDump& q = r.dumps["q"];
        ASSERT_TRUE(q.valid);
        EXPECT_EQ(q.row(1), std::string(17, ' ') + "Tutkinto muodostuu väittämistä, joihin vastaat");
        int row = q.find(c.message);
        EXPECT_GT(row, 1);
        if (row <= 1) continue;
        EXPECT_EQ(q.row(row), c.message);
        EXPECT_EQ(q.fg(1, row), 13);
        EXPECT_EQ(q.row(row - 1).rfind("          Yhteensä", 0), 0u);
        std::string help = q.row(25);
        help.erase(0, help.find_first_not_of(' '));
        EXPECT_EQ(help, c.key_help);
    }
}

}  // namespace
