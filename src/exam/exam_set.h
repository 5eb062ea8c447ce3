// ExamSet: the statements of the current run or paper series, in presentation order, with their
// screen pages; the group quotas of a drawn exam; the exam particulars. Nothing here is shown:
// ratko-seal --lint pages a bank with it too.
#pragma once

#include <cstdint>

#include "bank/bank_loader.h"

enum RunType { EveryStatement = 0, RandomBrowsing = 1, DrawnExam = 2, ExaminerChoice = 3, ExamFromFile = 4 };

inline constexpr int kExamBlocks = 15;
inline constexpr int kEntriesPerBlock = 5;  // a stem and four of its claims
inline constexpr int kQuotaGroups = 15;
// Blocks a drawn exam takes from each group, by module and group index (position in the bank).
inline constexpr int group_quota[2][kQuotaGroups] = {
    {2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0},
    {1, 1, 2, 3, 3, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0},
};

struct ExamSet {
    int16_t entries[kMaxStatements];  // indices into the statement table
    int count;
    int stems_in_set;
    int16_t page_of[kMaxStatements];  // 1-based screen page of each entry
    int page_count;
    RunType run_type;
};

extern ExamSet exam_set;

inline constexpr int kPageRows = 21;

// Every statement of the current module in bank order, added to the set.
void take_every_statement();
// Assigns the screen pages of the set: a group begins a page, and so does a block that the page
// has no room for.
void assign_pages();
bool block_fits_on_page(int limit, int used_rows, int entry);
// Screen rows of one entry: its text lines plus one, at least the three rows of an answer box.
int item_height(const Statement& s);

// The exam particulars, entered before an exam from a reference file.
inline constexpr int kParticularMax = 40;
extern char exam_location[kParticularMax + 1];
extern char exam_supervisor[kParticularMax + 1];
extern char examinee_name[kParticularMax + 1];
// Set while the exam read from a reference file is official; cleared by the main menu.
extern int official_exam;
inline constexpr int kIdentificationMax = 40;
inline constexpr int kIdentificationKept = 16;
// Line 1 of the reference file read last (or the identification typed for a paper series).
extern char exam_identification[kIdentificationMax + 1];
