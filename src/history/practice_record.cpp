// Recording a run in the history, and the schedule of each claim.

#include "history/practice_record.h"

#include <cstdio>
#include <unordered_map>

#include "console/prompts.h"
#include "console/screen_layout.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "run/statement_page.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/history_texts.h"

namespace {

// Turns a finished run into changes to the stored history, and matches stored records to the
// loaded bank. record_run_in_history loads the history, walks the entries of exam_set, passes each
// answered claim to record_answer and saves the whole again. A record belongs to a claim when bank
// key, reference and text hash agree; all three come from the loaded bank's global tables, so that
// bank must still be the one the run used. bank_claims does the same matching for readers. A
// claim's kind, '+' or '-', is also its right answer.
bool is_claim(const Statement& s) { return s.kind == '+' || s.kind == '-'; }

// The pointer leads into the vector and is lost as soon as a claim is added to it.
ClaimHistory* claim_record(History& history, const std::string& bank, const std::string& reference) {
    for (ClaimHistory& c : history.claims)
        if (c.bank == bank && c.reference == reference) return &c;
    return nullptr;
}

}  // namespace

// Records are found by this exact text, so a change of file name, title or subtitle leaves the
// older records unmatched.
std::string history_bank_key() {
    int module = program.module == 1 ? 1 : 0;
    int language = program.language == 1 ? 1 : 0;
    std::string key = std::string(bank_text::kBankFileName[module].text[language]) + " " + bank_title + " " + bank_subtitle;
    // Tabs and line breaks separate fields and lines in the history file; left in the key, they
    // would make the saved file unreadable.
    for (char& c : key)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return key;
}

std::string history_reference(int statement) {
    const Statement& s = statements[statement];
    char reference[16];
    if (s.letter != ' ') {
        std::snprintf(reference, sizeof reference, "%02d%03d%c", groups[s.group_slot].number % 100, s.number % 1000,
                      s.letter);
        return reference;
    }
    // A letterless claim: its place among the claims of its stem.
    int place = 1;
    // Counts back to the nearest statement that is not a claim. The third claim under its stem, in
    // group 5 with number 12, gets "05012#3".
    for (int p = statement - 1; p >= 0 && is_claim(statements[p]); --p) ++place;
    std::snprintf(reference, sizeof reference, "%02d%03d#%d", groups[s.group_slot].number % 100, s.number % 1000,
                  place % 100);
    return reference;
}

