// Whole-program runs of the paper series: automatic mode, the composition choices, the saved
// reference file read back, the Swedish copy, the wrap width afterwards, and a failing disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "scenario.h"

namespace {

// Plays scripted keys through complete runs of the program, then checks the screens dumped on the
// way, the exit code and the files left behind. Keys passed to this helper begin at the main menu:
// su has skipped the language question, and 1 with Enter has dealt with the module question. Files
// are compared as CP437 bytes, for example \x84 for ä and \x94 for ö, while screen dumps and
// printer output are compared with plain UTF-8 literals.
Scenario series(const std::string& keys) {
    Scenario s{"1 Enter " + keys, {"su"}};
    s.sample_banks = true;
    return s;
}

// The lines of a document that start with the margin and a box.
int boxes_in(const std::string& document) {
    int n = 0;
    // Stepping at by one after a match keeps find from returning the same place for ever. The
    // pattern ends at the blank inside the box, so a filled box such as ( +) counts as well as an
    // empty one. It is not tied to a line start, so a box with a deeper indent would count too.
    for (size_t at = 0; (at = document.find("      ( ", at)) != std::string::npos; ++at) ++n;
    return n;
}

TEST(PaperSeries, AutomaticModeAsksOnlyTheIdentificationAndTheOtherLanguage) {
    SKIP_WITHOUT_STAND_IN_SPOOLER();
    // Ctrl-K at the menu takes the place of K and the A/L choice. After the identification the
    // next key needed is the e that declines the Swedish copy; destination, reference file and
    // stencil are settled without a key.
    Scenario s = series("C-k !dump ident \"AUTO 1\" Enter !dump other e Enter !dump menu X");
    s.fake_printer = true;
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 0);
    // find on a screen dump gives the row of the text, counted from 1, and 0 when it is absent.
    // The finds on file contents below are those of std::string, where absence is npos and 0 means
    // the very beginning.
    EXPECT_NE(r.dumps["ident"].find("Tutkinnon viite:"), 0);
    EXPECT_NE(r.dumps["other"].find("Haluatko väittämät myös ruotsiksi? K/E"), 0);
    EXPECT_EQ(r.dumps["other"].find("Talletanko"), 0);
    EXPECT_EQ(r.dumps["other"].find("kaavaimen? K/E"), 0);
    // Paper and stencil went to the printer, each closing with Ctrl-K.
    ASSERT_EQ(r.work_files.count("printed.1"), 1u);
    ASSERT_EQ(r.work_files.count("printed.2"), 1u);
    const std::string& paper = r.work_files["printed.1"];
    EXPECT_NE(paper.find("Radioamatööritutkinto AUTO 1"), std::string::npos);
    EXPECT_NE(paper.find(" Ctrl-K\r\n\r\n\f"), std::string::npos);
    EXPECT_EQ(boxes_in(paper), 60);
    // The stencil's box is followed at once by the line end: it carries the marks without the
    // claim texts.
    EXPECT_NE(r.work_files["printed.2"].find("      ( +)\r\n"), std::string::npos);
    EXPECT_NE(r.dumps["menu"].find("PÄÄVALIKKO"), 0);
}

TEST(PaperSeries, DrawnSeriesToFilesAndItsReferenceFileReadBack) {
    // The questions after the paper come in a fixed order: save the reference file, make the
    // stencil, print in the other language. Here the first two get k and a file name and the third
    // gets e. The exam started with T then reads the koe.ref just written.
    ScenarioResult r = run_scenario(series(
        "k a \"ID 7\" Enter t \"koe.txt\" Enter k \"koe.ref\" Enter k t \"kaavain.txt\" Enter e "
        "Enter t l \"koe.ref\" Enter e Enter !dump read Esc X"));
    ASSERT_EQ(r.work_files.count("koe.txt"), 1u);
    ASSERT_EQ(r.work_files.count("koe.ref"), 1u);
    ASSERT_EQ(r.work_files.count("kaavain.txt"), 1u);
    const std::string& ref = r.work_files["koe.ref"];
    EXPECT_EQ(ref.substr(0, 6), "ID 7\r\n");
    // The last line ends in CR and form feed with no LF, so the count of newlines below does not
    // include it.
    EXPECT_EQ(ref.substr(ref.size() - 2), "\r\f");
    int lines = 0;
    for (char c : ref) lines += c == '\n';
    // Two heading lines, the identification and the bank, then one line for each stem and claim:
    // 15 stems with four claims each give 15 + 60 = 75.
    EXPECT_EQ(lines, 2 + 75);
    EXPECT_EQ(boxes_in(r.work_files["koe.txt"]), 60);
    // Read back as an exam from the file: the same 75 entries, 60 claims.
    EXPECT_NE(r.dumps["read"].find("Luin ja hyväksyin 60 tenttiväitettä!"), 0);
}

