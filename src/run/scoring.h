// Scoring and assessment: correct answers per group and overall, the results screen with the
// grade phrases of run/grades.h, and the review of wrong answers.
#pragma once

#include "bank/bank_loader.h"
#include "run/grades.h"

void count_correct_by_group(int out[kMaxGroups]);
// Shows the results; returns the number of claims not answered correctly.
int show_results();
void review_wrong_answers();
