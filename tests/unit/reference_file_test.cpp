// The exam reference-file reader: files written by hand in the reference format, the bank line and
// its reasons, entry lines of every length, the switch of language, and the fall-backs.

#include <gtest/gtest.h>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "codec/cp437.h"
#include "console/screen_layout.h"
#include "data_fixture.h"
#include "documents/reference_file.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "run/set_composition.h"
#include "series/series_driver.h"
#include "test_support.h"

namespace {

// A T1 bank of 10 titled groups of 3 stems with 5 claims each, titled "Koepankki".
std::string bank_text() {
    // The name before the quotation mark is the title that the bank line of a reference file has
    // to repeat.
    std::string text = "Koepankki\"1\r\n";
    char line[40];
    for (int g = 1; g <= 10; ++g) {
        std::snprintf(line, sizeof line, "%02d000 * Ryhm\x84 %d\r\n", g, g);
        text += line;
        for (int n = 1; n <= 3; ++n) {
            std::snprintf(line, sizeof line, "%02d%03d %% runko\r\n", g, n);
            text += line;
            for (char letter = 'A'; letter <= 'E'; ++letter) {
                // The character code decides the marker: 'A' is 65 and odd, so A, C and E get '+'
                // while B and D get '-'.
                std::snprintf(line, sizeof line, "%02d%03d%c%c v\x84ite\r\n", g, n, letter, letter % 2 ? '+' : '-');
                text += line;
            }
        }
    }
    return text;
}

// Each test starts with both language files on disk, the first language chosen and its bank
// loaded. The two banks have the same text and title, so only the file name in a bank line tells
// them apart.
struct ReferenceTest : testing::Test {
    DataDir dir;
    void SetUp() override {
        dir.write("T1.TXT", sealed(bank_text()));
        dir.write("T1S.TXT", sealed(bank_text()));
        program.module = 0;
        program.language = program.print_language = 0;
        start_with_keys("Enter");
        load_bank(0, 0);
    }
    // Reads the reference file of the given lines (written as the paper series writes them).
    int read(const std::vector<std::string>& lines, const std::string& answers = "e Enter",
             const std::string& name = "koe.ref") {
        std::string file;
        for (const std::string& l : lines) file += l + "\r\n";
        dir.write(name, file + "\r\f");
        // The keys type the quoted path and then the answers. In the default answers 'e' declines
        // the question whether the exam is official; a test that needs further prompts answered
        // passes its own keys.
        start_with_keys("\"" + dir.file(name) + "\" Enter " + answers);
        return read_reference_file();
    }
};

std::vector<std::string> drawn_exam_lines() {
    // The fixed seed makes the draw repeatable.
    seed_random(11);
    draw_exam_by_quota();
    std::vector<std::string> lines = {"KOE 2026/1", "T1.TXT Koepankki"};
    char line[16];
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = statements[exam_set.entries[e]];
        std::snprintf(line, sizeof line, "%02d%03d", groups[s.group_slot].number, s.number);
        // A stem is written as its five digits alone, such as "05002", and a claim with its letter
        // added, as "05002C".
        lines.push_back(std::string(line) + (s.kind == '%' ? "" : std::string(1, s.letter)));
    }
    return lines;
}

TEST_F(ReferenceTest, ReadsASavedDrawnExamBack) {
    std::vector<std::string> lines = drawn_exam_lines();
    // The entries are copied first because the reading fills the same exam_set again.
    std::vector<int16_t> drawn(exam_set.entries, exam_set.entries + exam_set.count);
    ASSERT_EQ(read(lines), 0);
    EXPECT_EQ(std::vector<int16_t>(exam_set.entries, exam_set.entries + exam_set.count), drawn);
    EXPECT_EQ(exam_set.stems_in_set, 15);
    EXPECT_TRUE(screen_shows("Luin ja hyv\x84ksyin 60 tenttiv\x84itett\x84!"));
    EXPECT_TRUE(screen_shows("Tutkinto KOE 2026/1"));
    EXPECT_EQ(official_exam, 0);
}