TEST(PaperSeries, FromAReferenceFileNeverOffersTheSave) {
    Scenario s = series("k l !dump name \"koe.ref\" Enter e Enter t \"koe.txt\" Enter !dump after Esc e e Enter X");
    // A reference file of one block of the sample bank.
    s.work_files["koe.ref"] = "REF 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f";
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.dumps["name"].find("Tutkinnon viite"), 0);  // no identification prompt for L
    // The save question is the first one after a drawn paper, so this dump, taken right after the
    // file name, is where it would show.
    EXPECT_EQ(r.dumps["after"].find("Talletanko"), 0);
    ASSERT_EQ(r.work_files.count("koe.txt"), 1u);
    EXPECT_NE(r.work_files["koe.txt"].find("Radioamat\x94\x94ritutkinto REF 1"), std::string::npos);
    // The reference file has one stem, 01001, and its claims A to D; the stem gets no box.
    EXPECT_EQ(boxes_in(r.work_files["koe.txt"]), 4);
}

TEST(PaperSeries, TheSwedishCopyAndTheWrapWidthAfterwards) {
    // The keys e e decline the reference file and the stencil, and k accepts the Swedish copy,
    // which then asks for its own destination and the same two follow-up questions. J afterwards
    // pages through the claims on screen.
    ScenarioResult r = run_scenario(series(
        "k a \"ID\" Enter t \"fi.txt\" Enter e e k Enter t \"sv.txt\" Enter e e Enter j !dump page Esc X"));
    ASSERT_EQ(r.work_files.count("fi.txt"), 1u);
    ASSERT_EQ(r.work_files.count("sv.txt"), 1u);
    const std::string& sv = r.work_files["sv.txt"];
    EXPECT_NE(sv.find("Radioamat\x94rexam ID"), std::string::npos);
    EXPECT_NE(sv.find("sida 1("), std::string::npos);
    EXPECT_NE(sv.find("T1-modul\r\n"), std::string::npos);
    EXPECT_NE(sv.find("T1S.TXT ratko-provbank 2026-12."), std::string::npos);
    EXPECT_NE(r.work_files["fi.txt"].find("T1.TXT ratko-n\x84ytepankki 2026-12."), std::string::npos);
    // Back on screen after the series the texts wrap at 62 columns (claims from column 7).
    const ScreenDump& page = r.dumps["page"];
    ASSERT_TRUE(page.valid);
    // size() counts bytes, and ä and ö take two each in these rows, so the limit of 80 is an upper
    // bound on bytes and not an exact column count.
    for (int y = 1; y <= 23; ++y) EXPECT_LE(page.row(y).size(), 6u + 62u + 12u) << page.row(y);
    // The Finnish group title shows that the bank in use is the Finnish one again, although the
    // Swedish one was needed for the copy in between.
    EXPECT_NE(page.find("Ohmin laki, sivu 1"), 0);
}

// However the other-language copy of a series ends (its bank missing, its load stopped with Esc,
// the copy printed), the next command runs on the bank of the screen's language at the paper's
// width: also after a second series, when the width is already the paper's.
TEST(PaperSeries, EveryCommandAfterASeriesHasTheBankOfTheScreen) {
    const struct {
        const char* what;
        const char* second_copy;  // the keys from the other-language question of the second series to the menu
        // False leaves T1S.TXT out of the sample files, so that the load for the copy finds no
        // bank.
        bool other_bank;
    } cases[] = {
        {"other bank missing", "k Enter Enter", false},
        {"its load stopped with Esc", "k !ahead Esc Enter", true},
        {"copy printed", "k Enter t \"sv.txt\" Enter e e Enter", true},
    };
    for (const auto& c : cases) {
        // The first series declines all three follow-up questions. The second declines two, and
        // second_copy answers the third, so each case differs only in how the Swedish copy ends
        // before J is pressed.
        Scenario s = series(std::string("k a \"ID1\" Enter t \"p1.txt\" Enter e e e Enter ") +
                            "k a \"ID2\" Enter t \"p2.txt\" Enter e e " + c.second_copy + " j !dump page Esc X");
        if (!c.other_bank) s.sample_files_left_out = {"T1S.TXT"};
        ScenarioResult r = run_scenario(s);
        const ScreenDump& page = r.dumps["page"];
        ASSERT_TRUE(page.valid) << c.what;
        EXPECT_NE(page.find("Ohmin laki, sivu 1"), 0) << c.what;
        // This message would mean that the command ran but found no claims to show, as with a bank
        // left empty or wrong by the copy.
        EXPECT_EQ(page.find("En löydä haluttuja väittämiä"), 0) << c.what;
        for (int y = 1; y <= 23; ++y) EXPECT_LE(page.row(y).size(), 6u + 62u + 12u) << c.what << ": " << page.row(y);
        EXPECT_EQ(r.exit_code, 0) << c.what;
    }
}

