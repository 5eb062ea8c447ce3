// Composition of the exam set.

#include "exam/composition.h"

#include <algorithm>

#include "console/screen_layout.h"
#include "exam/random_draw.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/exam_texts.h"

namespace {

// Builds the exam set from blocks of five entries, a stem and four of its claims.
// draw_exam_by_quota empties the set and draws group by group, while draw_random_browsing adds to
// what is there from the whole module. Both pass their stems to add_drawn_block, which picks the
// claims and inserts the block in group order. Both first cap their target at the number of
// drawable stems, because drawing with retries would otherwise not end.
bool is_drawable_stem(int s) { return statements[s].kind == '%' && statements[s].claim_count >= 4; }

// Drawable stems of the current module among the records [first, first + n).
int drawable_stems(int first, int n) {
    int found = 0;
    for (int s = first; s < first + n && s < statement_count; ++s)
        found += statements[s].module == program.module && is_drawable_stem(s);
    return found;
}

}  // namespace

void draw_random_browsing() {
    // A module with fewer drawable stems than an exam's blocks gives the blocks it has.
    int want = std::min(kExamBlocks, drawable_stems(0, statement_count));
    while (exam_set.stems_in_set < want) {
        int s;
        // Stems with too few claims can still come up here; add_drawn_block refuses them and the
        // outer loop draws again.
        do s = random_index(statement_count);
        while (statements[s].module != program.module || statements[s].kind != '%');
        bool present = false;
        // Stems stand at every fifth entry, so only those positions are compared.
        for (int i = 0; i < exam_set.count; i += kEntriesPerBlock) present = present || exam_set.entries[i] == s;
        if (!present) add_drawn_block(s);
    }
}

int draw_exam_by_quota() {
    exam_set.count = 0;
    exam_set.stems_in_set = 0;
    int first = 0;
    while (first < statement_count && statements[first].module != program.module) ++first;
    int module = program.module == 1 ? 1 : 0;
    for (int g = 0; g < group_count && g < kQuotaGroups; ++g) {
        int n = groups[g].group_claim_count + groups[g].group_stem_count;
        int want = std::min(group_quota[module][g], n);
        // A group with fewer drawable stems than its quota gives what it has: the drawing must end.
        want = std::min(want, drawable_stems(first, n));
        int start = exam_set.count;
        for (int drawn = 0; drawn < want;) {
            int s = first + random_index(n);
            if (s >= statement_count || !is_drawable_stem(s)) continue;
            bool present = false;
            // Groups are drawn in ascending order, so a repeated stem can only be among the
            // entries added since start.
            for (int i = start; i < exam_set.count; ++i) present = present || exam_set.entries[i] == s;
            if (present) continue;
            add_drawn_block(s);
            ++drawn;
        }
        // Move first to the next group's records, since the draws above are offsets from it.
        while (first < statement_count && statements[first].group_slot == g && statements[first].module == program.module)
            ++first;
    }
    return 1;
}

int add_drawn_block(int s) {
    if (!is_drawable_stem(s)) {
        beep();
        return 0;
    }
    int offsets[4];
    // Repeated offsets are drawn again. Four distinct ones exist because a drawable stem has at
    // least four claims.
    for (int taken = 0; taken < 4;) {
        int k = random_index(statements[s].claim_count);
        if (std::find(offsets, offsets + taken, k) == offsets + taken) offsets[taken++] = k;
    }
    if (exam_set.count % kEntriesPerBlock != 0 || exam_set.count + kEntriesPerBlock > kMaxStatements) {
        con_puts(tr(exam_text::kProgrammingError));
        con_puts("\r\n");
        fatal_exit(3);
    }
    // Blocks of later groups move up by five until the new block's place is free; blocks of the
    // same group stay in front of it. With 10 entries that all belong to later groups, p goes 5,
    // 0, -5 and the stem lands at entry 0.
    int p = exam_set.count - kEntriesPerBlock;
    while (p >= 0 && statements[exam_set.entries[p]].group_slot > statements[s].group_slot) {
        std::copy(exam_set.entries + p, exam_set.entries + p + kEntriesPerBlock, exam_set.entries + p + kEntriesPerBlock);
        p -= kEntriesPerBlock;
    }
    exam_set.entries[p + 5] = static_cast<int16_t>(s);
    // Claims follow their stem directly in the statement table, so offset 0 is record s + 1.
    for (int i = 0; i < 4; ++i) exam_set.entries[p + 6 + i] = static_cast<int16_t>(s + 1 + offsets[i]);
    exam_set.count += kEntriesPerBlock;
    ++exam_set.stems_in_set;
    return 1;
}