TEST_F(ReferenceTest, EntryLines) {
    // Five characters name a stem and six a claim; the empty line is passed over. Of the three
    // entries only 05002 is a stem, and 01001A enters without its own stem, so stems_in_set is 1
    // below.
    ASSERT_EQ(read({"ID", "T1.TXT Koepankki", "05002", "05002C", "", "01001A"}), 0);
    ASSERT_EQ(exam_set.count, 3);
    EXPECT_EQ(statements[exam_set.entries[0]].kind, '%');
    EXPECT_EQ(statements[exam_set.entries[0]].number, 2);
    EXPECT_EQ(statements[exam_set.entries[1]].letter, 'C');
    EXPECT_EQ(groups[statements[exam_set.entries[2]].group_slot].number, 1);
    EXPECT_EQ(exam_set.stems_in_set, 1);

    // Lines of four or seven characters end the reading without a message.
    EXPECT_EQ(read({"ID", "T1.TXT Koepankki", "05002", "0500"}), -1);
    EXPECT_EQ(read({"ID", "T1.TXT Koepankki", "05002AB"}), -1);
    EXPECT_FALSE(screen_shows("ei l\x94ydy"));
}

TEST_F(ReferenceTest, UnknownStatementAndTooManyEntries) {
    // The bank has stems 1 to 3 in each group, so number 9 cannot be found in group 5.
    EXPECT_EQ(read({"ID", "T1.TXT Koepankki", "05009A"}, "e Enter"), -1);
    EXPECT_TRUE(screen_shows("V\x84itt\x84m\x84\x84 Koepankki 05009A ei l\x94ydy tietopankista!"));

    std::vector<std::string> lines = {"ID", "T1.TXT Koepankki"};
    // The lines repeat one claim, which shows that duplicates are accepted and count towards the
    // limit. 2501 are more than the set holds, so the reading fails with the set full.
    for (int i = 0; i < 2501; ++i) lines.push_back("01001A");
    EXPECT_EQ(read(lines), -1);
    EXPECT_TRUE(screen_shows("V\x84itt\x84mi\x84 on ylenm\x84\x84rin!"));
    EXPECT_EQ(exam_set.count, kMaxStatements);
}

TEST_F(ReferenceTest, BankLineReasons) {
    // A known file with another title gives reason 4, and one with nothing after the blank gives
    // 2. An unknown file name, or a line without a blank, is answered by asking for a new file
    // name, which the Esc in the keys then leaves.
    const struct {
        const char* bank_line;
        int reason;  // 0: the "virheellinen" message and a new file name
    } cases[] = {{"T1.TXT Toinen pankki", 4}, {"T1.TXT ", 2}, {"T9.TXT Koepankki", 0}, {"T1.TXT", 0}};
    for (const auto& c : cases) {
        int r = read({"ID", c.bank_line, "01001"}, "e Esc");
        if (c.reason) {
            EXPECT_EQ(r, -1) << c.bank_line;
            EXPECT_TRUE(screen_shows("syykoodi=" + std::to_string(c.reason))) << c.bank_line;
            EXPECT_TRUE(screen_shows("V\x84itt\x84m\x84t ovat eri tietopankista, en voi k\x84ytt\x84\x84 niit\x84!"));
        } else {
            EXPECT_EQ(r, kKeyEsc) << c.bank_line;  // asked for a new name, then Esc
            EXPECT_TRUE(screen_shows("virheellinen")) << c.bank_line;
        }
    }
    // The loaded bank is that of module 0, so the name of another module's bank gives reason 3,
    // while a name in small letters is not known at all.
    EXPECT_EQ(identify_bank_line("T2S.TXT x"), 3);
    EXPECT_EQ(identify_bank_line("t1.txt x"), -1);  // exact comparison
}

TEST_F(ReferenceTest, AFileOfTheSwedishBankSwitchesTheLanguage) {
    // The switch reloads the bank (its report waits for Enter) before the entries are read.
    ASSERT_EQ(read({"ID", "T1S.TXT Koepankki", "01001", "01001A"}, "e Enter Enter"), 0);
    EXPECT_EQ(program.language, 1);
    EXPECT_EQ(exam_set.count, 2);
    EXPECT_TRUE(screen_shows("Läst och godkännt 1 exampåståelser!"_cp));
    program.language = program.print_language = 0;
}

TEST_F(ReferenceTest, IdentificationKeepsSixteenCharacters) {
    ASSERT_EQ(read({"12345678901234567890", "T1.TXT Koepankki", "01001"}), 0);
    EXPECT_STREQ(exam_identification, "1234567890123456");
}