uint32_t claim_text_hash(const Statement& s) {
    // FNV-1a over the words of the text: line breaks and runs of blanks count as one blank.
    uint32_t hash = 2166136261u;
    bool blank = false;
    for (const char* p = s.text; p && *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            blank = true;
            continue;
        }
        // A blank is hashed only once another character follows, so blanks at the end of the text
        // do not change the hash.
        if (blank) hash = (hash ^ ' ') * 16777619u;
        blank = false;
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

int history_today() {
    int year, month, day;
    backend_today(year, month, day);
    return day_number(year, month, day);
}

// The pointers lead into history.claims, so the history must outlive the result and get no new
// claims while it is used.
std::vector<const ClaimHistory*> bank_claims(const History& history, const std::string& bank) {
    // The bank's records by reference; the first of a reference is the one answers go to.
    std::unordered_map<std::string, const ClaimHistory*> by_reference;
    for (const ClaimHistory& c : history.claims)
        if (c.bank == bank) by_reference.emplace(c.reference, &c);
    std::vector<const ClaimHistory*> records(static_cast<size_t>(statement_count), nullptr);
    if (by_reference.empty()) return records;
    for (int s = 0; s < statement_count; ++s) {
        if (!is_claim(statements[s])) continue;
        auto found = by_reference.find(history_reference(s));
        if (found != by_reference.end() && found->second->text_hash == claim_text_hash(statements[s]))
            records[static_cast<size_t>(s)] = found->second;
    }
    return records;
}

bool claim_is_due(const ClaimHistory& claim, int today) { return claim.last == 'W' || claim.due_day <= today; }

// A new claim answered right on day 100 reaches step 1 and is due on day 101; right again on day
// 101 it reaches step 2 and is due on day 104. From step 5 on, the interval stays 60 days. A wrong
// answer returns it to step 0, due the same day.
void record_answer(History& history, const std::string& bank, int statement, bool right, bool exam, int today) {
    std::string reference = history_reference(statement);
    uint32_t hash = claim_text_hash(statements[statement]);
    ClaimHistory* c = claim_record(history, bank, reference);
    if (c == nullptr) {
        history.claims.push_back(ClaimHistory{});
        c = &history.claims.back();
    }
    // An empty bank marks the record just added. After a change of text the old counts and step go
    // too, since they were earned on other words.
    if (c->bank.empty() || c->text_hash != hash) *c = ClaimHistory{bank, reference, hash};
    if (right) {
        if (c->step < kIntervalSteps) ++c->step;
        c->due_day = today + kIntervalDays[c->step - 1];
    } else {
        c->step = 0;
        c->due_day = today;
    }
    c->last = right ? 'R' : 'W';
    c->last_day = today;
    int& count = exam ? (right ? c->exam_right : c->exam_wrong) : (right ? c->practice_right : c->practice_wrong);
    ++count;
}

void show_history_message(const TextPair& text, const std::string& name) {
    con_window(1, 1, kScreenCols, kScreenRows - 1);
    con_clear();
    con_set_fg(kLightMagenta);
    con_printf("%s\r\n", tr(text));
    if (!name.empty()) con_printf("%s\r\n", name.c_str());
    con_set_fg(kLightGrey);
    wait_for_enter();
}

int load_history_with_message(History* history) {
    std::string set_aside;
    int loaded = load_history(history, &set_aside);
    if (loaded == kHistorySetAside) show_history_message(history_text::kSetAside, set_aside);
    if (loaded == kHistoryDamaged) show_history_message(history_text::kNotSetAside, history_path());
    return loaded;
}

bool record_run_in_history(RunType type, int key) {
    // True here means that no answer was lost, not that something was written.
    if (official_exam || type == ExaminerChoice) return true;
    bool exam = type == DrawnExam || type == ExamFromFile;
    // An exam counts only when ended with F10, a practice run with F10 or Esc; after any other key
    // nothing is recorded.
    if (exam ? key != kPageF10 : key != kPageF10 && key != kPageEsc) return true;
    std::string bank = history_bank_key();
    int today = history_today();
    History history;
    int loaded = load_history_with_message(&history);
    // A damaged history that could not be set aside stays as it is, for the user to look at; a
    // user without a data folder has been told so where it matters.
    if (loaded == kHistoryNoPlace || loaded == kHistoryDamaged) return true;
    int answered = 0, correct = 0, total = 0;
    for (int e = 0; e < exam_set.count; ++e) {
        int s = exam_set.entries[e];
        const Statement& claim = statements[s];
        if (!is_claim(claim)) continue;
        ++total;
        // An unanswered claim matches neither sign, so it adds to total but not to correct.
        correct += claim.answer == claim.kind;
        if (!exam) {
            // Practice judged each answer as it was typed: its first verdict counts.
            if (practice_verdicts[s] == 0) continue;
            record_answer(history, bank, s, practice_verdicts[s] == 'R', false, today);
        } else {
            if (claim.answer != '+' && claim.answer != '-') continue;
            record_answer(history, bank, s, claim.answer == claim.kind, true, today);
        }
        ++answered;
    }
    if (exam && key == kPageF10 && total > 0) history.exams.push_back(ExamHistory{bank, today, correct, total});
    // Practice without a judged answer leaves the file untouched, while an exam ended with F10 is
    // saved even if no claim was answered.
    if (answered == 0 && !(exam && key == kPageF10)) return true;
    return save_history(history);
}
