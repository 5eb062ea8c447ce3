// Whole documents byte for byte against files laid out by hand from the layout rules: a two-page
// paper of three groups, its stencil, an answered copy, the answers-file blocks, the answer table
// of 40 claims and the reference list.

#include <gtest/gtest.h>

#include <cstring>

#include "bank_builder.h"
#include "data_fixture.h"
#include "documents/answers_file.h"
#include "documents/exam_document.h"
#include "documents/reference_file.h"
#include "documents/text_writer.h"
#include "exam/composition.h"
#include "run/set_composition.h"
#include "test_support.h"

namespace {

char stem_text[] = "Stem one\r\nStem two";
char claim_text[] = "Abc";
const std::string six(6, ' '), eleven(11, ' ');

// Three groups of two blocks; the third group has no title.
void three_group_exam() {
    GroupShape group{{4, 4}, 2, 1, true, stem_text, claim_text};
    GroupShape untitled = group;
    untitled.titled = false;
    build_bank(0, {group, group, untitled});
    std::strcpy(bank_title, "Pankki");
    std::strcpy(bank_subtitle, "1");
    std::strcpy(exam_identification, "ID");
    program.print_language = program.language = 0;
    compose_exam_set(EveryStatement);
}

std::string document(BoxSource boxes, int automatic = 0) {
    DataDir dir;
    OutputDevice* out = output_open(dir.file("doc"), kOutputFile);
    write_exam_document(automatic, out, boxes, kPaperMargin);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(document_closed_ok());
    return dir.read("doc");
}

std::string header_line(int page, int pages) {
    std::string line = six + "Radioamat\x94\x94ritutkinto ID";
    line.resize(69, ' ');
    return line + "sivu " + std::to_string(page) + "(" + std::to_string(pages) + ")\r\n" + six + "T1-moduli\r\n";
}

// One block as the paper shows it, with the blank line that the stem brings before it.
std::string paper_block(int stem_number, const std::string& reference, const std::string& boxes) {
    std::string b = "\r\n" + six + " " + std::to_string(stem_number) + ".  (" + reference + ") Stem one\r\n" + eleven +
                    "Stem two\r\n\r\n";
    for (char box : boxes) b += six + "( " + std::string(1, box) + ") Abc\r\n";
    return b;
}

std::string stencil_block(int stem_number, const std::string& reference) {
    std::string b = "\r\n" + six + " " + std::to_string(stem_number) + ".  (" + reference + ") \r\n" + eleven + "\r\n\r\n";
    for (char box : {'+', '-', '+', '-'}) b += six + "( " + std::string(1, box) + ")\r\n";
    return b;
}

std::string expected(std::string (*block)(int, const std::string&, const std::string&), const std::string& boxes) {
    const std::string first_page = header_line(1, 2) + "\r\n" + six + std::string(32, '_') + "  " + std::string(30, '_') +
                                   "\r\n" + six + "Suku- ja etunimet" + std::string(15, ' ') + "  Tutkintopaikkakunta\r\n\n";
    std::string d = first_page;
    d += "\r\n" + six + "*** Group title ***\r\n" + block(1, "01001", boxes) + block(2, "01002", boxes);
    d += "\r\n" + six + "*** Group title ***\r\n" + block(3, "02001", boxes) + block(4, "02002", boxes);
    // Group 3 does not fit (42 + 18 reaches 60): page 2, whose header comes before the line end
    // still pending from the last entry; that line end follows the header.
    d.resize(d.size() - 2);
    d += "\r\n\f" + header_line(2, 2);
    d += "\r\n\r\n" + six + "*** V\x84iteryhm\x84 3 ***\r\n" + block(5, "03001", boxes) + block(6, "03002", boxes);
    d += "\r\n" + six + "******\r\n" + six + "T1.TXT Pankki 1.\r\n\r\n\f";
    return d;
}

std::string stencil_adapter(int n, const std::string& ref, const std::string&) { return stencil_block(n, ref); }

TEST(ExamDocument, PaperOfThreeGroupsOnTwoPages) {
    three_group_exam();
    EXPECT_EQ(estimate_group_lines(0), 18);
    EXPECT_EQ(document(kEmptyBoxes), expected(paper_block, "    "));
}

TEST(ExamDocument, StencilAndAnsweredCopy) {
    three_group_exam();
    EXPECT_EQ(document(kCorrectAnswers), expected(stencil_adapter, ""));
    // Answers: the first claim of every block right, the second wrong, the rest unanswered.
    for (int e = 0; e < exam_set.count; e += 5) {
        statements[exam_set.entries[e + 1]].answer = '+';
        statements[exam_set.entries[e + 2]].answer = '+';
    }
    EXPECT_EQ(document(kUserAnswers), expected(paper_block, "++  "));
}

TEST(ExamDocument, AutomaticModeMarksTheClosingLine) {
    three_group_exam();
    std::string d = document(kEmptyBoxes, 1);
    EXPECT_NE(d.find(six + "T1.TXT Pankki 1. Ctrl-K\r\n\r\n\f"), std::string::npos);
}

std::string table(const char* margin) {
    DataDir dir;
    OutputDevice* out = output_open(dir.file("t"), kOutputFile);
    write_answer_table(margin, out);
    EXPECT_TRUE(output_close(out));
    return dir.read("t");
}

TEST(ExamDocument, AnswerTableOf40Claims) {
    build_bank(0, {{{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}});
    std::strcpy(bank_title, "Pankki");
    program.print_language = program.language = 0;
    compose_exam_set(EveryStatement);
    // Claim n (0-based, in set order) answered right when n % 3 == 0, wrong when n % 3 == 1.
    int n = 0;
    for (int e = 0; e < exam_set.count; ++e) {
        Statement& s = statements[exam_set.entries[e]];
        if (s.kind == '%') continue;
        s.answer = n % 3 == 0 ? s.kind : n % 3 == 1 ? (s.kind == '+' ? '-' : '+') : '?';
        ++n;
    }
    std::string want = six + "Tulos 14/40\r\n\r\n" + six + "T1.TXT Pankki\r\n" + six + "Tulos 14/40.\r\n";
    // 6 rows; column c holds claims 6c .. 6c + 5, the seventh only 36 .. 39.
    for (int row = 0; row < 6; ++row) {
        want += six;
        for (int column = 0; column < 7; ++column) {
            int claim = column * 6 + row;
            if (claim >= 40) continue;
            int stem = claim / 4 + 1;
            char letter = static_cast<char>('A' + claim % 4);
            char kind = claim % 4 % 2 ? '-' : '+';
            char answer = claim % 3 == 0 ? kind : claim % 3 == 1 ? (kind == '+' ? '-' : '+') : ' ';
            char mark = claim % 3 == 0 ? '%' : 'V';
            char cell[16];
            std::snprintf(cell, sizeof cell, "01%03d%c%c%c  ", stem, letter, answer, mark);
            want += cell;
        }
        want += "\r\n";
    }
    EXPECT_EQ(table(kPaperMargin), want);

    std::string list = "T1.TXT Pankki\r\n";
    for (int e = 0; e < 50; ++e) {
        char line[16];
        int stem = e / 5 + 1;
        if (e % 5 == 0)
            std::snprintf(line, sizeof line, "01%03d\r\n", stem);
        else
            std::snprintf(line, sizeof line, "01%03d%c\r\n", stem, 'A' + e % 5 - 1);
        list += line;
    }
    EXPECT_EQ(table(""), list);
}

TEST(ExamDocument, ParticularsBlock) {
    std::strcpy(exam_identification, "KOE 1");
    program.language = 0;
    script_set_today(1996, 12, 31);
    DataDir dir;
    OutputDevice* out = output_open(dir.file("h"), kOutputFile);
    write_answers_header(out, kPaperMargin, "", "Valvoja V", "Nimi N");
    write_answers_header(out, "", "", "", "");
    ASSERT_TRUE(output_close(out));
    // The date starts in column 39 when the location is empty: 40 characters written before it,
    // the leading CR LF included.
    std::string place = "\r\n" + six + "Tutkintopaikkakunta:   ";
    place.resize(40, ' ');
    EXPECT_EQ(dir.read("h"), six + "Radioamat\x94\x94ritutkinto KOE 1\r\n" + place + "31.12.1996\r\n" + six +
                                 "Tutkinnon valvoja: Valvoja V\r\n" + six + "Tutkittavan nimi: Nimi N\r\n\n" + "KOE 1\r\n");
    script_set_today(0, 0, 0);
}

}  // namespace

namespace {

char nbsp_text[] = "no\xFF" "break";

TEST(ExamDocument, ANoBreakSpaceInATextIsNotTheEndOfTheDocument) {
    build_bank(0, {{{4}, 1, 1, true, nullptr, nbsp_text}});
    std::strcpy(bank_title, "Pankki");
    bank_subtitle[0] = 0;
    std::strcpy(exam_identification, "ID");
    compose_exam_set(EveryStatement);
    std::string d = document(kEmptyBoxes);
    EXPECT_NE(d.find("(  ) no break\r\n"), std::string::npos);
    EXPECT_EQ(d.substr(d.size() - 3), "\r\n\f");
    EXPECT_EQ(d.find('\xFF'), std::string::npos);
    EXPECT_NE(d.find("******"), std::string::npos);  // the closing block came
}

}  // namespace
