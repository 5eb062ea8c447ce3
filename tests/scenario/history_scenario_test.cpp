// The practice history across program runs: what each kind of run records, the weak-claims run
// that offers the claims answered wrong first, the intervals as the days go by, a changed claim
// text, a damaged history set aside, and the progress page.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scenario.h"

namespace {

// One group of 20 stems of four claims (A and C true, B and D false), stem n's text "Runko n".
std::string twenty_stem_bank() {
    std::string bank = "Pankki\"1\n01000 * Yksiköt\n";
    char line[64];
    for (int n = 1; n <= 20; ++n) {
        std::snprintf(line, sizeof line, "01%03d %% Runko %d\n", n, n);
        bank += line;
        for (char letter : {'A', 'B', 'C', 'D'}) {
            std::snprintf(line, sizeof line, "01%03d%c%c Väite %d%c\n", n, letter, letter == 'A' || letter == 'C' ? '+' : '-',
                          n, letter);
            bank += line;
        }
    }
    return bank;
}

// A folder standing for the user's data folder, kept from run to run of one test.
struct UserData {
    std::string dir;
    UserData() {
        char name[] = "/tmp/ratko-history-test-XXXXXX";
        dir = mkdtemp(name);
    }
    ~UserData() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string history_file() const { return dir + "/ratko/history.txt"; }
    std::string history() const {
        std::ifstream in(history_file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write_history(const std::string& text) const {
        std::system(("mkdir -p '" + dir + "/ratko'").c_str());
        std::ofstream(history_file(), std::ios::binary) << text;
    }
};

ScenarioResult run(const UserData& data, const std::string& keys, const std::string& today = "2027-01-01",
                   const std::string& bank = twenty_stem_bank()) {
    Scenario s{"1 Enter " + keys, {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(bank, true);
    s.env["XDG_DATA_HOME"] = data.dir;
    s.env["RATKO_TODAY"] = today;
    return run_scenario(s);
}

// The history's claim lines of a reference, e.g. "01003A" with its answer and dates.
int claim_lines(const std::string& history, const std::string& reference, char last) {
    int found = 0;
    std::istringstream lines(history);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\t" + reference + "\t") != std::string::npos &&
            line.find(std::string("\t") + last + "\t") != std::string::npos)
            ++found;
    return found;
}

// The three figures of a group's row on the progress page: seen of all, right, due.
std::string figures(const ScreenDump& page, const std::string& group) {
    std::istringstream row(page.row(page.find(group)));
    std::vector<std::string> words;
    for (std::string w; row >> w;) words.push_back(w);
    if (words.size() < 3) return "";
    return words[words.size() - 3] + " " + words[words.size() - 2] + " " + words[words.size() - 1];
}

// The texts of the stems on the pages dumped as p1, p2, ...
std::vector<std::string> stems_shown(const ScenarioResult& r) {
    std::vector<std::string> stems;
    for (int p = 1; r.dumps.count("p" + std::to_string(p)); ++p) {
        const ScreenDump& page = r.dumps.at("p" + std::to_string(p));
        for (int y = 1; y <= 23; ++y)
            if (page.row(y).rfind("Runko ", 0) == 0) stems.push_back(page.row(y));
    }
    return stems;
}

TEST(History, WrongAnswersOfAnExamComeFirstInTheNextWeakClaimsRun) {
    UserData data;
    // A drawn exam: its two blocks answered "-" (A and C wrong, B and D right), then the results.
    ScenarioResult exam = run(data, "t a - - - - PgDn - - - - !dump exam F10 Enter e X");
    ASSERT_EQ(exam.exit_code, 0);
    std::string history = data.history();
    std::vector<std::string> drawn;
    for (int n = 1; n <= 20; ++n)
        if (claim_lines(history, "01" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + "A", 'W')) drawn.push_back("Runko " + std::to_string(n));
    ASSERT_EQ(drawn.size(), 2u) << history;
    EXPECT_NE(history.find("exam\tT1.TXT Pankki 1\t2027-01-01\t4\t8\n"), std::string::npos) << history;

    // The next program run: the progress page, then the weak claims, 15 pages of one block.
    std::string pages;
    for (int p = 1; p <= 15; ++p) pages += " !dump p" + std::to_string(p) + " PgDn";
    ScenarioResult weak = run(data, "h !dump progress Enter" + pages + " Esc Esc X");
    const ScreenDump& progress = weak.dumps["progress"];
    EXPECT_NE(progress.find("EDISTYMINEN"), 0);
    EXPECT_EQ(figures(progress, "Yksiköt"), "8/80 4 4");
    EXPECT_NE(progress.find("Tehdyt tentit: 1, viimeisin 4/8 oikein (1.1.2027)."), 0);
    EXPECT_NE(progress.row(25).find("Enter  Harjoittele heikkoja"), std::string::npos);
    // The same page said in words, for a face that reads it out.
    const std::string& said = weak.moments["progress"];
    EXPECT_NE(said.find("moment results fi\n"), std::string::npos) << said;
    EXPECT_NE(said.find("result detail=Nähty 8/80, Oikein 4, Kerrattava 4: Yksiköt\n"), std::string::npos) << said;
    EXPECT_NE(said.find("text: Arvio: arvotun tentin läpäisee "), std::string::npos) << said;
    std::vector<std::string> stems = stems_shown(weak);
    EXPECT_EQ(stems.size(), 15u);
    for (const std::string& stem : drawn) EXPECT_NE(std::find(stems.begin(), stems.end(), stem), stems.end()) << stem;
}

TEST(History, ARightAnswerIsDueAgainAfterGrowingIntervals) {
    UserData data;
    // Every statement once: the first claim answered right, then Esc (a practice run keeps what
    // was judged).
    run(data, "j + Esc X", "2027-01-01");
    ASSERT_EQ(claim_lines(data.history(), "01001A", 'R'), 1) << data.history();
    auto due_on = [&](const std::string& day) {
        ScenarioResult r = run(data, "h !dump progress Esc X", day);
        return figures(r.dumps["progress"], "Yksiköt");
    };
    EXPECT_EQ(due_on("2027-01-01"), "1/80 1 0");
    EXPECT_EQ(due_on("2027-01-02"), "1/80 1 1");
    run(data, "j + Esc X", "2027-01-02");
    EXPECT_EQ(due_on("2027-01-04"), "1/80 1 0");
    EXPECT_EQ(due_on("2027-01-05"), "1/80 1 1");
    // Wrong: due again at once.
    run(data, "j - Enter Esc X", "2027-01-05");
    EXPECT_EQ(due_on("2027-01-05"), "1/80 0 1");
}

TEST(History, OfficialExamsPaperSeriesAndTheExaminersChoiceRecordNothing) {
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"paper series", "k a \"ID\" Enter t \"p.txt\" Enter e e e Enter X"},
        {"examiner's choice", "k v Enter X PgDn F10 \"ID\" Enter t \"p.txt\" Enter e e e Enter X"},
        {"exam left with Esc", "t a - - Esc X"},
    };
    for (const auto& c : cases) {
        UserData data;
        ScenarioResult r = run(data, c.keys);
        EXPECT_NE(r.exit_code, -1) << c.what;
        EXPECT_EQ(access(data.history_file().c_str(), F_OK), -1) << c.what << "\n" << data.history();
    }
}

TEST(History, AnOfficialExamRecordsNothing) {
    UserData data;
    Scenario s{"1 Enter t l \"virallinen.ref\" Enter k Enter \"Espoo\" Enter k \"V\" Enter k \"N\" Enter k "
               "+ + - F10 Enter X",
               {"su"}};
    s.sample_banks = true;
    s.env["XDG_DATA_HOME"] = data.dir;
    s.work_files["virallinen.ref"] = seal_with_tool(
        "VIRALLINEN 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n");
    ScenarioResult r = run_scenario(s);
    ASSERT_EQ(r.exit_code, 0);
    bool answers_written = false;
    for (const auto& [name, content] : r.work_files) answers_written = answers_written || name.rfind("E", 0) == 0;
    EXPECT_TRUE(answers_written);
    EXPECT_EQ(access(data.history_file().c_str(), F_OK), -1) << data.history();
}

TEST(History, AChangedClaimTextStartsFresh) {
    UserData data;
    run(data, "j + Esc X");
    ASSERT_EQ(claim_lines(data.history(), "01001A", 'R'), 1);
    std::string changed = twenty_stem_bank();
    changed.replace(changed.find("Väite 1A"), 8, "Väite 1X");
    ScenarioResult r = run(data, "h !dump progress Esc X", "2027-01-01", changed);
    // The history has this bank but no claim it knows: seen 0.
    EXPECT_EQ(figures(r.dumps["progress"], "Yksiköt"), "0/80 0 0");
}

// Whether a row ends with the text.
bool ends_with(const std::string& row, const std::string& end) {
    return row.size() >= end.size() && row.compare(row.size() - end.size(), end.size(), end) == 0;
}

TEST(History, AHistoryThatCannotBeReadIsSetAsideWithAMessageAndTheRunIsKept) {
    const struct {
        const char* what;
        std::string content;  // "" for a folder standing at the history's name
    } cases[] = {
        {"a cut line", "ratko practice history 1\nclaim\tcut"},
        {"a folder", ""},
        {"larger than any history", "ratko practice history 1\n" + std::string(17 << 20, '#')},
    };
    for (const auto& c : cases) {
        UserData data;
        if (c.content.empty())
            std::system(("mkdir -p '" + data.history_file() + "/inner'").c_str());
        else
            data.write_history(c.content);
        // Every statement once, the first claim right, then Esc: the message follows the run.
        ScenarioResult r = run(data, "j + Esc !dump message Enter !dump menu X");
        const ScreenDump& message = r.dumps["message"];
        // The message on a screen of its own, the new name on the row below it.
        EXPECT_EQ(message.row(1), "Harjoitushistoriaa ei voitu lukea. Se on tallessa uudella nimellä:") << c.what;
        EXPECT_TRUE(ends_with(message.row(2), "history.txt.1")) << c.what << ": " << message.row(2);
        EXPECT_EQ(message.find("│ + │"), 0) << c.what << ": the run's page is gone";
        EXPECT_NE(r.dumps["menu"].find("PÄÄVALIKKO"), 0) << c.what;
        struct stat aside;
        ASSERT_EQ(stat((data.history_file() + ".1").c_str(), &aside), 0) << c.what;
        if (c.content.empty())
            EXPECT_TRUE(S_ISDIR(aside.st_mode)) << c.what;
        else
            EXPECT_EQ(static_cast<size_t>(aside.st_size), c.content.size()) << c.what;
        EXPECT_EQ(claim_lines(data.history(), "01001A", 'R'), 1) << c.what << "\n" << data.history();
    }
}

TEST(History, TheNewNameIsShownInTheLettersOfTheFolder) {
    // The page's data folder is always its own /userdata; under Node the environment reaches the
    // program one byte a character, so a folder named in UTF-8 cannot be given to it.
    if (scenario_on_web()) GTEST_SKIP() << "the environment under Node is not UTF-8";
    UserData data;
    const std::string folder = data.dir + "/Jääskeläinen";
    std::system(("mkdir -p '" + folder + "/ratko' && echo vioittunut > '" + folder + "/ratko/history.txt'").c_str());
    Scenario s{"1 Enter j + Esc !dump message Enter X", {"su"}};
    s.program_files["T1.TXT"] = seal_with_tool(twenty_stem_bank(), true);
    s.env["XDG_DATA_HOME"] = folder;
    ScenarioResult r = run_scenario(s);
    const std::string separator = scenario_on_windows() ? "\\" : "/";
    const std::string aside = "Jääskeläinen" + separator + "ratko" + separator + "history.txt.1";
    EXPECT_TRUE(ends_with(r.dumps["message"].row(2), aside)) << r.dumps["message"].row(2);
    EXPECT_EQ(access((folder + "/ratko/history.txt.1").c_str(), F_OK), 0);
}

TEST(History, AHistoryThatCannotBeWrittenIsToldInTheWeakClaimsRunAlone) {
    UserData data;
    run(data, "j + Esc X");
    const std::string before = data.history();
    ASSERT_EQ(claim_lines(before, "01001A", 'R'), 1) << before;
    chmod(data.history_file().c_str(), 0444);
    // Every statement once goes on as without a history: back in the menu, nothing said.
    ScenarioResult every = run(data, "j - Enter Esc !dump menu X");
    EXPECT_NE(every.dumps["menu"].find("PÄÄVALIKKO"), 0);
    // The weak claims: the run is said not to be kept, with the file's name.
    ScenarioResult weak = run(data, "h Enter - Enter Esc !dump told Enter !dump page Esc X");
    const ScreenDump& told = weak.dumps["told"];
    EXPECT_EQ(told.row(1), "Harjoitushistoriaa ei voitu tallentaa:");
    EXPECT_TRUE(ends_with(told.row(2), "history.txt")) << told.row(2);
    EXPECT_NE(weak.dumps["page"].find("EDISTYMINEN"), 0);
    // Clearing it fails the same way.
    ScenarioResult clear = run(data, "h t k k !dump told Enter !dump page Esc X");
    EXPECT_EQ(clear.dumps["told"].row(1), "Harjoitushistoriaa ei voitu tallentaa:");
    EXPECT_TRUE(ends_with(clear.dumps["told"].row(2), "history.txt")) << clear.dumps["told"].row(2);
    EXPECT_NE(clear.dumps["page"].find("EDISTYMINEN"), 0);
    EXPECT_EQ(data.history(), before);
}

TEST(History, TheMessagesOfAHistoryWithoutAPlaceFitTheirRows) {
    const struct {
        const char* language;
        const char* key;
        const char* no_place;
        const char* no_history;
    } cases[] = {
        {"su", "h", "Harjoitushistorialle ei saatu kansiota: mitään ei tallenneta.",
         "Harjoitushistoriaa ei vielä ole: tämä kierros on satunnaista selailua."},
        {"sv", "r", "Övningshistoriken fick ingen mapp: ingenting sparas.",
         "Ingen övningshistorik ännu: denna omgång är bläddring på slump."},
    };
    for (const auto& c : cases) {
        Scenario s{std::string("1 Enter ") + c.key + " !dump said Enter !dump next Enter Esc X", {c.language}};
        s.sample_banks = true;
        s.env["XDG_DATA_HOME"] = "";
        s.env["HOME"] = "";
        s.env["APPDATA"] = "";
        ScenarioResult r = run_scenario(s);
        EXPECT_EQ(r.dumps["said"].row(1), c.no_place) << c.language;
        EXPECT_EQ(r.dumps["said"].row(2), "") << c.language;
        EXPECT_EQ(r.dumps["next"].row(1), c.no_place) << c.language;
        EXPECT_EQ(r.dumps["next"].row(2), c.no_history) << c.language;
    }
}

TEST(History, WithoutAHistoryTheItemIsRandomBrowsingAndSaysSo) {
    UserData data;
    ScenarioResult r = run(data, "h !dump said Enter !dump page Esc X");
    EXPECT_NE(r.dumps["said"].find("Harjoitushistoriaa ei vielä ole: tämä kierros on satunnaista selailua."), 0);
    EXPECT_NE(r.dumps["page"].find("Yksiköt, sivu 1"), 0);
}

TEST(History, ClearingIsAskedTwice) {
    UserData data;
    run(data, "j + Esc X");
    run(data, "h t e Esc X");
    EXPECT_EQ(claim_lines(data.history(), "01001A", 'R'), 1) << "one no keeps it";
    run(data, "h t k e Esc X");
    EXPECT_EQ(claim_lines(data.history(), "01001A", 'R'), 1) << "a no the second time keeps it";
    ScenarioResult r = run(data, "h t !dump first k !dump second k !dump cleared Enter !dump after X");
    // While asked, the page's keys are not offered.
    EXPECT_EQ(r.dumps["first"].row(25), "");
    EXPECT_EQ(r.dumps["second"].row(25), "");
    EXPECT_NE(r.dumps["cleared"].find("Harjoitushistoria tyhjennetty."), 0);
    EXPECT_EQ(data.history(), "ratko practice history 1\n");
    // Cleared, the user is back in the menu.
    EXPECT_NE(r.dumps["after"].find("PÄÄVALIKKO"), 0);
}

TEST(History, TheMenuShowsTheItemInBothLanguages) {
    UserData data;
    Scenario fi{"1 Enter !dump menu X", {"su"}}, sv{"1 Enter !dump menu X", {"sv"}};
    for (Scenario* s : {&fi, &sv}) {
        s->sample_banks = true;
        s->env["XDG_DATA_HOME"] = data.dir;
    }
    ScenarioResult f = run_scenario(fi), w = run_scenario(sv);
    EXPECT_EQ(f.dumps["menu"].row(5), "   H  Heikot väittämät ja edistyminen");
    EXPECT_EQ(f.dumps["menu"].row(6), "   J  Jokainen väittämä kertaalleen");
    EXPECT_NE(w.dumps["menu"].find("   R  Repetera svaga påståenden, framsteg"), 0);
    EXPECT_LT(w.dumps["menu"].find("   M  Modul"), w.dumps["menu"].find("   R  Repetera"));
    EXPECT_LT(w.dumps["menu"].find("   R  Repetera"), w.dumps["menu"].find("   S  Suomenkieliset"));
}

}  // namespace

namespace {

TEST(History, TheProgressPageInSwedish) {
    UserData data;
    auto run_sv = [&](const std::string& keys) {
        Scenario s{"1 Enter " + keys, {"sv"}};
        s.program_files["T1S.TXT"] = seal_with_tool(twenty_stem_bank(), true);
        s.env["XDG_DATA_HOME"] = data.dir;
        s.env["RATKO_TODAY"] = "2027-01-01";
        return run_scenario(s);
    };
    run_sv("v + Esc X");
    ScenarioResult r = run_sv("r !dump progress Esc X");
    const ScreenDump& p = r.dumps["progress"];
    EXPECT_EQ(p.row(1), "FRAMSTEG  T1S.TXT Pankki 1");
    EXPECT_NE(p.find("Gjorda tentamina: inga ännu."), 0);
    EXPECT_NE(p.find("Prognos: en lottad tentamen godkänns med "), 0);
    EXPECT_NE(p.row(25).find("Enter  Öva på svaga │ T  Töm historiken │ Esc  Tillbaka till menyn"), std::string::npos);
}

}  // namespace
