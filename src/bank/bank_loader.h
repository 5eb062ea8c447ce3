// The statement bank: the statement table, the group table, the text store and the title line,
// and the loader that fills them from a statement file. What the loader finds goes to an
// observer as it finds it: the load report on the screen is one (bank/load_report.h), ratko-seal
// --lint another.
#pragma once

#include <cstdint>

#include "bank/statement_file.h"

inline constexpr int kMaxStatements = 2500;
inline constexpr int kMaxGroups = 15;
inline constexpr int kSubtitleMax = 20;
inline constexpr int kGroupTitleMax = 70;

struct Statement {
    uint8_t module;      // 0 T1, 1 T2
    uint8_t group_slot;  // index into the group table
    int16_t number;      // statement number within the group
    char letter;         // a claim's letter 'A'-'Z' or ' '
    uint8_t claim_count; // a stem's claims counted by the loader
    char kind;           // '%' stem, '+' true claim, '-' false claim
    int line_count;      // display lines counted on the record
    char* text;          // in the text store
    char* explanation;   // a claim's explanation, or null
    int16_t screen_row;  // set by the statement page
    char answer;         // '?' unanswered, '+', '-', 'X' chosen by the examiner
};

struct StatementGroup {
    int number;  // group number GG
    char* title; // the group's '*' line in the text store, or null
    int group_claim_count;
    int group_stem_count;
};

extern Statement statements[kMaxStatements];
extern int statement_count;
extern StatementGroup groups[kMaxGroups];
extern int group_count;
extern char bank_title[31];
extern char bank_subtitle[kSubtitleMax + 1];
extern long bank_file_size[2];

// Why the loader refuses a file: a record out of order in its group (a claim whose number is not
// its stem's, a stem numbered below the one before it), or a stem with fewer than four claims.
enum class NumberingError { kOrder, kTooFewClaims };
// What the loader stops taking at: the statement table, the group table, the text store.
enum class LoadLimit { kRecords, kGroups, kTextStore };

// What the loader finds, in the order of the file. "records" is the number of records taken when
// it was found.
struct LoadObserver : StatementLineObserver {
    // Before the file is opened.
    virtual void load_started(int module, int language) = 0;
    virtual void file_missing(const char* name) = 0;
    // The file's length cannot be read: the program is to end (exit code 1).
    virtual void length_unknown() = 0;
    virtual void title_read(const char* title) = 0;
    // The text store is there: the groups follow.
    virtual void groups_begin() = 0;
    // The first record of a group without a title; the group's title (cut to its 70 characters)
    // at the group's first record after it; the group's claims when the next group begins.
    virtual void untitled_group_begins(int group) = 0;
    virtual void group_titled(const char* title) = 0;
    virtual void group_ends(int claims) = 0;
    // An explanation that follows no claim is dropped.
    virtual void explanation_refused(int records) = 0;
    // `record` is the stem short of claims, or the record out of order (it is then the next one
    // taken, records == record).
    virtual void numbering_error(NumberingError error, int group, int number, int record) = 0;
    // Nothing more is taken; the rest of the file is still read (its trailer is verified).
    virtual void limit_reached(LoadLimit limit, int maximum, int records) = 0;
    // The end of the file: the claims of the whole bank.
    virtual void total(int claims) = 0;
    // Asked before each display line: true when the user stops the load (the bank is emptied).
    virtual bool stop_requested() = 0;
    // The load is over (also when the file was missing or had no text store); refused: for its
    // numbering errors, and the program is to end (exit code 1).
    virtual void load_finished(bool refused) = 0;

  protected:
    ~LoadObserver() = default;
};

// Loads the statement file of the module in the language, telling the observer what it finds.
// Returns bit (module) set when the file was opened and is not empty; 0 when there is no bank.
// A fatal end (numbering errors, the length unknown, an unofficial file, '*' at a diagnostic) is
// program.fatal_end; the load then stops where it is.
int read_bank(int module, int language, LoadObserver& observer);
// Empties the bank and frees its text store.
void release_bank();
