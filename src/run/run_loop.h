// The on-screen run loop: composition, what a run type needs before its first page, the pages,
// and the results or the answers file at the end.
#pragma once

#include "console/prompts.h"
#include "exam/exam_set.h"

// Returns 27 when the run was cancelled, otherwise the key that finished it (68 for F10).
int run_practice(RunType type);
// The same for a set already composed (and paged) by the caller.
int run_composed_set(RunType type);
void reset_answers();
// 1 when all three particulars were entered, 27 when cancelled (all three are then emptied).
int enter_exam_particulars();
int enter_particular(LineBuffer& field, int maximum, const char* label);
