// Composition of the exam set: the quota drawing, random browsing, every statement, and the
// division into screen pages.
#pragma once

#include "bank/bank_loader.h"
#include "exam/exam_set.h"

inline constexpr int kPageRows = 21;

// Fills the set for the run type and assigns its pages; 0 ready (possibly empty), 27 cancelled.
// An ExamFromFile whose reference file cannot be used draws the set; its run type is then DrawnExam.
int compose_exam_set(RunType type);
// For DrawnExam and ExamFromFile: 0 ready, 27 cancelled, -1 the reference file was unusable.
int prepare_exam_set(RunType type);
int draw_exam_by_quota();
// Adds the stem with four of its claims chosen at random; 0 (with a beep) when it is no stem with
// at least four claims.
int add_drawn_block(int stem);
void assign_pages();
bool block_fits_on_page(int limit, int used_rows, int entry);
// Screen rows of one entry: its text lines plus one, at least the three rows of an answer box.
int item_height(const Statement& s);
