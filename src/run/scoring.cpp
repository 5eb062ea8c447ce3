// Scoring and assessment.

#include "run/scoring.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/description.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "exam/exam_set.h"
#include "platform/console.h"
#include "run/statement_page.h"
#include "state/program_state.h"
#include "text/console_texts.h"
#include "text/exam_texts.h"

namespace {

// Stems have the kind '%' and carry no mark to score, so they stay out of both counts.
bool is_claim(const Statement& s) { return s.kind == '+' || s.kind == '-'; }

void claims_by_group(int out[kMaxGroups]) {
    // The size is spelled out because an array parameter is a pointer, and sizeof out would give
    // the pointer's size.
    std::memset(out, 0, sizeof(int) * kMaxGroups);
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = statements[exam_set.entries[e]];
        if (is_claim(s) && s.group_slot < kMaxGroups) ++out[s.group_slot];
    }
}

}  // namespace

// The filter matches claims_by_group with one more condition, so a group's correct count cannot
// exceed its total. The current answer decides: '?' and '!' count as not correct, and a practice
// claim missed first and then marked right counts as correct.
void count_correct_by_group(int out[kMaxGroups]) {
    std::memset(out, 0, sizeof(int) * kMaxGroups);
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = statements[exam_set.entries[e]];
        if (is_claim(s) && s.answer == s.kind && s.group_slot < kMaxGroups) ++out[s.group_slot];
    }
}

int show_results() {
    // Zero for an empty set also keeps the caller from offering a review.
    if (exam_set.count == 0) return 0;
    int correct_g[kMaxGroups], total_g[kMaxGroups];
    count_correct_by_group(correct_g);
    claims_by_group(total_g);
    con_clear();
    con_puts(tr(run_text::kResultsTitle));
    con_window(1, 3, kScreenCols, kScreenRows);
    con_clear();
    int lowest = 0;
    int correct = 0, total = 0;
    // Said as shown: each group with its grade, the count of correct answers, the overall grade.
    std::vector<std::pair<std::string, std::string>> said;
    // Both arrays are indexed by group, so group_count must stay within kMaxGroups. A group
    // without claims in the set is listed too, with a total of 0.
    for (int g = 0; g < group_count; ++g) {
        int before = con_col();
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "%s %2d", tr(run_text::kItemWord), groups[g].number);
        const char* label = groups[g].title ? groups[g].title : numbered;
        con_puts(label);
        // The label's printed width is taken from the cursor and the grade gets the rest: a label
        // 20 columns wide leaves kGroupLineRoom - 20.
        int width = con_col() - before;
        const char* grade = grade_phrase(kGroupLineRoom - width, correct_g[g], total_g[g]);
        con_printf(": %s\r\n", grade);
        // The label is copied into a string because it may point into numbered, which is gone
        // after this pass.
        said.emplace_back(label, grade);
        if (con_row() > lowest) lowest = con_row();
        correct += correct_g[g];
        total += total_g[g];
    }
    con_window(1, 1, kScreenCols, kScreenRows);
    // The window began at screen row 3, so its row 5 is screen row 7; adding 2 continues right
    // below the list.
    con_goto(1, lowest + 2);
    char count_line[200];
    std::snprintf(count_line, sizeof count_line, "%s %d %s %d%s", tr(run_text::kYouAnswered), correct,
                  tr(run_text::kCorrectOf), total, tr(run_text::kOfEnding));
    con_printf("%s\r\n\n", count_line);
    const char* overall = tr(run_text::kOverall);
    con_puts(overall);
    const char* grade = grade_phrase(79 - static_cast<int>(std::strlen(overall)), correct, total);
    con_printf(" %s\r\n", grade);
    describe_screen(MomentKind::kResults);
    describe(SaidKind::kHeading, tr(run_text::kResultsTitle));
    for (const auto& [label, group_grade] : said) describe(SaidKind::kResult, label.c_str(), group_grade.c_str());
    describe(SaidKind::kText, count_line);
    describe(SaidKind::kResult, overall, grade);
    wait_for_enter();
    // With 40 claims and 31 correct this returns 9, unanswered ones among them.
    return total - correct;
}

void review_wrong_answers() {
    show_key_help(kHelpNone);
    char keys[4];
    std::snprintf(keys, sizeof keys, "%s", tr(console_text::kYesNoKeys));
    if (choose_by_key(tr(run_text::kReviewQuestion), keys) != 0) return;
    con_goto(1, 1);
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = statements[exam_set.entries[e]];
        // Unanswered claims are reviewed too, with '?' passed on as the given answer.
        if (!is_claim(s) || s.answer == s.kind) continue;
        // Enter goes on to the next claim; Esc, Space or Ctrl+C ends the whole review.
        if (show_feedback(kHelpNext, s, s.answer) == kKeyEsc) return;
    }
}
