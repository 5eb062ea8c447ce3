// Whole-program runs of start-up and the main menu: switches, the language question, the title,
// the menu in both languages, the module question and suffix, and the commands' keys.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

// Checks start-up and the main menu row by row: text, colours, cursor, beeps and the script's
// clock. The two lists below hold the menu in each language, sorted by command letter with X last,
// and expect_menu compares a dump with one of them. The M line names both modules, so the lists
// fit a menu shown while T1 is in use.
const char* const kFinnishMenu[] = {
    "   H  Heikot väittämät ja edistyminen", "   J  Jokainen väittämä kertaalleen", "   K  Koesarja paperille", "   M  Moduuli  T1 --> T2",
    "   O  Opastus", "   S  Satunnaista selailua", "   T  Tentti", "   V  Välj svenska språket", "   X  Lopeta",
};
// The same letter can mean different commands in the two menus: V switches to Swedish in the
// Finnish menu but goes through each statement once here, and S browses at random there but
// switches to Finnish here. Keys in a script must therefore follow the language of the moment.
const char* const kSwedishMenu[] = {
    "   B  Bläddra på slump", "   E  Examen på papper", "   I  Information", "   M  Modul  T1 --> T2",
    "   R  Repetera svaga påståenden, framsteg", "   S  Suomenkieliset tekstit", "   T  Tentamen", "   V  Varje påstående en gång", "   X  Sluta",
};

// The reference to an array of nine makes a list of another length fail to compile. The items fill
// rows 5 to 13, between the title on row 3 and the prompt on row 15.
void expect_menu(const ScreenDump& d, const char* title, const char* const (&items)[9], const char* prompt) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.row(1), "");
    EXPECT_EQ(d.row(3), title);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.row(5 + i), items[i]) << i;
    EXPECT_EQ(d.row(15), prompt);
}

TEST(StartUp, NoArgumentsAsksTheLanguageThenShowsTheTitleAndTheMenu) {
    ScenarioResult r = run_scenario({"!dump language 1 !pause title !dump module 1 Enter !dump menu X"});
    EXPECT_EQ(r.exit_code, 0);
    const ScreenDump& lang = r.dumps["language"];
    EXPECT_EQ(lang.row(1), "Valitse kieli ... Välj språk");
    EXPECT_EQ(lang.row(2), "");
    EXPECT_EQ(lang.row(3), "   1. Suomi");
    EXPECT_EQ(lang.row(4), "   2. Svenska");
    EXPECT_EQ(lang.row(6), "Valinta ... Val:");
    EXPECT_EQ(lang.cursor_x, 19);

    const ScreenDump& title = r.dumps["title"];
    EXPECT_EQ(title.row(1), "");
    // The title lines are centred on 80 columns: 52 characters leave 28, hence 14 blanks in front.
    EXPECT_EQ(title.row(2), std::string(14, ' ') + "HARJOITTELU RADIOAMATÖÖRITUTKINNON T-MODULEJA VARTEN");
    EXPECT_EQ(title.row(3), std::string(34, ' ') + "Versio 2.00");
    EXPECT_NE(title.row(4).find("ratko"), std::string::npos);
    EXPECT_EQ(title.row(5), "");
    EXPECT_NE(title.row(6).find("yhteistyössä"), std::string::npos);
    // fg and bg take the column first and then the row. Column 15 is the first letter after the 14
    // blanks.
    EXPECT_EQ(title.fg(15, 2), 15);
    EXPECT_EQ(title.fg(36, 3), 7);
    EXPECT_EQ(title.fg(40, 4), 11);
    EXPECT_EQ(title.fg(40, 6), 11);
    EXPECT_EQ(title.bg(40, 2), 0);

    EXPECT_EQ(r.dumps["module"].row(1), "Valitse:");
    EXPECT_EQ(r.dumps["module"].row(2), "Moduli T1 vai T2? 1/2");
    expect_menu(r.dumps["menu"], "PÄÄVALIKKO", kFinnishMenu, "Valinta:");
    // The title stays 3 seconds; the menu's first showing beeps.
    EXPECT_EQ(r.dumps["menu"].clock_ms, 3001);
    ASSERT_GE(r.beeps.size(), 1u);
    // The clock stands at 3001 when the menu appears, a pause of 1 ms and the 3000 of the title.
    // The first beep at that very moment also shows that the earlier questions and the title were
    // silent.
    EXPECT_EQ(r.beeps[0], 3001);
    // At the end the screen is cleared.
    EXPECT_EQ(r.final_screen.find("PÄÄVALIKKO"), 0);
}

TEST(StartUp, SwedishSwitchSkipsTheQuestion) {
    ScenarioResult r = run_scenario({"!pause first !pause title !dump module 1 Enter !dump menu X", {"sv"}});
    EXPECT_EQ(r.exit_code, 0);
    // Centred with the odd blank on the right: 41 characters leave 39, so 19 go in front.
    EXPECT_EQ(r.dumps["title"].row(2), std::string(19, ' ') + "TRÄNING TILL RADIOAMATÖREXAMENS T-MODULER");
    EXPECT_EQ(r.dumps["title"].row(3), std::string(34, ' ') + "Version 2.00");
    EXPECT_EQ(r.dumps["module"].row(1), "Välj mellan");
    EXPECT_EQ(r.dumps["module"].row(2), "Modul T1 eller T2? 1/2");
    expect_menu(r.dumps["menu"], "HUVUDMENY", kSwedishMenu, "Val:");
}

