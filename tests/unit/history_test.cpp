// The practice history: the stored text and its faults, the schedule of a claim, the choice of
// the weak-claims run and the pass forecast against cases computed by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bank_builder.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "history/forecast.h"
#include "history/history_file.h"
#include "history/practice_record.h"
#include "history/weak_claims.h"

namespace {

// One sound text with both kinds of line. After its tag a claim line carries eleven tab-separated
// fields; an exam line carries the bank, the date, the right answers and the claims asked. The two
// claim lines differ in nearly every field, so a reader that swaps two fields fails.
const char* const kGoodText =
    "ratko practice history 1\n"
    "claim\tT1.TXT ratko-näytepankki 2026-12\t01004D\tb59dc838\t1\tR\t2027-01-02\t2027-01-01\t1\t0\t0\t0\n"
    "claim\tT1.TXT ratko-näytepankki 2026-12\t05012#3\t0000002a\t0\tW\t2027-01-01\t2027-01-01\t0\t2\t1\t3\n"
    "exam\tT1S.TXT ratko-provbank 2026-12\t2026-12-31\t48\t60\n";

TEST(HistoryFile, TextReadBackIsTheSameHistory) {
    History h;
    ASSERT_TRUE(parse_history(kGoodText, &h));
    ASSERT_EQ(h.claims.size(), 2u);
    ASSERT_EQ(h.exams.size(), 1u);
    // The file holds UTF-8 while the bank name in memory has one byte per letter: ä, two bytes in
    // the text, becomes \x84.
    EXPECT_EQ(h.claims[0].bank, "T1.TXT ratko-n\x84ytepankki 2026-12");
    EXPECT_EQ(h.claims[0].text_hash, 0xb59dc838u);
    EXPECT_EQ(h.claims[0].due_day - h.claims[0].last_day, 1);
    EXPECT_EQ(h.claims[1].reference, "05012#3");
    EXPECT_EQ(h.claims[1].exam_wrong, 3);
    EXPECT_EQ(h.exams[0].correct, 48);
    // Writing must give back the very bytes read: the leading zeros of 0000002a, the date form,
    // the order of the lines and ä in UTF-8 again.
    EXPECT_EQ(format_history(h), kGoodText);
}

TEST(HistoryFile, DamagedTextsAreRefused) {
    const std::string header = "ratko practice history 1\n";
    const std::string claim = "claim\tB\t01001A\t00000001\t0\tW\t2027-01-01\t2027-01-01\t0\t1\t0\t0";
    const char* const cases[] = {
        "",                                   // empty file
        "ratko practice history 2\n",         // another version
        "ratko practice history 1",           // the header cut
        "claim\tB\t01001A\t00000001\t0\tW\t2027-01-01\t2027-01-01\t0\t1\t0\t0\n",  // no header
    };
    History h;
    for (const char* text : cases) EXPECT_FALSE(parse_history(text, &h)) << text;
    // Each line spoils one thing in the sound claim, which has twelve fields with its tag: cutting
    // the last two characters drops "\t0" and leaves eleven, appending "\t0" makes thirteen.
    const std::string lines[] = {
        claim.substr(0, claim.size() - 2),    // a field missing
        claim + "\t0",                        // one too many
        "claim\tB\t01001A\t0000000x\t0\tW\t2027-01-01\t2027-01-01\t0\t1\t0\t0",  // hash
        "claim\tB\t01001A\t00000001\t0\tX\t2027-01-01\t2027-01-01\t0\t1\t0\t0",  // answer
        "claim\tB\t01001A\t00000001\t0\tW\t2027-13-01\t2027-01-01\t0\t1\t0\t0",  // month
        "claim\tB\t01001A\t00000001\t0\tW\t2027-01-01\t2027-01-01\t-1\t1\t0\t0",  // count
        "claim\t\t01001A\t00000001\t0\tW\t2027-01-01\t2027-01-01\t0\t1\t0\t0",   // no bank
        "claim\tB\xff\t01001A\t00000001\t0\tW\t2027-01-01\t2027-01-01\t0\t1\t0\t0",  // not UTF-8
        "exam\tB\t2027-01-01\t61\t60",        // more right than claims
        "note\tB",                            // unknown line
    };
    for (const std::string& line : lines) {
        // The sound line is parsed first, so the refusal that follows comes from the damage and
        // not from the header or the joining, and h already holds a claim when the bad text
        // arrives.
        EXPECT_TRUE(parse_history(header + claim + "\n", &h));
        EXPECT_FALSE(parse_history(header + line + "\n", &h)) << line;
    }
    // This is the sound text without its final newline. A file cut inside its last number could
    // still look well formed, so the missing line end alone must refuse it.
    EXPECT_FALSE(parse_history(header + claim, &h)) << "a cut last line";
}

TEST(HistoryFile, DayNumbersAreCivilDates) {
    // Days are counted from 1970-01-01 as 0. The other dates sit around leap days: 2027-01-01 is
    // 20819, and 365 + 59 days later comes 2028-02-29, 21243.
    const struct {
        int y, m, d, number;
    } cases[] = {{1970, 1, 1, 0}, {2000, 3, 1, 11017}, {2027, 1, 1, 20819}, {2028, 2, 29, 21243}};
    for (const auto& c : cases) {
        EXPECT_EQ(day_number(c.y, c.m, c.d), c.number);
        int y, m, d;
        civil_date(c.number, &y, &m, &d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

class HistoryBank : public ::testing::Test {
protected:
    // The bank keeps a pointer to the text, so the buffers are members and live as long as the
    // test; text_b stands ready for a changed wording of the same claim.
    char text_a[8] = "alpha", text_b[8] = "beta";
    // T1's quotas, each group exactly its quota of stems of four claims: every drawn exam is the
    // whole bank, so the forecast can be computed by hand.
    void SetUp() override {
        std::vector<GroupShape> shapes;
        for (int g = 0; g < 10; ++g) shapes.push_back({std::vector<int>(group_quota[0][g], 4)});
        build_bank(0, shapes);
        // Index 0 is the first stem, so 1 is its first claim, the one that the tests of answers
        // and hashes work on.
        statements[1].text = text_a;
    }
    // Gives a standing per statement: the first `right` claims in bank order are known, the next
    // `unseen` were never met, the rest are wrong. Stems are skipped without being counted, so
    // knowing(40, 20) covers exactly the 60 claims.
    std::vector<char> knowing(int right, int unseen) {
        std::vector<char> k(static_cast<size_t>(statement_count), kClaimWrong);
        for (int s = 0; s < statement_count; ++s) {
            if (statements[s].kind == '%') continue;
            if (right > 0) {
                k[static_cast<size_t>(s)] = kClaimRight;
                --right;
            } else if (unseen > 0) {
                k[static_cast<size_t>(s)] = kClaimUnseen;
                --unseen;
            }
        }
        return k;
    }
};

TEST_F(HistoryBank, RightAnswersMoveToLongerIntervalsAndAWrongOneComesBackAtOnce) {
    History h;
    const int today = day_number(2027, 1, 1);
    // Offsets are days from today. Right answers in a row wait 1, 3, 7, 21, 60 and again 60 days,
    // so the interval stops growing. The wrong answer on day 152 is due that same day, and the
    // next right one starts over with 1 day.
    const struct {
        bool right;
        int day_offset, due_offset;
    } steps[] = {{true, 0, 1}, {true, 1, 4}, {true, 4, 11}, {true, 11, 32}, {true, 32, 92}, {true, 92, 152},
                 {false, 152, 152}, {true, 153, 154}};
    for (const auto& s : steps) {
        record_answer(h, "B", 1, s.right, false, today + s.day_offset);
        ASSERT_EQ(h.claims.size(), 1u);
        EXPECT_EQ(h.claims[0].due_day - today, s.due_offset) << s.day_offset;
        EXPECT_EQ(claim_is_due(h.claims[0], today + s.due_offset), true);
        // After a right answer the claim is not yet due the day before its due day. After a wrong
        // one it is due even on that earlier day, hence the expected value !s.right.
        EXPECT_EQ(claim_is_due(h.claims[0], today + s.due_offset - 1), !s.right);
    }
    EXPECT_EQ(h.claims[0].practice_right, 7);
    EXPECT_EQ(h.claims[0].practice_wrong, 1);
}

// A record belongs to a bank, a claim and the hash of its text. Once the text differs, the old
// record no longer matches and the claim counts as unseen.
TEST_F(HistoryBank, AChangedTextStartsFresh) {
    History h;
    const int today = day_number(2027, 1, 1);
    record_answer(h, "B", 1, false, true, today);
    ASSERT_NE(bank_claims(h, "B")[1], nullptr);
    EXPECT_EQ(bank_claims(h, "C")[1], nullptr) << "another bank";
    statements[1].text = text_b;
    EXPECT_EQ(bank_claims(h, "B")[1], nullptr);
    EXPECT_EQ(claim_knowledge(h, "B")[1], kClaimUnseen);
    record_answer(h, "B", 1, true, false, today);
    // The new answer takes the place of the stale record instead of standing beside it, so a claim
    // keeps a single entry however often its wording changes.
    ASSERT_EQ(h.claims.size(), 1u);
    EXPECT_EQ(h.claims[0].exam_wrong, 0) << "the old text's answers are gone";
    EXPECT_EQ(h.claims[0].practice_right, 1);
    EXPECT_EQ(claim_knowledge(h, "B")[1], kClaimRight);
}

TEST_F(HistoryBank, TheWrappingOfATextDoesNotChangeItsHash) {
    char one[] = "Kun 2 A:n virta\r\nkulkee", two[] = "Kun 2  A:n\r\nvirta kulkee", other[] = "Kun 3 A:n virta kulkee";
    // A copy of the statement keeps everything but the text equal, so a differing hash can only
    // come from the wording. Double spaces and line ends count as one gap, while a changed digit
    // counts.
    Statement s = statements[1];
    s.text = one;
    uint32_t a = claim_text_hash(s);
    s.text = two;
    EXPECT_EQ(claim_text_hash(s), a);
    s.text = other;
    EXPECT_NE(claim_text_hash(s), a);
}

TEST_F(HistoryBank, ForecastAgainstCasesComputedByHand) {
    // The pass mark is 45 of 60. Known claims count as right, wrong ones as wrong and unseen ones
    // as fair coins, so without unseen claims the result jumps from 0 at 44 to 100 at 45.
    const struct {
        int right, unseen, percent;
    } cases[] = {
        {60, 0, 100}, {45, 0, 100}, {44, 0, 0}, {0, 0, 0},
        // 40 known, 20 guessed: at least 5 of 20 coins, 1 - 6196/2^20 = 99.41 %.
        {40, 20, 99},
        // 30 known, 30 guessed: at least 15 of 30, 57.22 %.
        {30, 30, 57},
        // Nothing known: at least 45 of 60 coins, 0.0054 %.
        {0, 60, 0},
    };
    // 15 stems with four claims each give 75 statements and 60 claims; the figures in the table
    // hold only for this size.
    ASSERT_EQ(statement_count, 75);
    for (const auto& c : cases) EXPECT_EQ(pass_forecast(knowing(c.right, c.unseen)), c.percent) << c.right << "+" << c.unseen;
    // The percentage hides small errors, so the chance itself is checked: 0 to 4 right of 20 coins
    // can fall in 1 + 20 + 190 + 1140 + 4845 = 6196 ways.
    EXPECT_NEAR(pass_chance(40, 20, 60), 1.0 - 6196.0 / 1048576.0, 1e-12);
}

// The same seed must give the same next number with or without a forecast in between; otherwise
// looking at the forecast would change the exam drawn afterwards.
TEST_F(HistoryBank, ForecastLeavesTheProgramsRandomSequenceAlone) {
    seed_random(777);
    int expected = next_random();
    seed_random(777);
    pass_forecast(knowing(30, 30));
    EXPECT_EQ(next_random(), expected);
}

TEST(WeakClaims, DueClaimsFirstThenUnseenThenTheRestInGroupOrder) {
    // 20 stems of six claims in two groups.
    build_bank(0, {{std::vector<int>(10, 6)}, {std::vector<int>(10, 6)}});
    // In this vector 0 means due, 1 unseen and 2 neither; all start as 2, so the stems marked
    // below are the only ones with a claim to prefer.
    std::vector<char> standing(static_cast<size_t>(statement_count), 2);
    // A stem and its six claims take seven indexes: stem 17 is at 119, and its due claims are at
    // 121 and 124.
    auto stem = [](int n) { return n * 7; };  // the n-th stem's index
    // Stems 17, 3 and 12: two due claims each (the 2nd and 5th); stems 8 and 19: all unseen.
    for (int n : {17, 3, 12})
        for (int k : {2, 5}) standing[static_cast<size_t>(stem(n) + k)] = 0;
    for (int n : {8, 19})
        for (int k = 1; k <= 6; ++k) standing[static_cast<size_t>(stem(n) + k)] = 1;
    seed_random(3);
    ASSERT_EQ(compose_weak_claims(standing), kExamBlocks);
    std::vector<int> stems;
    for (int e = 0; e < exam_set.count; e += kEntriesPerBlock) {
        int s = exam_set.entries[e];
        ASSERT_EQ(statements[s].kind, '%');
        stems.push_back(s / 7);
        // The chosen claims must lie within the six after their stem and rise strictly, which also
        // rules out the same claim twice in a block.
        for (int k = 1; k < kEntriesPerBlock; ++k) {
            int claim = exam_set.entries[e + k];
            EXPECT_GT(claim, s);
            EXPECT_LE(claim, s + 6);
            if (k > 1) {
                EXPECT_GT(claim, exam_set.entries[e + k - 1]) << "claims in the bank's order";
            }
        }
        // Only some of the six claims fit in a block, so both due ones must be among those picked,
        // not merely their stem.
        if (s / 7 == 3 || s / 7 == 12 || s / 7 == 17) {
            std::vector<int> claims(exam_set.entries + e + 1, exam_set.entries + e + 5);
            EXPECT_NE(std::find(claims.begin(), claims.end(), s + 2), claims.end());
            EXPECT_NE(std::find(claims.begin(), claims.end(), s + 5), claims.end());
        }
    }
    // Priority decides which stems get in, not where they stand: stem 17 was marked first but
    // still comes after 3, 8 and 12.
    EXPECT_TRUE(std::is_sorted(stems.begin(), stems.end())) << "group order";
    for (int n : {3, 8, 12, 17, 19}) EXPECT_NE(std::find(stems.begin(), stems.end(), n), stems.end()) << n;
    EXPECT_GE(exam_set.page_count, 1);
}

}  // namespace

namespace {

// Each other stem has four unseen claims against a single due one here, so a ranking that adds up
// or counts claims would pass stem 9 over.
TEST(WeakClaims, OneDueClaimComesBeforeAnyNumberOfUnseenOnes) {
    build_bank(0, {{std::vector<int>(20, 4)}});
    std::vector<char> standing(static_cast<size_t>(statement_count), 1);
    // Stem 9 (index 45): one claim due, three known and not due.
    for (int k = 1; k <= 4; ++k) standing[static_cast<size_t>(45 + k)] = k == 3 ? 0 : 2;
    // Stem 9 could also get in by the luck of one draw, so several seeds are tried.
    for (int seed = 1; seed <= 5; ++seed) {
        seed_random(static_cast<unsigned>(seed));
        compose_weak_claims(standing);
        bool present = false;
        for (int e = 0; e < exam_set.count; e += kEntriesPerBlock) present = present || exam_set.entries[e] == 45;
        EXPECT_TRUE(present) << seed;
    }
}

}  // namespace
