// Whole-program runs of the bank loader and the guidance viewer: the load report in both
// languages, refused files and their exit codes, the search locations, reloading from the menu
// and paging through the guidance.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

// Bank text shared by the tests that need a valid file. Group 01000 holds claims A to D and group
// 02000 holds A to E, so the load report must count 4, 5 and 9 in all. The title is the part of
// the first line before the quote mark. Adding or removing a claim here changes the numbers
// expected below.
const char* const kSmallBank =
    "Näytepankki\"2026-12\n"
    "01000 * Yksiköt\n"
    "01001 % Mitkä pitävät paikkansa?\n"
    "01001A+ Yksi\n01001B- Kaksi\n01001C+ Kolme\n01001D- Neljä\n"
    "02000 * Teho\n"
    "02001 % Runko\n"
    "02001A+ a\n02001B+ b\n02001C- c\n02001D- d\n02001E+ e\n";

TEST(BankReport, TwoGroupsInBothLanguages) {
    // The expected strings keep their blanks, because whole rows are compared. "Yhteensä" carries
    // two trailing blanks to make it as long as "Sammanlagt", so one padding width serves both
    // languages.
    const struct {
        const char* language;
        const char* file;
        const char* row1;
        const char* heading;
        const char* total;
        const char* key_help;
        const char* source;
    } cases[] = {
        {"su", "T1.TXT", "                 Tutkinto muodostuu väittämistä, joihin vastaat",
         "          Väiteryhmä                                                Väitteitä",
         "          Yhteensä  ", "Enter  Jatka", "perustuvat julkaisuun"},
        {"sv", "T1S.TXT", "              Provet är uppbyggt av påståenden, som Du skall svara",
         "          Påståendegrupp                                            Påståenden",
         "          Sammanlagt", "Enter  Fortsätt", "baserade på publikationen"},
    };
    for (const auto& c : cases) {
        // The first argument is the key script: words separated by blanks, where !dump stores the
        // screen at that moment under the name after it. The second is the command line. With the
        // language given there, the first key to answer is 1, for module T1.
        Scenario s{"1 !dump report Enter !dump menu X", {c.language}};
        // The bank has to go through the sealing tool. Plain text in its place ends the program
        // with exit code 3, as UnofficialFileEndsWithExitCode3 shows.
        s.program_files[c.file] = seal_with_tool(kSmallBank, true);
        ScenarioResult r = run_scenario(s);
        EXPECT_EQ(r.exit_code, 0) << c.language;
        const ScreenDump& d = r.dumps["report"];
        EXPECT_EQ(d.row(1), c.row1);
        EXPECT_EQ(d.row(3), "");
        EXPECT_NE(d.row(4).find(c.source), std::string::npos) << d.row(4);
        // Colour lookups take the column first and then the row, so (20, 4) is on row 4 and (1,
        // 25) is on the key-help row.
        EXPECT_EQ(d.fg(20, 4), 11);
        EXPECT_EQ(d.row(5), std::string(15, ' ') + "Näytepankki");
        EXPECT_EQ(d.fg(15, 5), 11);
        EXPECT_EQ(d.row(7), c.heading);
        // The counts end in the same column whatever the length of the name: 10 blanks, 7 letters
        // and 54 blanks make 71, as do 10 + 4 + 57 for Teho and 20 + 51 for the total. Each is
        // followed by a count six characters wide.
        EXPECT_EQ(d.row(9), "          Yksiköt" + std::string(54, ' ') + "     4");
        EXPECT_EQ(d.row(10), "          Teho" + std::string(57, ' ') + "     5");
        EXPECT_EQ(d.row(12), c.total + std::string(51, ' ') + "     9");
        EXPECT_NE(d.row(25).find(c.key_help), std::string::npos);
        EXPECT_EQ(d.bg(1, 25), 6);
        EXPECT_EQ(d.fg(40, 25), 15);
        // "su" and "sv" differ in their second letter alone, so that letter picks the menu
        // heading.
        EXPECT_EQ(r.dumps["menu"].row(3), c.language[1] == 'u' ? "PÄÄVALIKKO" : "HUVUDMENY");
    }
}

