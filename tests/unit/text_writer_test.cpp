// The document writer: pending line ends and tabs, the end marker, and the statement block of the
// paper and the stencil.

#include <gtest/gtest.h>

#include "bank_builder.h"
#include "data_fixture.h"
#include "documents/text_writer.h"
#include "test_support.h"

namespace {

// What the writes produce in a file; `end` adds the end marker.
std::string written(const std::vector<std::string>& pieces, bool end = true) {
    DataDir dir;
    OutputDevice* out = output_open(dir.file("doc"), kOutputFile);
    // Each piece goes through "%s" so that a percent sign in it is never taken as a format.
    // Separate calls also show that a pending line end or tab survives from one write to the next.
    for (const std::string& p : pieces) write_text(out, "%s", p.c_str());
    if (end) write_text(out, "%c", kEndOfDocument);
    // The end marker closes the file and sets the caller's pointer to null, so the bytes can be
    // read back now.
    EXPECT_EQ(out, nullptr);
    return dir.read("doc");
}

TEST(TextWriter, PendingLineEndsAndTabs) {
    // The end marker brings its own CR LF before the form feed. In the last case "a\n" leaves one
    // line end pending, so two come out: "a\r\n" and then "\r\n\f".
    const struct {
        const char* label;
        std::vector<std::string> pieces;
        std::string bytes;
    } cases[] = {
        {"a tab between letters", {"a\tb"}, "a\tb\r\n\f"},
        {"a tab before a line end is dropped", {"a\t\r\nb"}, "a\r\nb\r\n\f"},
        {"a lone CR gives nothing", {"a\rb"}, "ab\r\n\f"},
        {"CR CR LF is one line end", {"a\r\r\nb"}, "a\r\nb\r\n\f"},
        {"a trailing LF waits for the next character", {"a\n", "", "b"}, "a\r\nb\r\n\f"},
        {"LF alone becomes CR LF", {"a\nb"}, "a\r\nb\r\n\f"},
        {"pending line end before the end marker", {"a\n"}, "a\r\n\r\n\f"},
    };
    for (const auto& c : cases) EXPECT_EQ(written(c.pieces), c.bytes) << c.label;
}

TEST(TextWriter, EndMarkerClosesAndResets) {
    DataDir dir;
    OutputDevice* out = output_open(dir.file("doc"), kOutputFile);
    write_text(out, "x\n\t");
    write_text(out, "%c", kEndOfDocument);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(document_closed_ok());
    // Nothing pending is carried into the next document.
    OutputDevice* next = output_open(dir.file("next"), kOutputFile);
    // Text and end marker may share one call. A line end or tab left over from the first document
    // would show up before the "y".
    write_text(next, "y%c", kEndOfDocument);
    EXPECT_EQ(dir.read("doc"), "x\r\n\t\r\n\f");  // pending ones come out before the marker
    EXPECT_EQ(dir.read("next"), "y\r\n\f");
}

TEST(TextWriter, AFullDiskIsAFailedDocument) {
    // On Linux this device opens normally but refuses written data for lack of space, so the
    // failure can only appear after the open.
    OutputDevice* out = output_open("/dev/full", kOutputFile);
    ASSERT_NE(out, nullptr);
    write_text(out, "text%c", kEndOfDocument);
    EXPECT_FALSE(document_closed_ok());
}

char one_line[] = "Abc";
char two_lines[] = "First  line\r\nsecond";
char three_lines[] = "one\r\ntwo\r\nthree";

// The block of record `record` as written, and its count.
std::pair<std::string, int> block(int record, bool stencil, char box) {
    DataDir dir;
    OutputDevice* out = output_open(dir.file("doc"), kOutputFile);
    // The last argument is the number printed before a stem, here " 3.".
    int count = write_statement_block(out, true, stencil, box, record, 3);
    write_text(out, "%c", kEndOfDocument);
    std::string bytes = dir.read("doc");
    return {bytes.substr(0, bytes.size() - 3), count};  // without the end marker's "\r\n\f"
}

TEST(TextWriter, StatementBlocks) {
    build_bank(0, {{{1}, 2, 1, true, two_lines, one_line}, {{1}, 1, 3, true, one_line, three_lines}});
    // Continuation lines start after 11 blanks: under the text of a claim (6 + 5 for "(  ) ") and
    // under the "(" of a stem's reference. The count is the number of line ends: a two-line stem
    // gives 1 + 2 + 1 = 4 with the blank lines around it. The stencil leaves out the text but
    // keeps every line end, so its rows match the paper.
    const std::string six(6, ' '), eleven(11, ' ');
    const struct {
        const char* label;
        int record;
        bool stencil;
        char box;
        std::string bytes;
        int count;
    } cases[] = {
        {"claim on the paper", 1, false, ' ', six + "(  ) Abc\r\n", 1},
        {"claim on the stencil", 1, true, '+', six + "( +)\r\n", 1},
        {"stem of two lines", 0, false, '%', "\r\n" + six + " 3.  (01001) First line\r\n" + eleven + "second\r\n\r\n", 4},
        {"stem on the stencil", 0, true, '%', "\r\n" + six + " 3.  (01001) \r\n" + eleven + "\r\n\r\n", 4},
        {"claim of three lines", 3, false, ' ', six + "(  ) one\r\n" + eleven + "two\r\n" + eleven + "three\r\n", 3},
        {"claim of three lines on the stencil", 3, true, '-', six + "( -)\r\n" + eleven + "\r\n\r\n", 3},
    };
    for (const auto& c : cases) {
        auto [bytes, count] = block(c.record, c.stencil, c.box);
        EXPECT_EQ(bytes, c.bytes) << c.label;
        EXPECT_EQ(count, c.count) << c.label;
    }
    // Counting only writes nothing and counts the same.
    OutputDevice* none = nullptr;
    EXPECT_EQ(write_statement_block(none, false, false, '%', 0, 1), 4);
    // Record 3 is the claim of the second group, after two stems and the first claim; its
    // reference has two digits of group and three of number, without the letter.
    EXPECT_STREQ(format_reference_number(statements[3]), "02001");
}

}  // namespace
