// The weak-claims command and the progress page.

#include "history/progress_page.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bank/bank_loader.h"
#include "console/description.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "exam/exam_set.h"
#include "history/forecast.h"
#include "history/history_file.h"
#include "history/practice_record.h"
#include "history/weak_claims.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "run/run_loop.h"
#include "state/program_state.h"
#include "text/exam_texts.h"
#include "text/history_texts.h"

namespace {

// Shows how the loaded bank stands in the history and starts the weak-claims run from that page.
// run_weak_claims_command loads the history anew on each turn of its loop, so the page drawn after
// a run includes the answers record_run has just saved. draw_progress counts the records per group
// and adds the exam runs and the forecast; the key read next decides between practising, clearing
// and leaving. Rows and text lines are printed and also passed to describe, so both outputs must
// keep the same figures.
enum ProgressChoice { kPractise = 0, kClear = 1, kLeave = 2 };

// With the three columns of 11 a row takes 77 characters. Names are cut to 43, which leaves a
// blank before the first figure.
constexpr int kNameWidth = 44;

// The counts overlap: a claim last answered right whose interval has run out is in both right and
// due. Of 12 seen claims, 9 right and 3 wrong, with 2 of the right ones run out, right is 9 and
// due is 5.
struct GroupProgress {
    int all = 0, seen = 0, right = 0, due = 0;
};

bool bank_has_history(const History& history, const std::string& bank) {
    for (const ClaimHistory& c : history.claims)
        if (c.bank == bank) return true;
    return false;
}

void message(const TextPair& text) {
    con_set_fg(kLightMagenta);
    con_printf("%s\r\n", tr(text));
    con_set_fg(kLightGrey);
    wait_for_enter();
}

// Adds to out without clearing it, so the caller passes fresh counters. A claim without a matching
// record, or whose text has changed, counts in all and nowhere else.
void count_progress(const History& history, const std::string& bank, int today, GroupProgress out[kMaxGroups]) {
    std::vector<const ClaimHistory*> records = bank_claims(history, bank);
    for (int s = 0; s < statement_count; ++s) {
        const Statement& st = statements[s];
        // The slot is tested before it is used as an index into out, which has kMaxGroups
        // elements.
        if (st.kind == '%' || st.module != program.module || st.group_slot >= kMaxGroups) continue;
        GroupProgress& g = out[st.group_slot];
        ++g.all;
        const ClaimHistory* c = records[static_cast<size_t>(s)];
        if (!c) continue;
        ++g.seen;
        g.right += c->last == 'R';
        g.due += claim_is_due(*c, today);
    }
}

// A line of the page, said as it is shown.
void say_line(const char* text) {
    con_printf("%s\r\n", text);
    describe(SaidKind::kText, text);
}

// The group's row, and the same figures said in words for the description.
void print_row(const char* name, const GroupProgress& g) {
    char seen[24], right[16], due[16];
    std::snprintf(seen, sizeof seen, "%d/%d", g.seen, g.all);
    std::snprintf(right, sizeof right, "%d", g.right);
    std::snprintf(due, sizeof due, "%d", g.due);
    con_printf("%-*.*s%11s%11s%11s\r\n", kNameWidth, kNameWidth - 1, name, seen, right, due);
    char said[96];
    std::snprintf(said, sizeof said, "%s %s, %s %s, %s %s", tr(history_text::kSeenHeading), seen,
                  tr(history_text::kRightHeading), right, tr(history_text::kDueHeading), due);
    describe(SaidKind::kResult, name, said);
}

void print_exams(const History& history, const std::string& bank) {
    int count = 0;
    const ExamHistory* last = nullptr;
    for (const ExamHistory& e : history.exams)
        if (e.bank == bank) {
            ++count;
            // Runs are appended as they are recorded, so the last match in the list is the latest
            // one.
            last = &e;
        }
    if (!last) {
        say_line(tr(history_text::kNoExams));
        return;
    }
    int y, m, d;
    civil_date(last->day, &y, &m, &d);
    char date[16];
    std::snprintf(date, sizeof date, "%d.%d.%d", d, m, y);
    char line[kScreenCols + 1];
    // The translated text is the format string, so in each language it must take three integers
    // and a string in this order.
    std::snprintf(line, sizeof line, tr(history_text::kExams), count, last->correct, last->total, date);
    say_line(line);
}

void draw_progress(const History& history, const std::string& bank) {
    int today = history_today();
    GroupProgress progress[kMaxGroups];
    count_progress(history, bank, today, progress);
    con_window(1, 1, kScreenCols, kScreenRows - 1);
    con_clear();
    describe_screen(MomentKind::kResults);
    set_colors(kWhite, -1);
    char title[96];
    std::snprintf(title, sizeof title, "%s  %.60s", tr(history_text::kProgressTitle), bank.c_str());
    describe(SaidKind::kHeading, title);
    con_printf("%s\r\n\r\n", title);
    set_colors(kLightCyan, -1);
    con_printf("%-*s%11s%11s%11s\r\n", kNameWidth, tr(history_text::kGroupHeading), tr(history_text::kSeenHeading),
               tr(history_text::kRightHeading), tr(history_text::kDueHeading));
    set_colors(kLightGrey, -1);
    GroupProgress total;
    for (int g = 0; g < group_count; ++g) {
        const GroupProgress& p = progress[g];
        // A group without claims in the chosen module gets no row.
        if (p.all == 0) continue;
        char name[kGroupTitleMax + 16];
        if (groups[g].title)
            std::snprintf(name, sizeof name, "%s", groups[g].title);
        else
            std::snprintf(name, sizeof name, "%s %2d", tr(run_text::kItemWord), groups[g].number);
        print_row(name, p);
        total.all += p.all;
        total.seen += p.seen;
        total.right += p.right;
        total.due += p.due;
    }
    set_colors(kWhite, -1);
    print_row(tr(history_text::kTotalLabel), total);
    set_colors(kLightGrey, -1);
    con_puts("\r\n");
    print_exams(history, bank);
    set_colors(kLightCyan, -1);
    char line[kScreenCols + 1];
    // The forecast draws its exams into exam_set, so a set composed before this page is drawn
    // would be lost.
    std::snprintf(line, sizeof line, tr(history_text::kForecast), pass_forecast(claim_knowledge(history, bank)));
    say_line(line);
    set_colors(kCyan, -1);
    std::snprintf(line, sizeof line, tr(history_text::kForecastMethod), kForecastDraws);
    say_line(line);
    set_colors(kLightGrey, -1);
}

int read_progress_choice() {
    show_key_help(kHelpProgress);
    for (;;) {
        int key = con_read_key();
        if (key == kKeyEnter || key == kKeyCtrlEnter) return kPractise;
        if (key == 'T' || key == 't') return kClear;
        if (key == kKeyEsc) return kLeave;
        if (key == kKeyHold) {
            hold_screen();
            continue;
        }
        beep();
        if (key == kKeyExtended) {
            // A special key arrives as two codes. The second is read and dropped here, or it could
            // be taken for one of the page's own keys on the next turn.
            con_read_key();
            beep();
        }
    }
}

// Asks twice; empties the whole history (every bank's) after two yeses. True when emptied.
bool clear_history_asked_twice() {
    con_puts("\r\n");
    // The page's keys do not answer the questions.
    show_key_help(kHelpNone);
    if (ask_yes_no(tr(history_text::kClearQuestion)) != kYes) return false;
    if (ask_yes_no(tr(history_text::kClearAgain)) != kYes) return false;
    // Saving an empty history leaves a file with only the header line, which later loads as a
    // valid history without claims.
    if (!save_history(History{})) {
        show_history_message(history_text::kNotSaved, history_path());
        return false;
    }
    message(history_text::kCleared);
    return true;
}

// The values are ranks that compose_weak_claims sorts by: 0 due, 1 without a record, 2 right and
// not yet due. They differ from ClaimKnowledge, where 0 is unseen, so the two vectors must not be
// exchanged. Stems keep 1.
std::vector<char> standings(const History& history, const std::string& bank) {
    int today = history_today();
    std::vector<char> standing(static_cast<size_t>(statement_count), 1);
    std::vector<const ClaimHistory*> records = bank_claims(history, bank);
    for (size_t s = 0; s < records.size(); ++s)
        if (records[s]) standing[s] = claim_is_due(*records[s], today) ? 0 : 2;
    return standing;
}

// Records the run; this command is for practice that is remembered, so a run that could not be
// kept is said to be lost.
void record_run(RunType type, int key) {
    if (!record_run_in_history(type, key)) show_history_message(history_text::kNotSaved, history_path());
}

}  // namespace