// The numbering errors go to a redirected standard output in the locale's character set: UTF-8
// where the locale says so and in the C locale (whose ASCII has no ä), ISO 8859-1 in a Latin-1
// locale. The Windows build writes the system's ANSI code page (1252 under wine here), the web
// build UTF-8 always.
TEST(BankReport, NumberingErrorsGoToStandardOutputAndEndWithExitCode1) {
    const struct {
        const char* locale;
        const char* a_umlaut;
    } cases[] = {{"C.UTF-8", "\xc3\xa4"}, {"C", "\xc3\xa4"}, {"fi_FI.ISO-8859-1", "\xe4"}};
    for (const auto& c : cases) {
        // No X at the end: the Enter that leaves the report also ends the program, because the
        // bank is refused.
        Scenario s{"1 !dump report Enter", {"su"}};
        // Claim 01002B inside block 01001 gives the order error, and block 01002, cut off after B
        // by the next stem, gives the missing-choices error. Output is compared whole, so block
        // 01003, which ends the file after A, must add no line of its own.
        s.program_files["T1.TXT"] = seal_with_tool(
            "T\n01001 % s\n01001A+ a\n01002B- b\n01001C+ c\n01001D- d\n"
            "01002 % s\n01002A+ a\n01002B- b\n01003 % s\n01003A+ a\n",
            true);
        s.env["LC_ALL"] = c.locale;
        // The platform outranks the case's locale: on Windows and on the web all three cases
        // expect the same bytes.
        std::string a_umlaut = scenario_on_windows() ? "\xe4" : scenario_on_web() ? "\xc3\xa4" : c.a_umlaut;
        if (std::string(c.locale).find("ISO") != std::string::npos) {
            // The Latin-1 locale has to be made for the test. If that fails, the test is marked as
            // failed but the loop goes on, so the results of the other locales still count.
            if (latin1_locale_dir().empty()) {
                ADD_FAILURE() << "no locale " << c.locale << " could be made (localedef, package locales)";
                continue;
            }
            s.env["LOCPATH"] = latin1_locale_dir();
        }
        ScenarioResult r = run_scenario(s);
        EXPECT_EQ(r.exit_code, 1) << c.locale;
        EXPECT_EQ(r.standard_output, "Tiedosto 'T1.TXT': 01002 'j" + a_umlaut + "rjestys'\r\n" +
                                         "Tiedosto 'T1.TXT': 01002 'puuttuu vaihtoehtoja'\r\n")
            << c.locale;
        // The report is shown despite the errors, with the warning on row 5 and a coloured
        // asterisk at the start of row 9. The screen is cleared only afterwards, which the last
        // check of the loop confirms.
        const ScreenDump& d = r.dumps["report"];
        EXPECT_EQ(d.row(5), "Tiedostossa virheitä");
        EXPECT_EQ(d.fg(1, 5), 13);
        EXPECT_EQ(d.row(9).substr(0, 1), "*");
        EXPECT_EQ(d.fg(1, 9), 13);
        EXPECT_EQ(r.final_screen.row(1), "");
    }
}

TEST(BankReport, UnofficialFileEndsWithExitCode3) {
    Scenario s{"1 Enter", {"sv"}};
    // The text is stored without sealing, and that alone makes the file unofficial.
    s.program_files["T1S.TXT"] = "T\n01001 % s\n";
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 3);
    // ScreenDump's find is compared with 0 for "not found", unlike std::string's find on a single
    // row, which is compared with npos. Mixing the two up gives a check that tests the wrong
    // thing.
    EXPECT_NE(r.final_screen.find("Filen 'T1S.TXT' är inte officiell."), 0);
}

