// What a run leaves in the history: each claim answered, with the spaced-repetition schedule
// that brings a wrong claim back at once and a right one after growing intervals.
#pragma once

#include <string>
#include <vector>

#include "bank/bank_loader.h"
#include "exam/exam_set.h"
#include "history/history_file.h"
#include "text/text_pair.h"

// Days until a claim answered right is due again, by the step it reached.
inline constexpr int kIntervalSteps = 5;
inline constexpr int kIntervalDays[kIntervalSteps] = {1, 3, 7, 21, 60};

// The loaded bank's key in the history: its file name, title and version line.
std::string history_bank_key();
// The claim's reference as the history keeps it ("05012A"; a letterless claim by its place).
std::string history_reference(int statement);
// A short hash of the claim's text, independent of how it is wrapped on screen or paper.
uint32_t claim_text_hash(const Statement& s);
// Today as a day number (the backend's date).
int history_today();

// The record of each statement of the loaded bank, by statement index: null for a stem and
// where the history has none or the claim's text has changed since. One pass over the history.
std::vector<const ClaimHistory*> bank_claims(const History& history, const std::string& bank);
// Whether the claim is due: answered wrong last, or its interval has run out.
bool claim_is_due(const ClaimHistory& claim, int today);
// Adds one answer to the claim's record (made, or started fresh after a change of text).
void record_answer(History& history, const std::string& bank, int statement, bool right, bool exam, int today);

// After a run from the main menu that ended with `key`: practice runs (every statement once,
// random browsing, the weak claims) and exams on screen that are not official record each claim
// answered; an exam ended with F10 is kept as an exam run too. Official exams and the examiner's
// selection record nothing, nor does an exam abandoned with Esc. A history that cannot be read
// is set aside with a message; one that cannot be written is left as it was. False when the run
// had answers to keep and the history could not be written.
bool record_run_in_history(RunType type, int key);
// Loads the history for a dialogue; shows the message of a history set aside. Returns the load
// result of history_file.h.
int load_history_with_message(History* history);
// A message about the history file on a screen of its own, the file's name (if any) on the row
// below it; waits for Enter.
void show_history_message(const TextPair& text, const std::string& name);