void run_weak_claims_command() {
    program.exam_mode = 0;
    for (;;) {
        History history;
        con_window(1, 1, kScreenCols, kScreenRows - 1);
        con_clear();
        int loaded = load_history_with_message(&history);
        std::string bank = history_bank_key();
        // Without usable records there is nothing to rank, so random browsing runs instead. A
        // damaged history gets no message here because load_history_with_message has already shown
        // one. Where the history can be saved, the answers of this run bring up the progress page
        // next time.
        if (loaded == kHistoryNoPlace || loaded == kHistoryDamaged || !bank_has_history(history, bank)) {
            if (loaded == kHistoryNoPlace) message(history_text::kNoPlace);
            if (loaded != kHistoryDamaged) message(history_text::kNoHistory);
            record_run(RandomBrowsing, run_practice(RandomBrowsing));
            return;
        }
        draw_progress(history, bank);
        int choice = read_progress_choice();
        if (choice == kLeave) return;
        if (choice == kClear) {
            // A refused question or a failed save goes back to the page, drawn again from the
            // file.
            if (clear_history_asked_twice()) return;
            continue;
        }
        // Composed only after the page is drawn, because the forecast on it overwrites exam_set.
        // The type EveryStatement makes record_run_in_history treat the run as practice, so its
        // answers move the schedule.
        compose_weak_claims(standings(history, bank));
        record_run(EveryStatement, run_composed_set(EveryStatement));
    }
}
