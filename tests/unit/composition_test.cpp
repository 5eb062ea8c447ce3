// Exam composition: the quota drawing, random browsing, every statement and the paging.

#include <gtest/gtest.h>

#include <set>

#include "bank_builder.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "run/set_composition.h"
#include "test_support.h"

namespace {

// Blocks per group index in the set, checking the shape of every block on the way: a stem
// followed by four distinct claims of that stem, stems never twice, groups in order.
std::vector<int> checked_blocks(int group_total) {
    std::vector<int> blocks(group_total, 0);
    std::set<int> stems;
    int previous_group = -1;
    EXPECT_EQ(exam_set.count % kEntriesPerBlock, 0);
    for (int b = 0; b + kEntriesPerBlock <= exam_set.count; b += kEntriesPerBlock) {
        int stem = exam_set.entries[b];
        EXPECT_EQ(statements[stem].kind, '%');
        EXPECT_TRUE(stems.insert(stem).second) << "stem " << stem << " twice";
        EXPECT_GE(statements[stem].group_slot, previous_group);
        previous_group = statements[stem].group_slot;
        std::set<int> claims;
        for (int i = 1; i < kEntriesPerBlock; ++i) {
            int claim = exam_set.entries[b + i];
            EXPECT_GT(claim, stem);
            EXPECT_LE(claim, stem + statements[stem].claim_count);
            claims.insert(claim);
        }
        EXPECT_EQ(claims.size(), 4u);
        ++blocks[statements[stem].group_slot];
    }
    EXPECT_EQ(exam_set.stems_in_set, exam_set.count / kEntriesPerBlock);
    return blocks;
}

TEST(Composition, DrawnExamFollowsTheQuotasOfEachModule) {
    for (int module : {0, 1}) {
        std::vector<GroupShape> shapes;
        for (int g = 0; g < 11; ++g) shapes.push_back({{5, 6, 3, 7}});  // one stem of three claims each
        build_bank(module, shapes);
        for (unsigned seed : {1u, 77u, 4242u}) {
            seed_random(seed);
            ASSERT_EQ(compose_exam_set(DrawnExam), 0);
            EXPECT_EQ(exam_set.count, 75);
            std::vector<int> blocks = checked_blocks(11);
            for (int g = 0; g < 11; ++g) EXPECT_EQ(blocks[g], group_quota[module][g]) << module << " " << g;
            for (int e = 0; e < exam_set.count; ++e) EXPECT_NE(statements[exam_set.entries[e]].claim_count, 3);
        }
    }
}

TEST(Composition, ShortGroupsAndModulesGiveWhatTheyHave) {
    // Group 0 (quota 2) has one drawable stem and one of three claims; group 1 has none at all.
    build_bank(0, {{{5, 3}}, {{2}}, {{4}}});
    seed_random(3);
    ASSERT_EQ(compose_exam_set(DrawnExam), 0);
    std::vector<int> blocks = checked_blocks(3);
    EXPECT_EQ(blocks, (std::vector<int>{1, 0, 1}));
    // Random browsing over a module with three drawable stems.
    ASSERT_EQ(compose_exam_set(RandomBrowsing), 0);
    EXPECT_EQ(exam_set.count, 2 * kEntriesPerBlock);
}

TEST(Composition, RandomBrowsingDrawsFifteenBlocksInGroupOrder) {
    std::vector<GroupShape> shapes(4, GroupShape{{5, 5, 5, 5, 5, 5}});
    build_bank(1, shapes);
    seed_random(99);
    start_with_keys("");
    ASSERT_EQ(compose_exam_set(RandomBrowsing), 0);
    EXPECT_EQ(exam_set.count, 75);
    checked_blocks(4);
}

TEST(Composition, EveryStatementInBankOrder) {
    build_bank(0, {{{4, 5}}, {{6}}});
    ASSERT_EQ(compose_exam_set(EveryStatement), 0);
    ASSERT_EQ(exam_set.count, statement_count);
    for (int e = 0; e < exam_set.count; ++e) EXPECT_EQ(exam_set.entries[e], e);
    EXPECT_EQ(exam_set.stems_in_set, 3);
}

TEST(Composition, AddDrawnBlockRefusesAStemOfThreeClaimsWithABeep) {
    build_bank(0, {{{3, 4}}});
    exam_set.count = exam_set.stems_in_set = 0;
    start_with_keys("");
    EXPECT_EQ(add_drawn_block(0), 0);
    EXPECT_EQ(add_drawn_block(1), 0);  // a claim
    EXPECT_EQ(script_beep_count(), 2);
    EXPECT_EQ(add_drawn_block(4), 1);
    EXPECT_EQ(exam_set.count, 5);
}

TEST(Composition, EmptySetShowsTheMessage) {
    build_bank(0, {});
    start_with_keys("");
    ASSERT_EQ(compose_exam_set(EveryStatement), 0);
    EXPECT_EQ(exam_set.count, 0);
    EXPECT_EQ(exam_set.page_count, 0);
    EXPECT_EQ(script_clock_ms(), 5000);
}

// Pages of every statement for the given groups.
std::vector<int> pages(const std::vector<GroupShape>& shapes) {
    build_bank(0, shapes);
    compose_exam_set(EveryStatement);
    return std::vector<int>(exam_set.page_of, exam_set.page_of + exam_set.count);
}

TEST(Composition, Paging) {
    const struct {
        const char* label;
        std::vector<GroupShape> shapes;
        std::vector<int> pages;
    } cases[] = {
        // A stem of 7 lines and four claims of 2 lines: 8 + 4 x 3 = 20 rows; after a first block
        // of 8 + 3 rows only 10 are left, so it goes to a fresh page.
        {"20-row block to a fresh page", {{{1, 4}, 7, 2}},
         {1, 1, 2, 2, 2, 2, 2}},
        {"a new group starts a new page", {{{4}}, {{4}}}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
        // Eight claims of 3 rows after a stem of 3: the 7th claim (row 3 + 18 = 21 + 3) goes on.
        {"a block taller than a page continues", {{{8}}}, {1, 1, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(pages(c.shapes), c.pages) << c.label;
}

TEST(Composition, ContinuationPageCountsTheRepeatedStem) {
    // Stem of 4 lines (5 rows), claims of 2 lines (3 rows): page 1 holds the stem and 5 claims
    // (5 + 15 = 20); page 2 starts with 5 used rows for the stem shown again, so 5 claims fit
    // (5 + 15 = 20) and the 11th claim opens page 3.
    EXPECT_EQ(pages({{{11}, 4, 2}}), (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    EXPECT_TRUE(block_fits_on_page(21, 1, 0) == false);
    EXPECT_EQ(item_height(statements[0]), 5);
    EXPECT_EQ(item_height(statements[1]), 3);
}

TEST(Composition, ContinuationPageCountsAOneLineStemAsAFullItem) {
    // A stem of one line still takes three rows when it is shown again. Page 1: 3 + 6 x 3 = 21;
    // page 2 starts at 3 used rows, so after three claims of 3 rows a claim of 10 rows no longer
    // fits (3 + 9 + 10 = 22) and opens page 3.
    build_bank(0, {{{10}, 1, 2}});
    statements[10].line_count = 9;
    compose_exam_set(EveryStatement);
    EXPECT_EQ(std::vector<int>(exam_set.page_of, exam_set.page_of + exam_set.count),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3}));
}

// A claim too tall for the rest of its stem's page stays on that page (it would have the same
// rows below the stem shown again): a stem is never alone on a page. Stem of 7 lines (8 rows);
// the first claim's lines, the pages of the stem and four claims (the rest of 3 rows).
TEST(Composition, AStemIsNeverAloneOnAPage) {
    const struct {
        int first_claim_lines;
        std::vector<int> pages;
    } cases[] = {
        {12, {1, 1, 2, 2, 2}},   // 8 + 13 = 21: fits, the second claim goes on
        {13, {1, 1, 2, 2, 2}},   // 8 + 14 = 22: stays with its stem
        {25, {1, 1, 2, 2, 2}},   // taller than a whole page
    };
    for (const auto& c : cases) {
        build_bank(0, {{{4}, 7, 2}});
        statements[1].line_count = c.first_claim_lines;
        compose_exam_set(EveryStatement);
        EXPECT_EQ(std::vector<int>(exam_set.page_of, exam_set.page_of + exam_set.count), c.pages)
            << c.first_claim_lines;
    }
    // The same after a block that fills the first page: the stem opens page 2 and keeps its claim.
    build_bank(0, {{{6, 4}, 2, 2}});
    statements[8].line_count = 19;
    compose_exam_set(EveryStatement);
    EXPECT_EQ(std::vector<int>(exam_set.page_of, exam_set.page_of + exam_set.count),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3}));
}

}  // namespace
