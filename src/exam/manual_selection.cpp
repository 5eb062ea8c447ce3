// The examiner's choice of blocks.

#include "exam/manual_selection.h"

#include "console/screen_layout.h"
#include "exam/exam_set.h"

namespace {

// Marks or clears whole blocks of the exam set for the examiner. Both entry points first walk back
// to the block's stem, then forward until the block ends, and write the result into the answer
// field of the shared statement table.
const Statement& at(int entry) { return statements[exam_set.entries[entry]]; }

// A block: consecutive entries with the same module, group and statement number.
bool same_block(const Statement& a, const Statement& b) {
    return a.module == b.module && a.group_slot == b.group_slot && a.number == b.number;
}

int block_stem(const Statement& s, int entry) {
    while (entry > 0 && same_block(at(entry), s) && at(entry).kind != '%') --entry;
    return entry;
}

}  // namespace

int select_block(Statement& s, int entry) {
    int stem = block_stem(s, entry);
    statements[exam_set.entries[stem]].answer = 'X';
    int e = stem + 1;
    for (; e < exam_set.count && same_block(at(e), s) && at(e).kind != '%'; ++e)
        statements[exam_set.entries[e]].answer = 'X';
    return e;
}

int check_block_selection(Statement& s, int entry) {
    int stem = block_stem(s, entry);
    int marked = 0;
    int end = stem + 1;
    for (; end < exam_set.count && same_block(at(end), s) && at(end).kind != '%'; ++end)
        marked += at(end).answer == 'X';
    // No marked claim or all four leave the block as it is; with two still marked, stem and claims
    // all go back to '?'.
    if (marked < 1 || marked > 3) return 0;
    beep();
    for (int e = stem; e < end; ++e) statements[exam_set.entries[e]].answer = '?';
    return 1;
}