struct SwitchCase {
    std::vector<std::string> args;
    const char* report;  // first row at the report's pause, "" for none
    const char* title;   // start of the title row 2
    int title_colour;
    // Set when a wrong switch is reported, which adds a pause of 2000 ms before the title.
    int pauses_of_2000;
};

TEST(StartUp, CommandLineSwitches) {
    // Case does not matter, and longer words such as suomi and Svenska also choose a language, but
    // BWX is not taken for BW. A second language or a repeated bw is reported as wrong, while the
    // first one stays in force. The report is in the language known when the wrong switch is
    // reached: SV before xyz gives Swedish, xyz before SV gives Finnish although the title is then
    // Swedish.
    const SwitchCase cases[] = {
        {{"SU", "SV"}, "Virheellinen parametri: SV", "HARJOITTELU", 15, 1},
        {{"SV", "xyz"}, "Felaktig parameter: xyz", "TRÄNING", 15, 1},
        {{"xyz", "SV"}, "Virheellinen parametri: xyz", "TRÄNING", 15, 1},
        {{"suomi", "bw"}, "", "HARJOITTELU", 7, 0},
        {{"Svenska", "BWX"}, "Felaktig parameter: BWX", "TRÄNING", 15, 1},
        {{"SU", "00", "0"}, "Virheellinen parametri: 00", "HARJOITTELU", 15, 1},
        {{"pää", "SU"}, "Virheellinen parametri: pää", "HARJOITTELU", 15, 1},
        {{"SU", "BW", "bw"}, "Virheellinen parametri: bw", "HARJOITTELU", 7, 1},
    };
    for (const SwitchCase& c : cases) {
        // The label takes the first two arguments, so each case needs at least two.
        std::string label = c.args[0] + " " + c.args[1];
        // A reported switch pauses first; then the title's short pause and its 3 seconds.
        std::string keys = c.pauses_of_2000 ? "!pause report !pause first !pause title 1 Enter X" : "!pause first !pause title 1 Enter X";
        ScenarioResult r = run_scenario({keys, c.args});
        EXPECT_EQ(r.exit_code, 0) << label;
        const ScreenDump& title = r.dumps["title"];
        const ScreenDump& first_pause = r.dumps["report"];
        if (c.pauses_of_2000) {
            EXPECT_EQ(first_pause.row(1), c.report) << label;
            // 2000 for the report and 1 for the short pause before this one.
            EXPECT_EQ(title.clock_ms, 2001) << label;
        } else {
            EXPECT_EQ(title.clock_ms, 1) << label;
        }
        EXPECT_NE(title.row(2).find(c.title), std::string::npos) << label;
        // The blanks in front are one byte each, so the byte index equals the column even in a
        // title with Ä; 1 is added because columns count from 1.
        int col = static_cast<int>(title.row(2).find_first_not_of(' ')) + 1;
        EXPECT_EQ(title.fg(col, 2), c.title_colour) << label;
    }
}

TEST(MainMenu, ModuleSwitchChangesTheSuffix) {
    ScenarioResult r = run_scenario({"2 Enter !dump t2 m Enter !dump t1 X", {"su"}});
    EXPECT_EQ(r.dumps["t2"].row(8), "   M  Moduuli  T2 --> T1");
    EXPECT_EQ(r.dumps["t1"].row(8), "   M  Moduuli  T1 --> T2");
}

TEST(MainMenu, LanguageSwitchShowsTheSwedishMenuWithABeep) {
    ScenarioResult r = run_scenario({"1 Enter !dump fi v Enter !dump sv s Enter !dump back X", {"su"}});
    expect_menu(r.dumps["sv"], "HUVUDMENY", kSwedishMenu, "Val:");
    expect_menu(r.dumps["back"], "PÄÄVALIKKO", kFinnishMenu, "Valinta:");
    // A beep for each showing of a newly sorted list.
    EXPECT_EQ(r.dumps["sv"].beeps - r.dumps["fi"].beeps, r.dumps["back"].beeps - r.dumps["sv"].beeps);
    // Without this the equality above would also hold if neither switch beeped at all.
    EXPECT_GE(r.dumps["sv"].beeps - r.dumps["fi"].beeps, 1);
}

TEST(MainMenu, WrongKeysBeepAndAreNotEchoed) {
    ScenarioResult r = run_scenario({"1 Enter !dump before q Z 9 !dump after X", {"su"}});
    EXPECT_EQ(r.dumps["after"].beeps - r.dumps["before"].beeps, 3);
    EXPECT_EQ(r.dumps["after"].row(15), "Valinta:");
    // The prompt takes 8 columns and a blank follows, so column 10 means that nothing was echoed.
    EXPECT_EQ(r.dumps["after"].cursor_x, 10);
}

TEST(MainMenu, ExamThenEscReturnsToTheMenu) {
    ScenarioResult r = run_scenario({"1 Enter t !dump source Esc !dump menu X", {"su"}});
    // The accepted key is echoed as a capital although t was typed. After Esc the prompt must be
    // empty again.
    EXPECT_EQ(r.dumps["source"].row(15), "Valinta: T");
    EXPECT_EQ(r.dumps["source"].row(16), "Arvonko väittämät vai Luenko tiedostosta? A/L");
    EXPECT_EQ(r.dumps["menu"].row(15), "Valinta:");
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