TEST(PaperSeries, AFullDiskIsReportedAndNeverTakenForSuccess) {
    if (scenario_on_web()) GTEST_SKIP() << "no /dev/full in a web page";
    // /dev/full can be opened, but writing to it fails for lack of space. The failure therefore
    // comes from the writing and not from the opening, which
    // ADestinationThatCannotBeOpenedIsRefusedWithTheReason covers.
    ScenarioResult r = run_scenario(series("k a \"ID\" Enter t \"/dev/full\" Enter k !dump failed Esc e e e Enter X"));
    const ScreenDump& failed = r.dumps["failed"];
    EXPECT_NE(failed.find("kirjoittaminen ei onnistu tiedostoon /DEV/FULL"), 0);
    EXPECT_NE(failed.find("Tarkista, onko levyke kirjoitussuojattu"), 0);
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace

namespace {

TEST(OfficialExam, EndsWithTheAnswersFileAndNoResults) {
    // Each of the three particulars, place, supervisor and name, is typed, closed with Enter and
    // confirmed with k. Then three of the four claims are answered and F10 ends the exam with the
    // last one open.
    Scenario s = series(
        "t l \"virallinen.ref\" Enter k Enter \"Espoo\" Enter k \"Valvoja V\" Enter k \"Nimi N\" Enter k "
        "+ + - !dump page F10 !dump written Enter X");
    // A fixed date makes the name of the answers file predictable: 2026-12-22 gives E, then
    // 261222, then .000.
    s.env["RATKO_TODAY"] = "2026-12-22";
    // The file is sealed, unlike the plain reference file written by hand in
    // FromAReferenceFileNeverOffersTheSave.
    s.work_files["virallinen.ref"] = seal_with_tool(
        "VIRALLINEN 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n");
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.dumps["page"].find("sivu 1"), 0);
    const ScreenDump& written = r.dumps["written"];
    EXPECT_NE(written.find("Tentin vastaukset ovat nyt tiedostossa E261222.000"), 0);
    // The result is kept off the screen, yet the answers file does contain it; see the check for
    // Tulos below.
    EXPECT_EQ(written.find("Tuloksesi"), 0);
    ASSERT_EQ(r.work_files.count("E261222.000"), 1u);
    const std::string& file = r.work_files["E261222.000"];
    // Position 0 requires the heading to be the very first text of the file, not just somewhere in
    // it.
    EXPECT_EQ(file.find("      Radioamat\x94\x94ritutkinto VIRALLINEN 1\r\n"), 0u);
    EXPECT_NE(file.find("Tutkintopaikkakunta: Espoo"), std::string::npos);
    EXPECT_NE(file.find("22.12.2026\r\n"), std::string::npos);
    EXPECT_NE(file.find("Tutkinnon valvoja: Valvoja V\r\n"), std::string::npos);
    EXPECT_NE(file.find("Tutkittavan nimi: Nimi N\r\n"), std::string::npos);
    EXPECT_NE(file.find("      Tulos "), std::string::npos);
    EXPECT_NE(file.find("      ( +) "), std::string::npos);  // the answered copy
}

}  // namespace

