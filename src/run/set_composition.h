// The set of a run or a paper series by its run type: drawn by the quotas, read from a reference
// file (drawn when the file cannot be used), drawn for browsing, or every statement; then paged.
#pragma once

#include "exam/exam_set.h"

// Fills the set for the run type and assigns its pages; 0 ready (possibly empty), 27 cancelled.
// An ExamFromFile whose reference file cannot be used draws the set; its run type is then DrawnExam.
int compose_exam_set(RunType type);
// For DrawnExam and ExamFromFile: 0 ready, 27 cancelled (also when the program is to end,
// program.fatal_end), -1 the reference file was unusable.
int prepare_exam_set(RunType type);
