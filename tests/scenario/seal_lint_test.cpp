// ratko-seal --lint: a clean bank lints clean, and each problem a bank writer can make is found
// in a small fixture, with its line and reference number.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "scenario.h"

namespace {

// A small T1 bank that supplies every group's quota once: ten groups with short titles, stems of
// four claims, a one-line explanation on each false claim.
std::vector<std::string> clean_bank_lines() {
    const int quota[10] = {2, 2, 1, 1, 1, 1, 1, 2, 2, 2};
    std::vector<std::string> lines = {"Näytepankki\"2026-12"};
    for (int g = 1; g <= 10; ++g) {
        char id[8];
        std::snprintf(id, sizeof id, "%02d", g);
        lines.push_back(std::string(id) + "000 * Ryhmä " + std::to_string(g));
        for (int s = 1; s <= quota[g - 1]; ++s) {
            std::string ref = std::string(id) + "00" + std::to_string(s);
            std::string where = std::to_string(g) + "." + std::to_string(s);
            lines.push_back(ref + " % Mitkä väitteet kohdasta " + where + " pitävät paikkansa?");
            for (char letter : std::string("ABCD")) {
                bool false_claim = letter == 'B' || letter == 'D';
                lines.push_back(ref + letter + (false_claim ? "- " : "+ ") + "Väite " + where + letter + ".");
                if (false_claim) lines.push_back(ref + letter + "! Selitys " + where + letter + ".");
            }
        }
    }
    return lines;
}

// The other module's bank for the comparisons: the clean bank's layout with claims of its own,
// and on line 4 a computation.
std::vector<std::string> other_bank_lines() {
    std::vector<std::string> lines = clean_bank_lines();
    for (std::string& line : lines)
        if (size_t at = line.find("Väite "); at != std::string::npos) line.replace(at, 6, "Toinen väite ");
    lines[3] = "01001A+ Kela 10\u00A0µH ja kondensaattori 100\u00A0pF: resonanssi 5\u00A0MHz.";
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Lines 1-9 of the clean bank, which the cases below change:
//   1 Näytepankki"2026-12        4 01001A+ Väite 1.1A.      7 01001C+ Väite 1.1C.
//   2 01000 * Ryhmä 1            5 01001B- Väite 1.1B.      8 01001D- Väite 1.1D.
//   3 01001 % Mitkä väitteet …   6 01001B! Selitys 1.1B.    9 01001D! Selitys 1.1D.
// Line 10 is the second stem, 01002, whose lines end at 16; group 02 starts at line 17.
struct Edit {
    int line;                         // 1-based line to replace (0: none)
    std::vector<std::string> lines;   // its replacement (empty: the line goes)
};

std::string edited(const std::vector<Edit>& edits) {
    std::vector<std::string> lines = clean_bank_lines();
    // From the last line up, so that the line numbers of the table stay those of the clean bank.
    std::vector<Edit> sorted = edits;
    std::sort(sorted.begin(), sorted.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
    for (const Edit& e : sorted) {
        auto at = lines.begin() + (e.line - 1);
        at = lines.erase(at);
        lines.insert(at, e.lines.begin(), e.lines.end());
    }
    return joined(lines);
}

std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("sana") + std::to_string(i);
    return text;
}

std::string bank_file(const std::string& dir_name, const std::string& name, const std::string& content) {
    std::string dir = tool_scratch_dir() + "/" + dir_name;
    mkdir(dir.c_str(), 0700);
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Whether one line of the output names the file line and holds the text.
bool reports(const std::string& output, const std::string& path, int line, const std::string& text) {
    std::istringstream in(output);
    std::string row;
    std::string where = line > 0 ? path + ":" + std::to_string(line) + ": " : path + ": ";
    while (std::getline(in, row))
        if (row.rfind(where, 0) == 0 && tool_output_has(row, text)) return true;
    return false;
}

TEST(SealLint, TheCleanBankLintsCleanAsASourceAndSealed) {
    std::string source = bank_file("clean", "T1.TXT", joined(clean_bank_lines()));
    ToolResult r = run_seal_tool({"--lint", source});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, source + ": clean\n");

    std::string sealed = bank_file("clean-sealed", "t1.txt", seal_with_tool(joined(clean_bank_lines()), true));
    r = run_seal_tool({"--lint", sealed});
    EXPECT_EQ(r.exit_code, 0) << r.output;

    std::string other = bank_file("clean-other", "T2.TXT", joined(other_bank_lines()));
    r = run_seal_tool({"--lint", source, "--against", other});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The other bank is the other module's in the same language, however it is named.
    std::string other_draft = bank_file("clean-other", "toinen.txt", joined(other_bank_lines()));
    EXPECT_EQ(run_seal_tool({"--lint", source, "--against", other_draft}).exit_code, 0);
    for (const char* wrong : {"T1.TXT", "T2S.TXT"}) {
        r = run_seal_tool({"--lint", source, "--against", bank_file("clean-other", wrong, joined(other_bank_lines()))});
        EXPECT_EQ(r.exit_code, 2) << wrong;
        EXPECT_NE(r.output.find("T2.TXT"), std::string::npos) << r.output;
    }

    std::string draft = bank_file("clean", "draft.txt", joined(clean_bank_lines()));
    EXPECT_EQ(run_seal_tool({"--lint", draft, "--as", "T1S.TXT"}).exit_code, 0);
    r = run_seal_tool({"--lint", draft});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--as"), std::string::npos) << r.output;
}

TEST(SealLint, EachProblemIsFoundWithItsLineAndReference) {
    std::string long_title = "Puolijohteet ja niiden käyttö vahvistimissa sekä ilmaisimissa";  // 61 characters
    std::string long_line = "01001A+ " + words(60);
    const char nul_line[] = "01001A+ Vä\0ite.";
    const struct {
        const char* label;
        std::vector<Edit> edits;
        int line;          // 0: the file as a whole
        std::string text;  // in the finding, after the line; OTHER stands for the other bank's path
        const char* name = "T1.TXT";
        bool against = false;  // linted against the other module's bank
    } cases[] = {
        // The results screen and the page header.
        {"a Finnish title that cuts grades", {{2, {"01000 * Yksiköt ja Ohmin laki"}}}, 2,
         "group 01: the title \"Yksiköt ja Ohmin laki\" (21 characters) cuts grades on the results screen: "
         "\"lisää opiskelua vaativa\" shows as \"lisää\"; at most 15 characters"},
        {"a Swedish title that cuts grades", {{2, {"01000 * Sändare och modulation"}}}, 2,
         "\"mera studier fordras\" shows as \"mera\", \"Du är på rätt väg\" shows as \"Du\"; at most 18 characters",
         "T1S.TXT"},
        {"a title that wraps the page header", {{2, {"01000 * " + long_title}}}, 2,
         "group 01: the title makes the page header \"     *** " + long_title + ", sivu 2 ***\" 82 characters long"},
        // Paging.
        {"an explanation of three lines", {{6, {"01001B! " + words(25)}}}, 6,
         "01001B: the explanation takes 3 display lines; at most 2"},
        {"a block taller than a page", {{3, {"01001 % " + words(30), words(30), words(30)}}}, 3,
         "01001: a drawn block of this stem can take 23 rows, more than the 21 of a page, so it is split (1 of its 1 draws)"},
        // Units.
        {"a number and its unit apart", {{4, {"01001A+ Piirissä kulkee 2 A virta."}}}, 4,
         "01001A: \"2 A\": a plain space between a number and its unit"},
        {"a number and its unit over a source line break", {{4, {"01001A+ Vastus on 50", "Ω."}}}, 4, "\"50 Ω\""},
        {"a price and its currency apart", {{6, {"01001B! Se maksaa 1,20 euroa."}}}, 6,
         "01001B: \"1,20 euroa\": a plain space between a number and its unit"},
        // Formulas and signs.
        {"a short formula that can break", {{4, {"01001A+ Teho on P = U·I kaikkialla."}}}, 4,
         "01001A: \"P = U·I\": a short formula with plain spaces; write no-break spaces (U+00A0) in it"},
        {"a line that can begin with =", {{6, {"01001B! Siis I\u00A0= 6\u00A0V / 6\u00A0Ω = 1\u00A0A."}}}, 6,
         "01001B: \"6\u00A0Ω = 1\u00A0A.\": a plain space before \"=\"; write a no-break space (U+00A0) there"},
        {"a short bracketed term that can break", {{6, {"01001B! Kerroin on (1 - 0,2) kertaa."}}}, 6,
         "01001B: \"(1 - 0,2)\": a short bracketed term with plain spaces"},
        {"a sign apart from its number", {{6, {"01001B! Taajuus on 12\u00A0MHz ± 1\u00A0kHz."}}}, 6,
         "01001B: \"± 1\u00A0kHz.\": a plain space after \"±\""},
        // Claims, stems, groups.
        {"a claim repeated", {{7, {"01001C+ väite 1.1a"}}}, 7, "01001C: the claim repeats the text of 01001A (line 4)"},
        {"a claim's numbers and truth repeated",
         {{7, {"01001C+ Kun 10\u00A0µH ja 100\u00A0pF, 5,0\u00A0MHz.", "01001E+ 10\u00A0µH ja 100\u00A0pF: 5\u00A0MHz."}}}, 8,
         "01001E: the claim repeats the numbers (10 µH; 100 pF; 5 MHz) and the truth of 01001C (line 7)"},
        {"a claim of the other bank's text", {{7, {"01001C+ Toinen väite 3.1B."}}}, 7,
         "01001C: the claim repeats the text of 03001B in OTHER (line 35)", "T1.TXT", true},
        {"a claim of the other bank's numbers and truth",
         {{7, {"01001C+ 10\u00A0µH:n kela ja 100\u00A0pF:n kondensaattori resonoivat 5,0\u00A0MHz:llä."}}}, 7,
         "01001C: the claim repeats the numbers (10 µH; 100 pF; 5 MHz) and the truth of 01001A in OTHER (line 4)",
         "T1.TXT", true},
        {"a stem with three claims", {{8, {}}, {9, {}}}, 3,
         "01001: the stem has 3 claims; a stem needs at least four: the loader refuses the file"},
        {"a group short of drawable stems", {{10, {}}, {11, {}}, {12, {}}, {13, {}}, {14, {}}, {15, {}}, {16, {}}}, 2,
         "group 01: 1 drawable stem (stems with at least four claims) in this group; a T1 exam takes 2 blocks from it"},
        {"a letter twice under one stem", {{7, {"01001B+ Väite 1.1C."}}}, 7, "01001B: claim letter B repeats under stem 01001"},
        // What the loader refuses or reports.
        {"a claim out of order", {{7, {"01009C+ Väite 1.1C."}}}, 7,
         "01009C: the claim follows no stem of its number in its group; the loader refuses the file (\"järjestys\")"},
        {"a stem out of order", {{10, {"01000 % Runko?"}}}, 10, "the stem's number is below that of the stem before it"},
        {"an explanation after a stem", {{3, {"01001 % Runko?", "01001 ! Selitys."}}}, 4,
         "the explanation follows no claim (but a stem, a title or another explanation); the loader drops it"},
        {"a second explanation", {{6, {"01001B! Selitys.", "01001B! Toinen selitys."}}}, 7, "the loader drops it"},
        {"a line too long", {{4, {long_line}}}, 4,
         "the line has " + std::to_string(long_line.size()) + " characters; the loader keeps the first 350"},
        {"a lower-case claim letter", {{4, {"01001a+ Väite."}}}, 4,
         "looks like a marker line but is read as text of the item before it (a lower-case claim letter)"},
        {"a blank before the claim letter", {{4, {"01001 A+ Väite."}}}, 4, "(a blank before the claim letter)"},
        {"four digits", {{4, {"1001A+ Väite."}}}, 4, "(a reference has five digits)"},
        {"no marker", {{4, {"01001A Väite."}}}, 4, "(no marker (% + - ! *) after the reference)"},
        {"a marker without text", {{4, {"01001A+", "01001E+ Väite."}}}, 4, "a marker line without text: the loader skips it"},
        {"a second title", {{2, {"01000 * Ryhmä 1", "01000 * Toinen"}}}, 3, "a second title for group 01: the loader keeps the first"},
        {"a statement number above 150", {{10, {"01151 % Runko?"}}, {11, {"01151A+ A."}}, {12, {"01151B- B."}}, {13, {}},
                                          {14, {"01151C+ C."}}, {15, {"01151D- D."}}, {16, {}}},
         10, "01151: statement number 151 is above 150"},
        {"text before the first marker line", {{2, {"Johdanto.", "01000 * Ryhmä 1"}}}, 2, "belongs to no item"},
        {"an explanation marked for another claim", {{6, {"01001C! Selitys."}}}, 6,
         "the explanation is marked 01001C but follows claim 01001B"},
        {"a NUL byte", {{4, {std::string(nul_line, sizeof nul_line - 1)}}}, 4, "1 NUL byte; the loader drops them"},
        {"a long title line", {{1, {"Radioamatöörien näytepankki vuodelta\"1"}}}, 1, "the title line has 38 characters; the program keeps the first 30"},
        {"a long version", {{1, {"Pankki\"versio 2026-12-24 klo 12.00"}}}, 1, "the version after the quote has 27 characters"},
    };
    std::string other = bank_file("other", "T2.TXT", joined(other_bank_lines()));
    int serial = 0;
    for (const auto& c : cases) {
        std::string path = bank_file("case" + std::to_string(++serial), c.name, edited(c.edits));
        std::vector<std::string> args = {"--lint", path};
        if (c.against) args.insert(args.end(), {"--against", other});
        ToolResult r = run_seal_tool(args);
        std::string text = c.text;
        if (size_t at = text.find("OTHER"); at != std::string::npos) text.replace(at, 5, other);
        EXPECT_EQ(r.exit_code, 1) << c.label << ": " << r.output;
        EXPECT_TRUE(reports(r.output, path, c.line, text)) << c.label << ": " << r.output;
    }
}

// The findings and the refusals come in the locale's character set, with the names as the shell
// gave them, in that set too; the Windows build writes its ANSI code page (1252 under wine here).
TEST(SealLint, TextsComeInTheLocalesCharacterSet) {
    const struct {
        const char* locale;
        const char* a_umlaut;  // ä in the locale's character set
    } cases[] = {{"C.UTF-8", "\xc3\xa4"}, {"fi_FI.ISO-8859-1", "\xe4"}};
    for (const auto& c : cases) {
        std::map<std::string, std::string> env = {{"LC_ALL", c.locale}};
        if (std::string(c.locale).find("ISO") != std::string::npos) {
            if (latin1_locale_dir().empty()) {
                ADD_FAILURE() << "no locale " << c.locale << " could be made (localedef, package locales)";
                continue;
            }
            env["LOCPATH"] = latin1_locale_dir();
        }
        const std::string a = c.a_umlaut, written = scenario_on_windows() ? "\xe4" : a;
        bank_file("kansio-" + a, "T1.TXT", edited({{7, {"01009C+ Väite 1.1C."}}}));
        ToolResult r = run_seal_tool({"--lint", tool_scratch_dir() + "/kansio-" + a + "/T1.TXT"}, env);
        EXPECT_EQ(r.exit_code, 1) << c.locale;
        std::string path = tool_scratch_dir() + "/kansio-" + written + "/T1.TXT";
        EXPECT_NE(r.output.find(path + ":7: 01009C: the claim follows no stem of its number in its group; the loader "
                                       "refuses the file (\"j" + written + "rjestys\")\n"),
                  std::string::npos)
            << c.locale << ": " << r.output;

        r = run_seal_tool({"--lint", tool_scratch_dir() + "/pankki-" + a + ".txt"}, env);
        EXPECT_EQ(r.exit_code, 2) << c.locale;
        EXPECT_EQ(r.output, "ratko-seal: " + tool_scratch_dir() + "/pankki-" + written +
                                ".txt is not named as a bank (T1.TXT, T1S.TXT, T2.TXT or T2S.TXT); say which with --as\n")
            << c.locale;
    }
}

// The stem the loader never examines, the groups a bank lacks, groups out of order, an empty bank, a
// sealed file that is no longer official.
TEST(SealLint, WhatOnlyTheWholeFileShows) {
    std::vector<std::string> lines = clean_bank_lines();
    lines.pop_back();  // the explanation of the last claim
    lines.pop_back();  // the last claim
    std::string path = bank_file("last-stem", "T1.TXT", joined(lines));
    ToolResult r = run_seal_tool({"--lint", path});
    EXPECT_EQ(r.exit_code, 1);
    int last_stem = static_cast<int>(lines.size()) - 4;
    EXPECT_TRUE(reports(r.output, path, last_stem, "10002: the stem has 3 claims; a stem needs at least four: it is never drawn"))
        << r.output;

    lines = clean_bank_lines();
    lines.resize(lines.size() - 15);  // group 10: its title and two stems of seven lines
    path = bank_file("no-group-10", "T1.TXT", joined(lines));
    r = run_seal_tool({"--lint", path});
    EXPECT_TRUE(reports(r.output, path, 0, "the bank has 9 groups; a T1 exam takes blocks from 10, so it lacks 2 blocks"))
        << r.output;

    lines = clean_bank_lines();
    for (int i = 1; i <= 15; ++i) lines[static_cast<size_t>(i)].replace(0, 2, "12");  // group 01 becomes 12
    path = bank_file("order", "T1.TXT", joined(lines));
    r = run_seal_tool({"--lint", path});
    EXPECT_TRUE(reports(r.output, path, 17, "group 02: this group follows group 12: group numbers must ascend")) << r.output;

    path = bank_file("empty", "T1.TXT", "");
    r = run_seal_tool({"--lint", path});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(reports(r.output, path, 0, "the bank holds no statements")) << r.output;

    std::string sealed = seal_with_tool(joined(clean_bank_lines()), true);
    sealed[5] = 'X';
    path = bank_file("changed", "T1.TXT", sealed);
    r = run_seal_tool({"--lint", path});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(reports(r.output, path, 0, "not official (the checksum is wrong): the program refuses it")) << r.output;
}

// What counts as a number before its unit: a whole number (not the digit of a name such as T2)
// followed by a unit as a whole word.
TEST(SealLint, BrokenUnitsAreNumbersBeforeUnitsOnly) {
    const struct {
        const char* text;
        bool broken;
    } cases[] = {
        {"Piirissä kulkee 2 A virta", true},      {"12 V:n akku", true},
        {"10 m-bandet", true},                    {"1 C = 1 A·s", true},
        {"vastus 4,7 kΩ", true},                  {"taso 3 dBm", true},
        {"lämpötila 25 °C", true},                {"osuus 15 %", true},
        {"taajuus 14,2 MHz", true},               {"aika 10 ms", true},
        {"15 ryhmää", false},                     {"2 AM-lähetintä", false},
        {"moduuli T2 S-mittarilla", false},       {"12\u00A0V:n akku", false},
        {"1000 Volt", false},                     {"S9 on 50 mikrovolttia", false},
        {"hinta 0,20 euroa/kWh", true},           {"kostar 1,20 euro", true},
    };
    int serial = 0;
    for (const auto& c : cases) {
        std::string path = bank_file("unit" + std::to_string(++serial), "T1.TXT",
                                     edited({{4, {std::string("01001A+ ") + c.text + "."}}}));
        ToolResult r = run_seal_tool({"--lint", path});
        EXPECT_EQ(r.output.find("a plain space between a number and its unit") != std::string::npos, c.broken)
            << c.text << ": " << r.output;
    }
}

// Where a line may break in a formula: after "=" and between the terms of a longer formula, never
// before "=", inside a short formula or a short bracketed term, or after "±".
TEST(SealLint, FormulasBreakOnlyWhereAReaderExpects) {
    const struct {
        const char* text;
        const char* finding;  // nullptr: none
    } cases[] = {
        {"teho P = U·I, ja", "a short formula"},
        {"teho P\u00A0=\u00A0U·I, ja", nullptr},
        {"(εr = 2,3)", "a short formula"},
        {"R = U/I\u00A0= 600\u00A0Ω", "a plain space before \"=\""},
        {"R\u00A0= U/I\u00A0= 600\u00A0Ω", nullptr},
        {"Hyötysuhde = antoteho / ottoteho", "a plain space before \"=\""},
        {"P\u00A0= U·I\u00A0= 13,8\u00A0V · 20\u00A0A\n= 276\u00A0W", "a plain space before \"=\""},
        {"(100\u00A0+\u00A0400) Ω = 80\u00A0Ω", "a plain space before \"=\""},
        {"(1 - 0,2)", "a short bracketed term"},
        {"(1\u00A0-\u00A00,2)", nullptr},
        {"(huipusta huippuun)", nullptr},
        {"((2π\u00A0·\u00A07\u00A0MHz)²\u00A0· 2\u00A0µH)", nullptr},
        {"12\u00A0MHz ± 1\u00A0kHz", "a plain space after \"±\""},
        {"12\u00A0MHz ±\u00A01\u00A0kHz", nullptr},
    };
    const char* kinds[] = {"a short formula", "a plain space before \"=\"", "a short bracketed term",
                           "a plain space after \"±\""};
    int serial = 0;
    for (const auto& c : cases) {
        std::string path = bank_file("formula" + std::to_string(++serial), "T1.TXT",
                                     edited({{4, {std::string("01001A+ ") + c.text + "."}}}));
        ToolResult r = run_seal_tool({"--lint", path});
        for (const char* kind : kinds)
            EXPECT_EQ(tool_output_has(r.output, kind), c.finding && std::string(c.finding) == kind)
                << c.text << ": " << r.output;
    }
}

}  // namespace
