// Composition of the exam set: the quota drawing and random browsing (every statement and the
// division into screen pages are exam/exam_set.h's; run/set_composition.h chooses among them by
// run type).
#pragma once

#include "bank/bank_loader.h"
#include "exam/exam_set.h"

int draw_exam_by_quota();
// Fifteen blocks (or all the module has) drawn at random from the whole module.
void draw_random_browsing();
// Adds the stem with four of its claims chosen at random; 0 (with a beep) when it is no stem with
// at least four claims.
int add_drawn_block(int stem);