// Every reader's fatal end ends the program the same way, whichever command met it: a bank refused
// for its numbering (exit code 1, after the report, from a clear screen), an unofficial file read
// in strict mode and '*' at a developer diagnostic (exit code 3, the message left on the screen).
TEST(BankReport, FatalEndsOfTheReadersFromEveryCommand) {
    // The stem is numbered 01002 but its claims 01001, so the order error names 01001. The tests
    // compare output just up to the "j", before the first letter whose bytes depend on the locale.
    const std::string refused = seal_with_tool("T\n01002 % s\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n", true);
    const struct {
        const char* label;
        const char* keys;
        // program_files go beside the program, work_files into the current directory, where the
        // reference files are looked up.
        std::map<std::string, std::string> program_files, work_files;
        int exit_code;
        const char* shown;     // on the final screen; "" for a clear screen
        const char* printed;   // how standard output begins (the error word is in the locale's encoding)
    } cases[] = {
        {"the guidance file unofficial", "1 Enter o", {{"TOPAS", "opas\n"}}, {}, 3,
         "Tiedosto 'TOPAS' ei ole virallinen.", ""},
        {"an official exam's reference file unofficial", "1 Enter t l \"koe.ref\" Enter k", {},
         {{"koe.ref", "KOE\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n"}}, 3,
         "ei ole virallinen.", ""},
        {"the other module's bank refused", "1 Enter m Enter", {{"T2.TXT", refused}}, {}, 1, "",
         "Tiedosto 'T2.TXT': 01001 'j"},
        {"a reference file naming a refused bank", "1 Enter t l \"r.ref\" Enter e Enter", {{"T2.TXT", refused}},
         {{"r.ref", "R\r\nT2.TXT ratko-n\x84ytepankki\r\n02001\r\n\r\f"}}, 1, "",
         "Tiedosto 'T2.TXT': 01001 'j"},
        {"the paper series' other language refused",
         "1 Enter k a \"ID 7\" Enter t \"koe.txt\" Enter e k t \"kaavain.txt\" Enter k Enter", {{"T1S.TXT", refused}},
         {}, 1, "", "Tiedosto 'T1S.TXT': 01001 'j"},
        {"'*' at a diagnostic", "1 *",
         {{"T1.TXT", seal_with_tool("T\n01151 % s\n01151A+ a\n01151B- b\n01151C+ c\n01151D- d\n", true)}}, {}, 3,
         "odoref=", ""},
    };
    for (const auto& c : cases) {
        Scenario s{c.keys, {"su"}};
        // The sample banks let each case reach its command. A bank that the case supplies under
        // the same name has to win over the sample, or the refusal would not occur.
        s.sample_banks = true;
        s.program_files = c.program_files;
        s.work_files = c.work_files;
        ScenarioResult r = run_scenario(s);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.label;
        // A clear screen is judged from rows 1, 12 and 24 rather than from all 25.
        if (*c.shown)
            EXPECT_NE(r.final_screen.find(c.shown), 0) << c.label;
        else
            EXPECT_EQ(r.final_screen.row(1) + r.final_screen.row(12) + r.final_screen.row(24), "") << c.label;
        // Just as many bytes as the expected beginning are compared, so a case with "" makes no
        // statement about standard output.
        std::string printed = r.standard_output.substr(0, std::string(c.printed).size());
        EXPECT_EQ(printed, c.printed) << c.label;
    }
}

TEST(BankReport, FoundInTheCurrentDirectoryAndMissingEverywhere) {
    Scenario found{"1 !dump report Enter X", {"su"}};
    // The bank lies in the current directory alone and under a lower-case name, yet it must be
    // found as T1.TXT.
    found.work_files["t1.txt"] = seal_with_tool(kSmallBank, true);
    EXPECT_NE(run_scenario(found).dumps["report"].find("Yhteensä"), 0);

    // A missing bank, unlike a refused one, is not fatal: the report names the file, Enter leads
    // on to the menu, and X ends with exit code 0. Several guidance tests rely on this and supply
    // no bank at all.
    ScenarioResult missing = run_scenario({"2 !dump report Enter X", {"su"}});
    EXPECT_EQ(missing.dumps["report"].row(5), "Tiedosto 'T2.TXT' on kateissa");
    EXPECT_EQ(missing.exit_code, 0);
}

TEST(BankReport, MenuReloadsTheOtherModuleAndLanguage) {
    // m switches from T1 to T2 and v from Finnish to Swedish. Each switch shows a new load report,
    // which an Enter must dismiss before the next menu key. The module survives the language
    // switch, so the third report is T2 in Swedish.
    Scenario s{"1 !dump t1 Enter m !dump t2 Enter v !dump t2s Enter X", {"su"}};
    s.sample_banks = true;
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.dumps["t1"].find("Turvallisuus"), 0);
    EXPECT_NE(r.dumps["t2"].find("Antennit"), 0);
    EXPECT_NE(r.dumps["t2s"].find("Antenner"), 0);
    EXPECT_NE(r.dumps["t2s"].find("Sammanlagt"), 0);
}

TEST(Guidance, PagesAndTheirKeyHelpLines) {
    Scenario s{"1 Enter o !dump p0 PgUp !dump same PgDn !dump p1 End PgDn PgDn PgDn !dump last F7 !dump back Home "
               "!dump home x !dump beep Esc !dump menu X",
               {"su"}};
    // Five texts but four pages: the fourth separator does not start a new page, and its text
    // follows directly on row 2 of the fourth. PgUp on the first page stays there, and F7 goes
    // back one page from the last.
    s.program_files["TOPAS"] =
        seal_with_tool("first page\n*\nsecond\n*\nthird\n*\nfourth page\n*\nfifth joins the fourth\n", true);
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.dumps["p0"].row(1), "first page");
    EXPECT_NE(r.dumps["p0"].row(25).find("Esc  Paluu valikkoon │ PgDn  Seuraava sivu"), std::string::npos);
    EXPECT_EQ(r.dumps["same"].row(1), "first page");
    EXPECT_EQ(r.dumps["p1"].row(1), "second");
    EXPECT_NE(r.dumps["p1"].row(25).find("PgUp  Edellinen sivu"), std::string::npos);
    EXPECT_NE(r.dumps["p1"].row(25).find("PgDn"), std::string::npos);
    // The last page: no PgDn, and the TAB line above the key-help line.
    EXPECT_EQ(r.dumps["last"].row(1), "fourth page");
    EXPECT_EQ(r.dumps["last"].row(2), "fifth joins the fourth");
    EXPECT_EQ(r.dumps["last"].row(25).find("PgDn"), std::string::npos);
    EXPECT_NE(r.dumps["last"].row(24).find("Shift-TAB  Edellinen"), std::string::npos);
    EXPECT_EQ(r.dumps["back"].row(1), "third");
    EXPECT_EQ(r.dumps["home"].row(1), "first page");
    // The beep count runs on through the whole scenario, so the one beep for the unknown key x is
    // the difference between two dumps.
    EXPECT_EQ(r.dumps["beep"].beeps - r.dumps["home"].beeps, 1);
    EXPECT_EQ(r.dumps["menu"].row(3), "PÄÄVALIKKO");
}

