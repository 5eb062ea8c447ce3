// The statement file format: marker recognition, re-wrapping with the hyphen rule, long lines,
// NUL bytes and line ends.

#include <gtest/gtest.h>

#include <cstring>

#include "bank/data_file.h"
#include "bank/load_report.h"
#include "bank/statement_file.h"
#include "codec/cp437.h"
#include "data_fixture.h"
#include "test_support.h"

namespace {

// Feeds small statement bodies through the data file reader and checks the display lines that come
// back. display_lines() writes a sealed body, queues the scripted keys, opens the file and calls
// next_display_line() until it returns -1; texts() then drops the kinds where only the wording
// matters. The marker and character class tests call their functions directly. The code under test
// keeps state in globals such as pending_reference, long_lines_lost and program, so a test sets
// what it depends on first, and the NUL test puts its switch back.
struct Shown {
    int kind;
    std::string text;
};

// The display lines of a body of the given width (the file holds the body only).
std::vector<Shown> display_lines(const std::string& body, int width = kScreenWrapWidth, const std::string& keys = "") {
    DataDir dir;
    dir.write("BODY", sealed(body));
    start_with_keys(keys);
    EXPECT_EQ(open_data_file("BODY", 1, screen_line_messages()), 0);
    start_statement_lines(screen_line_messages());
    DisplayLine line;
    line.width = width;
    std::vector<Shown> lines;
    while (next_display_line(line) != -1) lines.push_back({line.kind, line.text});
    return lines;
}

// UTF-8 test text as the CP437 bytes of a file.
std::string cp(const char* utf8) { return cp437::from_utf8(utf8); }

std::vector<std::string> texts(const std::vector<Shown>& lines) {
    std::vector<std::string> t;
    for (const Shown& s : lines) t.push_back(s.text);
    return t;
}

// The start values 9, 9, 'Z' show which fields a parse touched. The letter is stored before the
// marker sign is checked, so "01005A= Text" is no marker yet leaves 'A', while group and number
// stay 9 and 9. On success the five digits split as two and three: 12150 gives group 12, number
// 150.
TEST(StatementFile, MarkerRecognition) {
    const struct {
        const char* line;
        char kind;
        const char* text;
        int group, number;
        char letter;
    } cases[] = {
        {"01005A+ Text", '+', "Text", 1, 5, 'A'},
        {"  01005A + Text", '+', "Text", 1, 5, 'A'},
        {"\t01005A\t-\tText", '-', "Text", 1, 5, 'A'},
        {"01005 + Text", '+', "Text", 1, 5, ' '},
        {"12150 % Stem", '%', "Stem", 12, 150, ' '},
        {"03000 * Title", '*', "Title", 3, 0, ' '},
        {"01005A+", '+', "", 1, 5, 'A'},
        {"01005 A+ Text", ' ', "01005 A+ Text", 9, 9, ' '},  // the blank gives letter ' ' first
        {"1005A+ Text", ' ', "1005A+ Text", 9, 9, 'Z'},
        {"01005a+ Text", ' ', "01005a+ Text", 9, 9, 'Z'},
        {"01005A= Text", ' ', "01005A= Text", 9, 9, 'A'},
        {"0100\x84" "A+ Text", ' ', "0100\x84" "A+ Text", 9, 9, 'Z'},
        {"   plain text", ' ', "plain text", 9, 9, 'Z'},
    };
    for (const auto& c : cases) {
        pending_reference = {9, 9, 'Z'};
        RawLine raw;
        std::snprintf(raw.text, sizeof raw.text, "%s", c.line);
        raw.length = static_cast<int>(std::strlen(raw.text));
        // Has to run before the text is compared, as it strips the marker and the leading blanks
        // from raw.text in place.
        EXPECT_EQ(parse_line_marker(raw), c.kind) << c.line;
        EXPECT_STREQ(raw.text, c.text) << c.line;
        EXPECT_EQ(pending_reference.group, c.group) << c.line;
        EXPECT_EQ(pending_reference.number, c.number) << c.line;
        EXPECT_EQ(pending_reference.letter, c.letter) << c.line;
    }
    // An explanation takes the letter but keeps the group and number of the claim before it.
    pending_reference = {4, 7, 'A'};
    RawLine raw;
    std::strcpy(raw.text, "99999B! Why");
    raw.length = 11;
    EXPECT_EQ(parse_line_marker(raw), '!');
    EXPECT_EQ(pending_reference.group, 4);
    EXPECT_EQ(pending_reference.number, 7);
    EXPECT_EQ(pending_reference.letter, 'B');
}

// The hyphen goes only between two lowercase letters that are not the same vowel. In "sähkö-" +
// "ääni" the neighbours are ö and ä, so it is dropped; in "linja-" + "auto" they are a and a, so
// it stays. Either way no blank is put at the join.
TEST(StatementFile, HyphenRule) {
    const struct {
        const char* first;
        const char* second;
        const char* joined;
    } cases[] = {
        {"vastaus-", "ehdotus", "vastausehdotus"},
        {"vastaus-", "Ehdotus", "vastaus-Ehdotus"},
        {"radio-", "amatööri", "radioamatööri"},
        {"linja-", "auto", "linja-auto"},       // the same vowel on both sides
        {"T1-", "moduuli", "T1-moduuli"},       // 1 is not a letter
        {"AM-", "lähetin", "AM-lähetin"},       // M is a capital
        {"yö-", "öinen", "yö-öinen"},
        {"sähkö-", "ääni", "sähköääni"},        // different vowels
        {"-", "x", "-x"},                       // a line of one character gets no separator
    };
    for (const auto& c : cases) {
        auto lines = display_lines("01001A+ " + cp(c.first) + "\n" + cp(c.second) + "\n");
        ASSERT_EQ(lines.size(), 1u) << c.joined;
        EXPECT_EQ(lines[0].text, cp(c.joined)) << c.joined;
    }
}

TEST(StatementFile, RewrapToTheWidth) {
    // A stem of 100 characters in words of 5 to 10 characters.
    std::string stem;
    // Greedy filling gives exact lengths here. The first seven words with their blanks make 59
    // characters, just the limit of a stem's first line, and the other 40 go below. The claim may
    // use 67, so "hotel" still fits at 65, but "indiaindia" would make 76.
    const char* words[] = {"alpha", "bravoxx", "charlie", "deltaaaaa", "echoecho", "foxtrott", "golfgolfg", "hotel",
                           "indiaindia", "juliett", "kilokilo", "limaaa"};
    for (const char* w : words) stem += std::string(stem.empty() ? "" : " ") + w;
    ASSERT_EQ(stem.size(), 100u);
    auto lines = display_lines("01001 % " + stem + "\n01001A+ " + stem + "\n");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].kind, '%');
    EXPECT_LE(lines[0].text.size(), 59u);
    EXPECT_EQ(lines[1].kind, ' ');
    EXPECT_LE(lines[1].text.size(), 67u);
    // Nothing is lost or doubled: the words come back in order.
    std::string stem_again = lines[0].text + " " + lines[1].text;
    EXPECT_EQ(stem_again, stem);
    EXPECT_EQ(lines[2].kind, '+');
    EXPECT_EQ(lines[2].text + " " + lines[3].text, stem);
    EXPECT_GT(lines[2].text.size(), 59u);  // only a stem's first line is narrower

    // The paper width.
    for (const Shown& l : display_lines("01001A+ " + stem + "\n", 62)) EXPECT_LE(l.text.size(), 62u);
}

