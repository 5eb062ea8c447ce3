// The sample banks and guidance texts of data/: they load with no numbering error or refused
// explanation, both languages hold the same records, every group gives a drawn exam a choice,
// the title lines fit, and the guidance texts stay within the viewer's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/guidance_viewer.h"
#include "bank/bank_loader.h"
#include "data_fixture.h"
#include "exam/composition.h"
#include "exam/exam_set.h"
#include "test_support.h"
#include "text/cp437.h"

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

struct Record {
    int group, number;
    char letter, kind;
    bool explained;
    bool operator==(const Record&) const = default;
};

// Loads the bank from its source; the load must not end the program (numbering errors).
std::vector<Record> load_source(const char* name, int module, int language, DataDir& dir) {
    dir.write(name, sealed(source_cp437(name)));
    EXPECT_EXIT(
        {
            start_with_keys("Enter");
            load_bank(module, language);
            std::exit(screen_shows(language ? "Redog\x94relsen \x94vergiven" : "Seloste hyl\x84tty!") ? 2 : 0);
        },
        testing::ExitedWithCode(0), "")
        << name;
    start_with_keys("Enter");
    load_bank(module, language);
    std::vector<Record> records;
    for (int i = 0; i < statement_count; ++i) {
        const Statement& s = statements[i];
        records.push_back({groups[s.group_slot].number, s.number, s.kind == '%' ? ' ' : s.letter, s.kind,
                           s.explanation != nullptr});
    }
    return records;
}

TEST(SampleData, BanksLoadAndMatchAcrossLanguages) {
    const struct {
        const char* finnish;
        const char* swedish;
        int module;
        int min_groups;
    } banks[] = {{"T1.TXT", "T1S.TXT", 0, 10}, {"T2.TXT", "T2S.TXT", 1, 8}};
    for (const auto& b : banks) {
        DataDir dir;
        std::vector<Record> sv = load_source(b.swedish, b.module, 1, dir);
        EXPECT_LE(std::strlen(b.swedish) + 1 + std::strlen(bank_title), 30u) << b.swedish;
        EXPECT_GT(std::strlen(bank_subtitle), 0u) << b.swedish;
        std::vector<Record> fi = load_source(b.finnish, b.module, 0, dir);
        EXPECT_GT(std::strlen(bank_subtitle), 0u) << b.finnish;
        EXPECT_LE(std::strlen(b.swedish) + 1 + std::strlen(bank_title), 30u) << b.finnish;
        EXPECT_EQ(fi, sv) << b.finnish << " and " << b.swedish << " differ";

        ASSERT_GE(group_count, b.min_groups) << b.finnish;
        int claims = 0, explained = 0;
        for (int g = 0; g < group_count; ++g) {
            EXPECT_NE(groups[g].title, nullptr) << b.finnish << " group " << g;
            EXPECT_GE(groups[g].group_stem_count, group_quota[b.module][g] + 1) << b.finnish << " group " << g;
        }
        for (int i = 0; i < statement_count; ++i) {
            const Statement& s = statements[i];
            if (s.kind == '%') {
                EXPECT_GE(s.claim_count, 5) << b.finnish << " stem " << s.number;
                EXPECT_LE(s.claim_count, 7) << b.finnish << " stem " << s.number;
                int trues = 0;
                for (int k = 1; k <= s.claim_count; ++k) trues += statements[i + k].kind == '+';
                EXPECT_GT(trues, 0) << b.finnish << " stem " << s.number;
                EXPECT_LT(trues, s.claim_count) << b.finnish << " stem " << s.number;
            } else {
                ++claims;
                explained += s.explanation != nullptr;
            }
        }
        EXPECT_GE(3 * explained, claims) << b.finnish << ": fewer than a third of the claims explained";
    }
}

// A drawn block (a stem and four of its claims) fits on one page, whichever four claims are
// drawn: the stem and its four tallest claims together take at most a page's rows.
TEST(SampleData, T1BlocksNeverSplitOverPages) {
    const struct {
        const char* name;
        int language;
    } banks[] = {{"T1.TXT", 0}, {"T1S.TXT", 1}};
    for (const auto& b : banks) {
        DataDir dir;
        load_source(b.name, 0, b.language, dir);
        for (int i = 0; i < statement_count; ++i) {
            if (statements[i].kind != '%') continue;
            std::vector<int> heights;
            for (int k = 1; k <= statements[i].claim_count; ++k) heights.push_back(item_height(statements[i + k]));
            std::sort(heights.rbegin(), heights.rend());
            int rows = item_height(statements[i]);
            for (size_t k = 0; k < heights.size() && k < 4; ++k) rows += heights[k];
            EXPECT_LE(rows, kPageRows) << b.name << " stem " << groups[statements[i].group_slot].number << " "
                                       << statements[i].number;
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
