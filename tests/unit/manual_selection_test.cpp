// The examiner's choice: whole blocks marked with X, and a block left with one to three marks
// unmarked entirely.

#include <gtest/gtest.h>

#include "bank_builder.h"
#include "exam/composition.h"
#include "exam/manual_selection.h"
#include "run/set_composition.h"
#include "test_support.h"

namespace {

std::string marks(int from, int to) {
    std::string m;
    for (int e = from; e <= to; ++e) m += statements[exam_set.entries[e]].answer;
    return m;
}

// Unmarks entry e as the "?" key does, then checks the block.
int unmark(int e) {
    statements[exam_set.entries[e]].answer = '?';
    return check_block_selection(statements[exam_set.entries[e]], e);
}

TEST(ManualSelection, MarkingAndUnmarkingBlocks) {
    build_bank(0, {{{4, 6, 5}}});  // entries 0-4, 5-11, 12-17
    compose_exam_set(ExaminerChoice);
    for (int i = 0; i < statement_count; ++i) statements[i].answer = '?';
    start_with_keys("");

    // X on the third claim of the six-claim block marks the stem and all six claims.
    EXPECT_EQ(select_block(statements[exam_set.entries[8]], 8), 12);
    EXPECT_EQ(marks(0, 17), "?????" "XXXXXXX" "??????");
    // X again changes nothing.
    select_block(statements[exam_set.entries[6]], 6);
    EXPECT_EQ(marks(5, 11), "XXXXXXX");

    // Down to four marked claims nothing else happens; the third removal unmarks the block.
    EXPECT_EQ(unmark(6), 0);
    EXPECT_EQ(unmark(7), 0);
    EXPECT_EQ(marks(5, 11), "X??XXXX");
    EXPECT_EQ(script_beep_count(), 0);
    EXPECT_EQ(unmark(8), 1);
    EXPECT_EQ(marks(5, 11), "???????");
    EXPECT_EQ(script_beep_count(), 1);

    // "?" on the stem of a marked block unmarks only the stem.
    select_block(statements[exam_set.entries[13]], 13);
    EXPECT_EQ(unmark(12), 0);
    EXPECT_EQ(marks(12, 17), "?XXXXX");
}

}  // namespace