// A dropped CR leaves no blank and starts no line, so the "01001B-" behind it is plain text. After
// a broken word, filling goes on: the last 33 of the 100 letters share their line with "end".
TEST(StatementFile, LineStructure) {
    const struct {
        const char* label;
        std::string body;
        std::vector<std::string> lines;
    } cases[] = {
        {"blank lines inside a stem change nothing", "01001 % one\n\n   \t\ntwo\n\nthree\n", {"one two three"}},
        {"a marker line always starts a new line", "01001 % one\n01001A+ two\n", {"one", "two"}},
        {"a marker with no text is skipped", "01001 % one\n01001A+\n01001B- two\n", {"one", "two"}},
        {"CR alone does not end a line", "01001A+ one\r01001B- two\r\n", {"one01001B- two"}},
        {"FF inside a body line stays", "01001A+ one\ftwo\n", {"one\ftwo"}},
        {"a last line without LF", "01001A+ last", {"last"}},
        {"a word longer than the width is broken", "01001A+ " + std::string(100, 'w') + " end\n",
         {std::string(67, 'w'), std::string(33, 'w') + " end"}},
        {"text before the first marker is a continuation", "loose words\n01001A+ x\n", {"loose words", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(display_lines(c.body)), c.lines) << c.label;
}

TEST(StatementFile, LongLinesAreCutAt350) {
    long_lines_lost = 0;
    std::string exact = "01001A+ " + std::string(342, 'a');  // 350 characters
    auto lines = display_lines(exact + "\n");
    EXPECT_EQ(long_lines_lost, 0);
    EXPECT_EQ(script_beep_count(), 0);

    // 351 characters: the diagnostic and the too-long message each wait for a key, then three
    // beeps; the text is kept up to 350 characters.
    std::string words;
    while (words.size() < 351) words += "abcd ";
    // The loop stops at 355 characters, and the cut to 351 leaves seventy "abcd " groups and one
    // 'a'. That 'a' is the character lost, so the kept 350 end in a blank. Display lines carry no
    // trailing blank, hence the expected text is 349 long.
    words.resize(351);
    lines = display_lines(words + "\n", kScreenWrapWidth, "x y");
    EXPECT_EQ(long_lines_lost, 1);
    EXPECT_EQ(script_beep_count(), 3);
    EXPECT_TRUE(screen_shows("maxlen=350"));
    EXPECT_TRUE(screen_shows("Ylipitk\x84 tekstirivi!"));
    std::string all;
    for (const Shown& l : lines) all += (all.empty() ? "" : " ") + l.text;
    std::string kept = words.substr(0, 350);
    EXPECT_EQ(all, kept.substr(0, kept.find_last_not_of(' ') + 1));
}

// '*' at a diagnostic: the program is to end with exit code 3, and nothing more is shown.
TEST(StatementFile, StarAtTheLongLineDiagnosticEndsTheProgram) {
    display_lines(std::string(400, 'a') + "\n", kScreenWrapWidth, "* y");
    EXPECT_EQ(program.fatal_end, 3);
    EXPECT_TRUE(screen_shows("maxlen=350"));
    EXPECT_FALSE(screen_shows("Ylipitk\x84 tekstirivi!"));
    EXPECT_EQ(script_beep_count(), 0);
}

TEST(StatementFile, NulBytesAreDroppedAndReportedOnRequest) {
    program.report_nul_bytes = 1;
    testing::internal::CaptureStdout();
    auto lines = display_lines(std::string("01001A+ ab\0cd\n", 14));
    std::string out = testing::internal::GetCapturedStdout();
    program.report_nul_bytes = 0;
    EXPECT_EQ(texts(lines), std::vector<std::string>{"abcd"});
    EXPECT_EQ(captured_cp437(out), "NULL tekstiss\x84: 01001A+ ab\n");
}

TEST(StatementFile, CharacterClasses) {
    // The loop variable is unsigned because a plain char may be signed, which would make codes
    // from 0x80 up negative.
    for (unsigned char c : std::string("az\x84\x94\x86\x81")) EXPECT_TRUE(is_lowercase_letter(c)) << int(c);
    // The literal is split after \x9a, since a hex escape would otherwise take the following 1 as
    // another digit.
    for (unsigned char c : std::string("AZ\x8e\x99\x8f\x9a" "1-@")) EXPECT_FALSE(is_lowercase_letter(c)) << int(c);
    for (unsigned char c : std::string("aeiouy\x84\x94\x86\x81")) EXPECT_TRUE(is_vowel(c)) << int(c);
    for (unsigned char c : std::string("bzAE")) EXPECT_FALSE(is_vowel(c)) << int(c);
}

}  // namespace
