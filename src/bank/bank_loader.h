// The statement bank: the statement table, the group table, the text store and the title line,
// and the loader that fills them from a statement file while it shows the load report.
#pragma once

#include <cstdint>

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

// Loads the statement file of the module in the language with its load report. Returns bit
// (module) set when the file was opened and is not empty; 0 when there is no bank.
int load_bank(int module, int language);
// Empties the bank and frees its text store.
void release_bank();