TEST_F(ReferenceTest, MissingFileFallsBackToADrawnExam) {
    start_with_keys("\"" + dir.file("none.ref") + "\" Enter k Enter Enter");
    // A missing file does not end the composing: an exam is drawn in its place and 0 is returned.
    // The 75 entries are 15 stems and their 60 claims.
    EXPECT_EQ(compose_exam_set(ExamFromFile), 0);
    EXPECT_TRUE(screen_shows("NONE.REF' ei l\x94ydy"));  // the path as shown, upper-cased
    EXPECT_TRUE(screen_shows("Arvon tentin!"));
    EXPECT_EQ(official_exam, 0);
    EXPECT_EQ(exam_set.count, 75);
}

TEST_F(ReferenceTest, AnUnknownStatementCancelsAnOfficialExam) {
    dir.write("official.ref", sealed("ID\r\nT1.TXT Koepankki\r\n01009A\r\n"));
    // Here 'k' accepts the exam as official. The unknown 01009A then gives kKeyEsc and no drawn
    // exam, unlike the missing file in the test before.
    start_with_keys("\"" + dir.file("official.ref") + "\" Enter k Enter");
    EXPECT_EQ(compose_exam_set(ExamFromFile), kKeyEsc);
    EXPECT_EQ(official_exam, 1);
}

TEST_F(ReferenceTest, AClaimWithoutLetterReadsBackAsTheClaim) {
    // Stem 01002 gets a claim without letter before its lettered ones.
    std::string text = bank_text();
    const std::string stem_line = "01002 % runko\r\n";
    // The sixth character is a blank, so the claim has the letter ' ' and shares the digits 01002
    // with its stem.
    text.insert(text.find(stem_line) + stem_line.size(), "01002 + ilman kirjainta\r\n");
    dir.write("T1.TXT", sealed(text));
    start_with_keys("Enter");
    load_bank(0, 0);
    // Finds stem 2 of group 1, the first stem with that number. The loop has no bound and relies
    // on the bank just loaded; the indexes after it rely on statements keeping the order of the
    // file.
    int stem = 0;
    while (!(statements[stem].kind == '%' && statements[stem].number == 2)) ++stem;
    const int bare = stem + 1, a = stem + 2, b = stem + 3, c = stem + 4, d = stem + 5;
    ASSERT_EQ(statements[bare].letter, ' ');
    // Each case is saved and read back, and the entries must return as the same indexes in the
    // same order. The claim without letter must not be taken for its stem, nor a repeated block be
    // merged.
    const struct {
        const char* label;
        std::vector<int16_t> entries;
    } cases[] = {
        {"the claim first", {int16_t(stem), int16_t(bare), int16_t(a), int16_t(b), int16_t(c)}},
        {"the claim last", {int16_t(stem), int16_t(b), int16_t(d), int16_t(a), int16_t(bare)}},
        {"without the claim", {int16_t(stem), int16_t(a), int16_t(b), int16_t(c), int16_t(d)}},
        {"the block twice", {int16_t(stem), int16_t(bare), int16_t(a), int16_t(stem), int16_t(bare), int16_t(d)}},
    };
    int n = 0;
    for (const auto& k : cases) {
        exam_set.count = static_cast<int>(k.entries.size());
        std::copy(k.entries.begin(), k.entries.end(), exam_set.entries);
        std::string name = dir.file("set" + std::to_string(++n) + ".ref");
        // 'k' accepts the offer to save and the path follows. A new number in each name keeps the
        // cases in separate files.
        start_with_keys("k \"" + name + "\" Enter");
        offer_reference_save(0);
        start_with_keys("\"" + name + "\" Enter e Enter");
        ASSERT_EQ(read_reference_file(), 0) << k.label;
        EXPECT_EQ(std::vector<int16_t>(exam_set.entries, exam_set.entries + exam_set.count), k.entries) << k.label;
    }
}

TEST_F(ReferenceTest, EscAtTheNameOrTheOfficialQuestion) {
    start_with_keys("Esc");
    EXPECT_EQ(read_reference_file(), kKeyEsc);
    // The name is accepted this time, so the Esc meets the official question, and the result is
    // the same although the file exists.
    EXPECT_EQ(read({"ID", "T1.TXT Koepankki", "01001"}, "Esc"), kKeyEsc);
}

}  // namespace