namespace {

// Control characters typed into the texts printed into documents beep and are not kept: the
// particulars of an official exam (its answers file) and the identification of a series.
TEST(DocumentTexts, ControlCharactersBeepAndAreNotKept) {
    const struct {
        const char* what;
        const char* keys;
        const char* file;
        // The blanks at the end matter: a kept control character would stand right after the typed
        // text and break the match.
        const char* expected;
        // Counts the refused keys between the two dumps: Ctrl-A and Tab for the particulars, and
        // Tab, Ctrl-A and Ctrl-K for the identification. The Ctrl-B in the supervisor's name comes
        // after the second dump, so it is not in the 2.
        int beeps;
    } cases[] = {
        {"particulars",
         "t l \"virallinen.ref\" Enter k Enter !dump typing \"Es\" C-a \"poo\" Tab Enter !dump typed k "
         "\"Valvoja\" C-b Enter k \"Nimi\" Enter k + F10 Enter X",
         "E261222.000", "Tutkintopaikkakunta: Espoo  ", 2},
        {"identification", "k a !dump typing \"I\" Tab \"D\" C-a C-k Enter !dump typed t \"koe.txt\" Enter e e e Enter X",
         "koe.txt", "Radioamat\x94\x94ritutkinto ID ", 3},
    };
    for (const auto& c : cases) {
        Scenario s = series(c.keys);
        s.env["RATKO_TODAY"] = "2026-12-22";
        s.work_files["virallinen.ref"] = seal_with_tool(
            "VIRALLINEN 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n");
        ScenarioResult r = run_scenario(s);
        // The counter runs from the start of the program, so the difference removes earlier beeps,
        // such as the one at the menu.
        EXPECT_EQ(r.dumps["typed"].beeps - r.dumps["typing"].beeps, c.beeps) << c.what;
        ASSERT_EQ(r.work_files.count(c.file), 1u) << c.what;
        EXPECT_NE(r.work_files[c.file].find(c.expected), std::string::npos) << c.what << ": " << r.work_files[c.file];
    }
}

TEST(PaperSeries, AnOtherLanguageBankWithOtherStatementsIsRefused) {
    // The Swedish bank below is sealed so that it loads normally; the refusal then comes from
    // comparing its statements with those of the series and not from the check of its trailer.
    Scenario s = series("k a \"ID\" Enter t \"fi.txt\" Enter e e k Enter !dump refused Enter Enter X");
    // A Swedish bank with only the first group of the Finnish one.
    s.program_files["T1S.TXT"] = seal_with_tool(
        "Kort\"1\n01000 * Grupp\n01001 % Stam\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n01001E+ e\n", true);
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.dumps["refused"].find("Väittämät ovat eri tietopankista, en voi käyttää niitä!"), 0);
    EXPECT_EQ(r.work_files.count("fi.txt"), 1u);
    EXPECT_EQ(r.work_files.size(), 1u);  // no Swedish copy was written
}

}  // namespace

namespace {

TEST(PaperSeries, ADestinationThatCannotBeOpenedIsRefusedWithTheReason) {
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string name;  // typed at the file name, or "" for the printer
        std::string reason;
    } cases[] = {
        {"a directory", {"su"}, "/tmp", "Nimi on hakemisto, ei tiedosto: /TMP"},
        {"a missing directory", {"su"}, "puuttuu/koe.txt", "Hakemistoa ei löydy: PUUTTUU/KOE.TXT"},
        {"a missing directory in Swedish", {"sv"}, "saknas/prov.txt", "Katalogen finns inte: SAKNAS/PROV.TXT"},
        {"a port without its device", {"su"}, "LPT2", "Laite ei ole käytettävissä: LPT2"},
        {"no print program", {"su"}, "", "Tulostusohjelma lp ei käynnisty: prn"},
        {"a printer named but missing (Windows)", {"su"}, "", "Kirjoitinta ei löydy: no such printer"},
    };
    for (const auto& c : cases) {
        struct stat st;
        // LPT2 corresponds to /dev/lp1. Where that device exists the port could be opened and
        // there would be no refusal to see.
        if (c.name == "LPT2" && stat("/dev/lp1", &st) == 0) continue;  // this machine has the port
        // The page prints through the browser; Windows through its own spooler, not lp.
        bool windows_case = c.label == std::string("a printer named but missing (Windows)");
        // An empty name means a printer case. Of the two, the Windows one runs on Windows alone
        // and the lp one elsewhere, and neither runs in a web page.
        if (c.name.empty() && (scenario_on_web() || windows_case != scenario_on_windows())) continue;
        bool swedish = c.args[0] == "sv";
        // The answer letters follow the language: K or T in Finnish, S or F in Swedish. A file
        // choice also types the name.
        std::string choice = c.name.empty() ? (swedish ? "s" : "k") : (swedish ? "f \"" : "t \"") + c.name + "\" Enter";
        std::string no = swedish ? " n" : " e";
        Scenario s{"1 Enter " + std::string(swedish ? "e l" : "k a") + " \"ID\" Enter " + choice +
                       " !dump refused Esc" + no + no + no + " Enter X",
                   c.args};
        s.sample_banks = true;
        s.env["PATH"] = "/nonexistent";  // no spooler to be found
        s.env["RATKO_PRINTER"] = "no such printer";  // nor a printer of the Windows spooler
        ScenarioResult r = run_scenario(s);
        const ScreenDump& refused = r.dumps["refused"];
        int row = refused.find(c.reason);
        ASSERT_NE(row, 0) << c.label;
        // The message starts in column 1, so the colour of that one cell stands for the line.
        EXPECT_EQ(refused.fg(1, row), 13) << c.label;  // light magenta
        // Then the question again, on the next line.
        EXPECT_NE(refused.row(row + 1).find(swedish ? "På Skrivaren eller till Fil?" : "Kirjoittimelle vai Tiedostoksi?"),
                  std::string::npos)
            << c.label;
        EXPECT_EQ(r.exit_code, 0) << c.label;
        // A refused destination must not leave even an empty file behind.
        EXPECT_EQ(r.work_files.size(), 0u) << c.label;
    }
}

