// Scoring and assessment: correct answers per group and overall, the grade phrases of the
// seven-step scale, the results screen and the review of wrong answers.
#pragma once

#include "bank/bank_loader.h"

inline constexpr int kPassMark[2] = {75, 75};  // per module, percent
inline constexpr int kGradeBufferSize = 27;
// A group's line on the results screen gives its grade this many characters less the label's.
inline constexpr int kGroupLineRoom = 38;

void count_correct_by_group(int out[kMaxGroups]);
// The level 0-6 of the seven-step scale for correct out of total (total > 0); a drawn exam
// passes at kPassLevel ("tyydyttävä" at the pass mark) and above.
int grade_level(int correct, int total);
inline constexpr int kPassLevel = 4;
// The grade for correct out of total, cut to its first word when longer than width.
const char* grade_phrase(int width, int correct, int total);
// Shows the results; returns the number of claims not answered correctly.
int show_results();
void review_wrong_answers();
