// Composition of the exam set: the quota drawing, random browsing, every statement, and the
// division into screen pages (run/set_composition.h chooses among them by run type).
#pragma once

#include "bank/bank_loader.h"
#include "exam/exam_set.h"

inline constexpr int kPageRows = 21;

int draw_exam_by_quota();
// Fifteen blocks (or all the module has) drawn at random from the whole module.
void draw_random_browsing();
// Every statement of the current module in bank order.
void take_every_statement();
// Adds the stem with four of its claims chosen at random; 0 (with a beep) when it is no stem with
// at least four claims.
int add_drawn_block(int stem);
void assign_pages();
bool block_fits_on_page(int limit, int used_rows, int entry);
// Screen rows of one entry: its text lines plus one, at least the three rows of an answer box.
int item_height(const Statement& s);
