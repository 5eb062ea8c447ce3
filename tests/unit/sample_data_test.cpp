// The sample banks and guidance texts of data/: they load with no numbering error or refused
// explanation, both languages hold the same records with the same numbers, every group gives a
// drawn exam a choice, the title lines fit, the results screen shows every grade whole, a drawn
// exam does not spread over too many pages nor splits a block, and the guidance texts stay within
// the viewer's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/guidance_viewer.h"
#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "codec/cp437.h"
#include "data_fixture.h"
#include "exam/composition.h"
#include "exam/exam_set.h"
#include "exam/random_draw.h"
#include "run/scoring.h"
#include "test_support.h"

namespace {

// A source file of data/ as the CP437 bytes the build seals.
std::string source_cp437(const std::string& name) {
    std::ifstream in(std::string(RATKO_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string utf8 = s.str(), out;
    size_t i = 0;
    while (i < utf8.size()) {
        if (utf8[i] == '\n') {
            out += "\r\n";
            ++i;
            continue;
        }
        int code = cp437::from_unicode(cp437::decode_utf8(utf8.data(), utf8.size(), i));
        EXPECT_GE(code, 0) << name << " has a character without a CP437 code near byte " << i;
        out += static_cast<char>(code);
    }
    return out;
}

// What each sample bank must offer. A zero (or false) leaves that standard unchecked.
struct SampleBank {
    const char* finnish;
    const char* swedish;
    int module;
    int min_groups;
    int min_stems, min_claims;
    int quota_times;            // every group holds this many times its quota of drawable stems
    int max_explanation_lines;  // display lines at the screen width
    bool whole_grades;          // no results line cuts a grade to its first word
    double max_average_pages;   // of a drawn exam, over the seeds 1..kDraws
};

const SampleBank kSampleBanks[] = {
    {"T1.TXT", "T1S.TXT", 0, 10, 45, 280, 2, 2, true, 15.0},
    {"T2.TXT", "T2S.TXT", 1, 8, 45, 280, 2, 2, true, 17.0},
};

constexpr int kDraws = 1000;

// The numbers of a text (digit runs with their decimal part), sorted: both languages of a record
// must name the same ones.
std::vector<std::string> numbers_in(const char* text) {
    std::vector<std::string> found;
    for (const char* p = text; p && *p;) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        std::string n;
        while (std::isdigit(static_cast<unsigned char>(*p)) ||
               ((*p == ',' || *p == '.') && std::isdigit(static_cast<unsigned char>(p[1]))))
            n += *p++;
        found.push_back(n);
    }
    std::sort(found.begin(), found.end());
    return found;
}

int display_lines(const char* text) {
    int lines = 1;
    for (const char* p = text; (p = std::strstr(p, "\r\n")); p += 2) ++lines;
    return lines;
}

struct Record {
    int group, number;
    char letter, kind;
    bool explained;
    std::vector<std::string> numbers;  // of the text and of the explanation
};

std::string reference(const Record& r) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d%03d%c", r.group, r.number, r.letter);
    return s;
}

// Loads the bank from its source; the load must neither end the program (numbering errors) nor
// refuse an explanation.
std::vector<Record> load_source(const char* name, int module, int language, DataDir& dir) {
    dir.write(name, sealed(source_cp437(name)));
    start_with_keys("Enter");
    load_bank(module, language);
    EXPECT_EQ(program.fatal_end, 0) << name;
    EXPECT_FALSE(screen_shows(language ? "Redog\x94relsen \x94vergiven" : "Seloste hyl\x84tty!")) << name;
    program.module = module;
    program.language = language;
    std::vector<Record> records;
    for (int i = 0; i < statement_count; ++i) {
        const Statement& s = statements[i];
        std::vector<std::string> numbers = numbers_in(s.text), more = numbers_in(s.explanation);
        numbers.insert(numbers.end(), more.begin(), more.end());
        records.push_back({groups[s.group_slot].number, s.number, s.kind == '%' ? ' ' : s.letter, s.kind,
                           s.explanation != nullptr, numbers});
    }
    return records;
}

// Drawable stems (at least four claims) of group slot g.
int drawable_stems(int g) {
    int n = 0;
    for (int i = 0; i < statement_count; ++i)
        n += statements[i].group_slot == g && statements[i].kind == '%' && statements[i].claim_count >= 4;
    return n;
}

TEST(SampleData, BanksLoadAndMatchAcrossLanguages) {
    for (const SampleBank& b : kSampleBanks) {
        DataDir dir;
        std::vector<Record> sv = load_source(b.swedish, b.module, 1, dir);
        EXPECT_LE(std::strlen(b.swedish) + 1 + std::strlen(bank_title), 30u) << b.swedish;
        EXPECT_GT(std::strlen(bank_subtitle), 0u) << b.swedish;
        std::vector<Record> fi = load_source(b.finnish, b.module, 0, dir);
        EXPECT_GT(std::strlen(bank_subtitle), 0u) << b.finnish;
        EXPECT_LE(std::strlen(b.swedish) + 1 + std::strlen(bank_title), 30u) << b.finnish;
        ASSERT_EQ(fi.size(), sv.size()) << b.finnish << " and " << b.swedish << " differ in length";
        for (size_t i = 0; i < fi.size(); ++i) {
            const Record &f = fi[i], &s = sv[i];
            EXPECT_TRUE(f.group == s.group && f.number == s.number && f.letter == s.letter && f.kind == s.kind &&
                        f.explained == s.explained)
                << b.finnish << " " << reference(f) << f.kind << " against " << b.swedish << " " << reference(s) << s.kind;
            EXPECT_EQ(f.numbers, s.numbers) << "numbers of " << b.finnish << " and " << b.swedish << " " << reference(f);
        }

        ASSERT_GE(group_count, b.min_groups) << b.finnish;
        int stems = 0, claims = 0, explained = 0;
        for (int g = 0; g < group_count; ++g) {
            EXPECT_NE(groups[g].title, nullptr) << b.finnish << " group " << g;
            int quota = group_quota[b.module][g];
            EXPECT_GE(drawable_stems(g), std::max(b.quota_times * quota, quota + 1)) << b.finnish << " group " << g;
        }
        for (int i = 0; i < statement_count; ++i) {
            const Statement& s = statements[i];
            if (s.kind == '%') {
                ++stems;
                EXPECT_GE(s.claim_count, 5) << b.finnish << " stem " << s.number;
                EXPECT_LE(s.claim_count, 7) << b.finnish << " stem " << s.number;
                int trues = 0;
                for (int k = 1; k <= s.claim_count; ++k) trues += statements[i + k].kind == '+';
                EXPECT_GT(trues, 0) << b.finnish << " stem " << s.number;
                EXPECT_LT(trues, s.claim_count) << b.finnish << " stem " << s.number;
            } else {
                ++claims;
                explained += s.explanation != nullptr;
                EXPECT_TRUE(s.kind == '+' || s.explanation) << b.finnish << " " << reference(fi[i]) << ": a false claim without explanation";
                if (b.max_explanation_lines && s.explanation) {
                    EXPECT_LE(display_lines(s.explanation), b.max_explanation_lines) << b.finnish << " " << reference(fi[i]);
                }
            }
        }
        EXPECT_GE(stems, b.min_stems) << b.finnish;
        EXPECT_GE(claims, b.min_claims) << b.finnish;
        EXPECT_GE(3 * explained, claims) << b.finnish << ": fewer than a third of the claims explained";
    }
}

// The results screen gives a group's grade 38 characters less the title; a longer grade is cut to
// its first word. Every level, in both languages, must come out whole.
TEST(SampleData, ResultsLinesKeepEveryGrade) {
    for (const SampleBank& b : kSampleBanks) {
        if (!b.whole_grades) continue;
        for (int language = 0; language < 2; ++language) {
            const char* name = language ? b.swedish : b.finnish;
            DataDir dir;
            load_source(name, b.module, language, dir);
            for (int g = 0; g < group_count; ++g) {
                ASSERT_NE(groups[g].title, nullptr) << name;
                int width = 38 - static_cast<int>(std::strlen(groups[g].title));
                for (int correct = 0; correct <= 20; ++correct) {
                    std::string whole = grade_phrase(80, correct, 20);
                    EXPECT_EQ(grade_phrase(width, correct, 20), whole) << name << " group " << groups[g].title;
                }
            }
        }
    }
}

// A drawn exam is 15 blocks; every group starts a page, and a block too tall for the rows left
// takes another. Long texts and explanations make the blocks split over pages.
TEST(SampleData, DrawnExamsStayWithinTheirPages) {
    for (const SampleBank& b : kSampleBanks) {
        if (b.max_average_pages == 0) continue;
        for (int language = 0; language < 2; ++language) {
            const char* name = language ? b.swedish : b.finnish;
            DataDir dir;
            load_source(name, b.module, language, dir);
            long pages = 0;
            for (int seed = 1; seed <= kDraws; ++seed) {
                seed_random(seed);
                draw_exam_by_quota();
                assign_pages();
                ASSERT_EQ(exam_set.stems_in_set, kExamBlocks) << name << " seed " << seed;
                pages += exam_set.page_count;
            }
            EXPECT_LE(static_cast<double>(pages) / kDraws, b.max_average_pages) << name;
        }
    }
}

// A drawn block (a stem and four of its claims) fits on one page, whichever four claims are
// drawn: the stem and its four tallest claims together take at most a page's rows.
TEST(SampleData, DrawnBlocksNeverSplitOverPages) {
    for (const SampleBank& b : kSampleBanks) {
        for (int language = 0; language < 2; ++language) {
            const char* name = language ? b.swedish : b.finnish;
            DataDir dir;
            load_source(name, b.module, language, dir);
            for (int i = 0; i < statement_count; ++i) {
                if (statements[i].kind != '%') continue;
                std::vector<int> heights;
                for (int k = 1; k <= statements[i].claim_count; ++k) heights.push_back(item_height(statements[i + k]));
                std::sort(heights.rbegin(), heights.rend());
                int rows = item_height(statements[i]);
                for (size_t k = 0; k < heights.size() && k < 4; ++k) rows += heights[k];
                EXPECT_LE(rows, kPageRows) << name << " stem " << groups[statements[i].group_slot].number << " "
                                           << statements[i].number;
            }
        }
    }
}

TEST(SampleData, GuidanceTextsFitTheViewer) {
    const struct {
        const char* name;
        int language;
    } texts[] = {{"TOPAS", 0}, {"TGUIDE", 1}};
    for (const auto& t : texts) {
        std::string text = source_cp437(t.name);
        EXPECT_LT(text.size(), static_cast<size_t>(kGuidanceReadLimit)) << t.name;
        int markers = 0, page_lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_LE(line.size(), 80u) << t.name << ": " << line;
            if (!line.empty() && line[0] == '*') {
                ++markers;
                page_lines = 0;
                continue;
            }
            EXPECT_LE(++page_lines, 24) << t.name << " page " << markers + 1;
        }
        EXPECT_GE(markers, 1) << t.name;
        EXPECT_LE(markers, kGuidancePageMax - 1) << t.name;

        DataDir dir;
        dir.write(t.name, sealed(text));
        program.language = t.language;
        guidance_language = -1;
        EXPECT_EQ(load_guidance(), t.language) << t.name;
        EXPECT_EQ(guidance_page_count, markers + 1) << t.name;
    }
}

}  // namespace
