// The exam set: the one set of a run or paper series, its division into screen pages, the set of
// every statement, and the exam particulars.

#include "exam/exam_set.h"

#include <algorithm>

#include "state/program_state.h"

ExamSet exam_set;
char exam_location[kParticularMax + 1];
char exam_supervisor[kParticularMax + 1];
char examinee_name[kParticularMax + 1];
int official_exam = 0;
char exam_identification[kIdentificationMax + 1];

void take_every_statement() {
    for (int s = 0; s < statement_count; ++s) {
        if (statements[s].module != program.module) continue;
        exam_set.entries[exam_set.count++] = static_cast<int16_t>(s);
        exam_set.stems_in_set += statements[s].kind == '%';
    }
}

int item_height(const Statement& s) { return std::max(s.line_count + 1, 3); }

bool block_fits_on_page(int limit, int used, int entry) {
    int sum = item_height(statements[exam_set.entries[entry]]);
    for (int e = entry + 1; e < exam_set.count && statements[exam_set.entries[e]].kind != '%'; ++e)
        sum += item_height(statements[exam_set.entries[e]]);
    return used + sum <= limit;
}

namespace {

// Whether the page so far holds the stem of claim e and nothing else. A claim too tall for the
// rest of such a page stays there: on the next page, below the stem shown again, it would have
// the same rows, and the stem would be left alone on a page without a claim to answer.
bool page_holds_only_its_stem(int e) {
    return e >= 1 && statements[exam_set.entries[e - 1]].kind == '%' &&
           (e == 1 || exam_set.page_of[e - 2] != exam_set.page_of[e - 1]);
}

}  // namespace

void assign_pages() {
    exam_set.page_count = 0;
    int used = 0;
    int previous_module = -1, previous_group = -1;
    int stem = -1;
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = statements[exam_set.entries[e]];
        if (s.kind == '%') stem = exam_set.entries[e];
        if (s.module != previous_module || s.group_slot != previous_group ||
            (s.kind == '%' && used > 0 && !block_fits_on_page(kPageRows, used, e))) {
            used = 0;
            ++exam_set.page_count;
            previous_module = s.module;
            previous_group = s.group_slot;
        } else if (used + item_height(s) > kPageRows && !page_holds_only_its_stem(e)) {
            ++exam_set.page_count;
            // The stem shown again takes its full height (at least three rows, like any item).
            used = stem >= 0 ? item_height(statements[stem]) : 0;
        }
        exam_set.page_of[e] = static_cast<int16_t>(exam_set.page_count);
        used += item_height(s);
    }
}