TEST(Guidance, OnePageAndAPageOfMoreThan24Lines) {
    std::string text;
    // Thirty lines without a separator make one page. Rows 1 to 24 show the first 24 lines and row
    // 25 is kept for the keys. PgDn neither scrolls to the rest nor beeps.
    for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
    Scenario s{"1 Enter o !dump page PgDn !dump again Esc X", {"su"}};
    s.program_files["TOPAS"] = seal_with_tool(text, true);
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.dumps["page"].row(1), "line 1");
    EXPECT_EQ(r.dumps["page"].row(24), "line 24");
    EXPECT_NE(r.dumps["page"].row(25).find("Esc  Paluu valikkoon"), std::string::npos);
    EXPECT_EQ(r.dumps["page"].row(25).find("PgDn"), std::string::npos);
    EXPECT_EQ(r.dumps["again"].row(1), "line 1");
    EXPECT_EQ(r.dumps["again"].beeps, r.dumps["page"].beeps);
}

TEST(Guidance, MissingFileThenTheOtherLanguageAndBack) {
    // The menu letters change with the language: o opens the guidance in Finnish and i in Swedish,
    // while v leads to Swedish and s back to Finnish. The Swedish pages loaded in between must not
    // be shown in place of the missing Finnish file.
    Scenario s{"1 Enter o !dump missing Enter v Enter i !dump sv Esc s Enter o !dump fi Enter X", {"su"}};
    s.program_files["TGUIDE"] = seal_with_tool("Svensk handledning\n", true);
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.dumps["missing"].row(1), "Opastustiedosto TOPAS puuttuu");
    EXPECT_EQ(r.dumps["missing"].fg(1, 1), 13);
    EXPECT_EQ(r.dumps["sv"].row(1), "Svensk handledning");
    EXPECT_EQ(r.dumps["fi"].row(1), "Opastustiedosto TOPAS puuttuu");
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace

namespace {

TEST(Guidance, ALastPageOfManyLinesDoesNotScroll) {
    std::string text = "first page\n*\n";
    // Counting from 101 keeps the labels equally long, L101 to L126. As the last of several pages,
    // this one gives up row 24 to the TAB line, so 23 lines fit and L123 is the last shown. The
    // single page in the test above uses row 24 for text.
    for (int i = 1; i <= 26; ++i) text += "L" + std::to_string(100 + i) + "\n";
    Scenario s{"1 Enter o PgDn !dump last Esc X", {"su"}};
    s.program_files["TOPAS"] = seal_with_tool(text, true);
    ScenarioResult r = run_scenario(s);
    const ScreenDump& last = r.dumps["last"];
    EXPECT_EQ(last.row(1), "L101");
    EXPECT_EQ(last.row(23), "L123");
    EXPECT_NE(last.row(24).find("Shift-TAB"), std::string::npos);
}

TEST(Guidance, AMissingFileOfTheOtherLanguageKeepsTheLoadedPages) {
    // The reverse of the previous test: the Finnish pages are loaded first, then the Swedish file
    // is missing, and the Enter after i dismisses that message. The failed load must leave the
    // Finnish pages usable after the switch back.
    Scenario s{"1 Enter o !dump fi1 Esc v Enter i Enter s Enter o !dump fi2 Esc X", {"su"}};
    s.program_files["TOPAS"] = seal_with_tool("Suomenkielinen opastus\n", true);
    ScenarioResult r = run_scenario(s);
    EXPECT_EQ(r.dumps["fi1"].row(1), "Suomenkielinen opastus");
    EXPECT_EQ(r.dumps["fi2"].row(1), "Suomenkielinen opastus");
}

}  // namespace

