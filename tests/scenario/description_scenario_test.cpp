// What the program says its screens mean, beside the cells: the page with the current claim and
// its marks, the feedback with the verdict, the results, the menu and every question with the
// keys that answer it, a prompt with what is typed, a message that waits for Enter, the load
// report, the guidance and the start-up questions, in both languages.

#include <gtest/gtest.h>

#include <sstream>

#include "scenario.h"

namespace {

const char* const kBank =
    "Pankki\"1\n"
    "01000 * Yksiköt\n"
    "01001 % Ensimmäinen runko, joka jatkuu niin pitkälle, että se ei mahdu yhdelle riville vaan "
    "jatkuu seuraavalle\n"
    "01001A+ Oikea A\n01001A! Selitys A\n01001B- Väärä B\n01001C+ Oikea C\n01001D- Väärä D\n"
    "02000 * Teho\n"
    "02001 % Toinen runko\n"
    "02001A+ a\n02001B- b\n02001C+ c\n02001D- d\n";

const char* const kGuidance = "Ensimmäinen rivi\n  toinen rivi\n*\nToinen sivu\n";

ScenarioResult run(const std::string& keys, const std::vector<std::string>& args = {"su"}) {
    Scenario s{keys, args};
    s.program_files["T1.TXT"] = seal_with_tool(kBank, true);
    s.program_files["T1S.TXT"] = seal_with_tool(kBank, true);
    s.program_files["TOPAS"] = seal_with_tool(kGuidance, true);
    return run_scenario(s);
}

// The lines of a description.
std::vector<std::string> lines(const std::string& moment) {
    std::vector<std::string> out;
    std::istringstream in(moment);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool has(const std::string& moment, const std::string& line) {
    for (const std::string& l : lines(moment))
        if (l == line) return true;
    return false;
}

TEST(Description, PageNamesTheCurrentClaimAndItsMarkAsTheyChange) {
    ScenarioResult r = run("1 Enter j !dump page + !dump marked Tab !dump moved - !dump feedback Enter !dump back Esc X");
    const std::vector<std::string> page = lines(r.moments["page"]);
    const std::vector<std::string> expected = {
        "moment page fi",
        "heading key=+-?: Yksiköt, sivu 1",
        "stem detail=01001: Ensimmäinen runko, joka jatkuu niin pitkälle, että se ei mahdu yhdelle riville vaan "
        "jatkuu seuraavalle",
        "claim mark=? current detail=01001A: Oikea A",
        "claim mark=? detail=01001B: Väärä B",
        "claim mark=? detail=01001C: Oikea C",
        "claim mark=? detail=01001D: Väärä D",
    };
    ASSERT_GE(page.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + expected.size()), expected);
    // The page's keys from its key-help line and its TAB line.
    EXPECT_TRUE(has(r.moments["page"], "key key=Enter: Seuraava"));
    EXPECT_TRUE(has(r.moments["page"], "key key=Esc: Keskeytä"));
    EXPECT_TRUE(has(r.moments["page"], "key key=TAB: Seuraava"));

    // A right answer is marked and the cursor's claim is the next one.
    EXPECT_TRUE(has(r.moments["marked"], "claim mark=+ detail=01001A: Oikea A"));
    EXPECT_TRUE(has(r.moments["marked"], "claim mark=? current detail=01001B: Väärä B"));
    EXPECT_TRUE(has(r.moments["moved"], "claim mark=? current detail=01001C: Oikea C"));

    // A wrong answer: the claim with its correct mark, the answer given, the correct one and why.
    const std::vector<std::string> feedback = lines(r.moments["feedback"]);
    const std::vector<std::string> said = {
        "moment feedback fi",
        "stem: Ensimmäinen runko, joka jatkuu niin pitkälle, että se ei mahdu yhdelle riville vaan jatkuu "
        "seuraavalle",
        "claim mark=+ detail=01001C: Oikea C",
        "verdict mark=-: ",
        "correct mark=+: ",
        "explanation: Väite pitää paikkansa!",
    };
    ASSERT_GE(feedback.size(), said.size());
    EXPECT_EQ(std::vector<std::string>(feedback.begin(), feedback.begin() + said.size()), said);
    EXPECT_TRUE(has(r.moments["back"], "claim mark=? current detail=01001C: Oikea C"));
}

TEST(Description, ResultsAndTheReviewQuestion) {
    // A drawn exam: the first claim right, the rest unanswered.
    ScenarioResult r = run("1 Enter t a !dump page + F10 !dump results Enter !dump review k !dump wrong Esc X");
    const std::string& results = r.moments["results"];
    EXPECT_EQ(lines(results)[0], "moment results fi");
    EXPECT_TRUE(has(results, "heading: Tuloksesi on kohta kohdalta"));
    EXPECT_TRUE(has(results, "result detail=heikko: Yksiköt"));
    EXPECT_TRUE(has(results, "result detail=heikko: Teho"));
    EXPECT_TRUE(has(results, "text: Vastasit 1 oikein 8:sta"));
    EXPECT_TRUE(has(results, "result detail=heikko: Kokonaisarvio on"));
    EXPECT_TRUE(has(results, "key key=Enter: Jatka"));
    EXPECT_TRUE(has(r.moments["review"],
                    "question key=KE<Esc>: Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"));
    // The review shows a claim left unanswered: its answer was "?".
    EXPECT_TRUE(has(r.moments["wrong"], "verdict mark=?: "));
}

TEST(Description, MenuQuestionsAndPrompts) {
    ScenarioResult r = run("1 Enter !dump menu t !dump source l !dump prompt \"ko\" !dump typed BS !dump erased "
                           "\"e.ref\" Enter !dump official e !dump missing");
    const std::string& menu = r.moments["menu"];
    EXPECT_EQ(lines(menu)[0], "moment menu fi");
    EXPECT_TRUE(has(menu, "heading: PÄÄVALIKKO"));
    EXPECT_TRUE(has(menu, "choice key=J: Jokainen väittämä kertaalleen"));
    EXPECT_TRUE(has(menu, "choice key=M: Moduuli T1 --> T2"));
    EXPECT_TRUE(has(menu, "choice key=X: Lopeta"));
    EXPECT_TRUE(has(menu, "question key=JKMOSTVXH^K: Valinta:"));
    // The menu's key-help line went with its screen: no keys are offered but the menu's own.
    for (const std::string& line : lines(menu)) EXPECT_NE(line.rfind("key ", 0), 0u) << line;

    // Once answered the menu is gone: what follows is a dialogue below it.
    const std::vector<std::string> source = lines(r.moments["source"]);
    EXPECT_EQ(source[0], "moment dialogue fi");
    EXPECT_EQ(source[1], "text: Valinta: T");
    EXPECT_EQ(source[2], "question key=AL<Esc>: Arvonko väittämät vai Luenko tiedostosta? A/L");

    // A file-name prompt: its label and what is typed so far.
    EXPECT_TRUE(has(r.moments["prompt"], "prompt: Nimeä koeväittämien viitetiedosto:"));
    EXPECT_TRUE(has(r.moments["typed"], "prompt detail=ko: Nimeä koeväittämien viitetiedosto:"));
    EXPECT_TRUE(has(r.moments["erased"], "prompt detail=k: Nimeä koeväittämien viitetiedosto:"));
    EXPECT_TRUE(has(r.moments["official"], "text: Nimeä koeväittämien viitetiedosto: ke.ref"));

    // A message that waits for Enter.
    const std::string& missing = r.moments["missing"];
    EXPECT_TRUE(has(missing, "text: Tiedostoa 'KE.REF' ei löydy")) << missing;
    EXPECT_TRUE(has(missing, "key key=Enter: Jatka"));
}

TEST(Description, TheExaminersChoiceAndThePrinterQuestion) {
    ScenarioResult r = run("1 Enter k !dump source v !dump identification Enter !dump rules Enter X !dump marked F10 "
                           "!dump channel Esc Esc X");
    const std::vector<std::string> source = lines(r.moments["source"]);
    const std::vector<std::string> asked = {
        "moment dialogue fi",
        "text: Valinta: K",
        "text: Pätevyystutkija: Valitse aina A",
        "question key=ALV<Esc>: Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V",
    };
    EXPECT_EQ(source, asked);
    // The hint below the prompt is a line of the dialogue; the prompt's label is its own.
    EXPECT_TRUE(has(r.moments["identification"], "text: Pätevyystutkija: Merkitse tähän tunnistenumerosi, tutkinnon pvm sekä"));
    EXPECT_TRUE(has(r.moments["identification"], "prompt: Tutkinnon viite:"));
    EXPECT_TRUE(has(r.moments["rules"], "text: Merkitse merkillä X kokeeseen haluamasi osaväittämä."));
    EXPECT_TRUE(has(r.moments["rules"], "key key=Enter: Jatka"));
    // The page of the examiner's choice takes X and ? as its marks; X marks the whole block.
    const std::string& marked = r.moments["marked"];
    EXPECT_TRUE(has(marked, "heading key=X?: Yksiköt, sivu 1"));
    EXPECT_TRUE(has(marked, "claim mark=X current detail=01001A: Oikea A"));
    EXPECT_TRUE(has(marked, "claim mark=X detail=01001D: Väärä D"));
    EXPECT_TRUE(has(marked, "key key=F10: Valmis"));
    EXPECT_TRUE(has(r.moments["channel"], "question key=KT^W<Esc>: Kirjoittimelle vai Tiedostoksi? K/T"));
    EXPECT_TRUE(has(r.moments["channel"], "text: Pätevyystutkija: Valitse aina K!"));
}

TEST(Description, StartUpLoadReportAndGuidanceInEitherLanguage) {
    ScenarioResult fi = run("!dump language 1 !dump module 1 !dump report Enter o !dump guidance PgDn !dump second Esc X",
                            {});
    const std::vector<std::string> language = lines(fi.moments["language"]);
    const std::vector<std::string> asked = {
        "moment language -",
        "heading: Valitse kieli ... Välj språk",
        "choice key=1: Suomi",
        "choice key=2: Svenska",
        "question key=12: Valinta ... Val:",
    };
    EXPECT_EQ(language, asked);
    const std::vector<std::string> module = {
        "moment module fi",
        "choice key=1: T1",
        "choice key=2: T2",
        "question key=12: Valitse: Moduli T1 vai T2? 1/2",
    };
    EXPECT_EQ(lines(fi.moments["module"]), module);
    const std::string& report = fi.moments["report"];
    EXPECT_EQ(lines(report)[0], "moment load fi");
    EXPECT_TRUE(has(report, "text: Pankki"));
    EXPECT_TRUE(has(report, "text: Yksiköt 4"));
    EXPECT_TRUE(has(report, "text: Teho 4"));
    EXPECT_TRUE(has(report, "text: Yhteensä 8"));
    EXPECT_TRUE(has(report, "key key=Enter: Jatka"));
    const std::vector<std::string> guidance = {
        "moment guidance fi", "heading: sivu 1/2", "text: Ensimmäinen rivi", "text: toinen rivi",
        "key key=Esc: Paluu valikkoon", "key key=PgDn: Seuraava sivu",
    };
    EXPECT_EQ(lines(fi.moments["guidance"]), guidance);
    EXPECT_TRUE(has(fi.moments["second"], "text: Toinen sivu"));

    ScenarioResult sv = run("1 Enter !dump menu X", {"sv"});
    EXPECT_EQ(lines(sv.moments["menu"])[0], "moment menu sv");
    EXPECT_TRUE(has(sv.moments["menu"], "choice key=V: Varje påstående en gång"));
    EXPECT_TRUE(has(sv.moments["menu"], "question key=VEMIBTSXR^E: Val:"));
}

}  // namespace
