// The practice history: what each candidate answered, claim by claim, kept between runs in a
// text file of the user's data folder, and the exam runs on screen kept apart from practice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One claim of one bank as the history knows it.
struct ClaimHistory {
    std::string bank;        // the bank's key (history_bank_key), CP437
    std::string reference;   // "05012A"
    uint32_t text_hash = 0;  // of the claim's text: a changed text starts fresh
    int step = 0;            // reached interval, 0 (due at once) to kIntervalSteps
    int due_day = 0;         // day number from which it is due again
    char last = 'W';         // 'R' right or 'W' wrong, the last answer
    int last_day = 0;
    int practice_right = 0, practice_wrong = 0;
    int exam_right = 0, exam_wrong = 0;
};

// One exam run on screen that was not official.
struct ExamHistory {
    std::string bank;
    int day = 0;
    int correct = 0, total = 0;
};

struct History {
    std::vector<ClaimHistory> claims;
    std::vector<ExamHistory> exams;
};

enum HistoryLoad {
    kHistoryRead = 0,
    kHistoryMissing,   // no history yet: it starts empty
    kHistorySetAside,  // the file could not be used and now has another name: it starts empty
    kHistoryDamaged,   // the file could not be used nor renamed: it must not be written over
    kHistoryNoPlace,   // the user has no data folder
};

// The path of the history file, "" when the user has no data folder.
std::string history_path();
// Reads the history file into *history (emptied first). A file that cannot be read or parsed is
// given another name (set_aside gets it) and the history starts empty.
int load_history(History* history, std::string* set_aside);
// Writes the whole history, complete or nothing; false when it could not be written.
bool save_history(const History& history);

// The text of a history as it is stored, and back; parse_history returns false on any fault.
std::string format_history(const History& history);
bool parse_history(const std::string& text, History* history);

// Days since 1970-01-01 of a civil date, and back.
int day_number(int year, int month, int day);
void civil_date(int day_number, int* year, int* month, int* day);