TEST(PaperSeries, AReferenceFileThatCannotBeOpenedAsksForTheNameAgain) {
    ScenarioResult r = run_scenario(
        series("k a \"ID\" Enter t \"koe.txt\" Enter k \"/tmp\" Enter !dump refused \"koe.ref\" Enter e e Enter X"));
    const ScreenDump& refused = r.dumps["refused"];
    int row = refused.find("Nimi on hakemisto, ei tiedosto: /TMP");
    ASSERT_NE(row, 0);
    // The whole row must equal the prompt, so the refused name is gone from the field and the next
    // name can be typed without erasing anything.
    EXPECT_EQ(refused.row(row + 1), "Nimeä väittämien viitetiedosto:");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.work_files.count("koe.ref"), 1u);
    EXPECT_EQ(r.work_files["koe.ref"].substr(0, 4), "ID\r\n");
}

TEST(PaperSeries, ASpoolerThatNeverEndsIsStoppedWithEsc) {
    if (scenario_on_web()) GTEST_SKIP() << "the page prints through the browser, without a spooler";
    SKIP_WITHOUT_STAND_IN_SPOOLER();
    Scenario s = series("k a \"ID\" Enter k !ahead Esc !dump stopped Esc e e e Enter X");
    // exec keeps the process number of the shell, so the number in lp.pid is that of the sleep
    // itself. The script never reads its input and would outlast the test by far.
    s.printer_script = "echo $$ > lp.pid\nexec sleep 600\n";
    ScenarioResult r = run_scenario(s);
    const ScreenDump& stopped = r.dumps["stopped"];
    EXPECT_NE(stopped.find("kirjoittaminen ei onnistu tiedostoon prn"), 0);
    EXPECT_NE(stopped.find("Tarkista, onko levyke kirjoitussuojattu"), 0);
    EXPECT_EQ(r.exit_code, 0);
    pid_t spooler = std::atoi(r.work_files["lp.pid"].c_str());
    // A missing or empty lp.pid makes atoi give 0, and kill with 0 would signal the whole process
    // group of the test.
    ASSERT_GT(spooler, 0);
    // Signal 0 only asks whether the process exists. An ended child that nobody has waited for
    // still exists, so this also requires the program to collect it.
    bool alive = kill(spooler, 0) == 0;
    // Cleans up before the failure is reported, so that a failed test leaves no sleeper for ten
    // minutes.
    if (alive) kill(spooler, SIGKILL);
    EXPECT_FALSE(alive) << "the spooler was left running";
}

TEST(PaperSeries, AutomaticModeWithAFailingPrinterReportsOnceThenAsks) {
    SKIP_WITHOUT_STAND_IN_SPOOLER();
    Scenario s = series("C-k \"AUTO\" Enter !dump failed k !dump asked t \"koe.txt\" Enter Esc e Enter X");
    // Each start adds a line to tries. cat takes all the input, so the exit status is the only
    // sign of failure.
    s.printer_script = "echo x >> tries\ncat > /dev/null\nexit 1\n";
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.dumps["failed"].find("kirjoittaminen ei onnistu tiedostoon prn"), 0);
    EXPECT_NE(r.dumps["asked"].find("Kirjoittimelle vai Tiedostoksi? K/T"), 0);
    ASSERT_EQ(r.work_files.count("koe.txt"), 1u);
    EXPECT_NE(r.work_files["koe.txt"].find(" Ctrl-K\r\n\r\n\f"), std::string::npos);
    EXPECT_EQ(r.work_files["tries"], "x\nx\n");  // the paper once, the stencil once
}

}  // namespace
