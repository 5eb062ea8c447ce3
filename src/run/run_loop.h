// The on-screen run loop over the pages of the exam set.
#pragma once

#include "exam/exam_set.h"

void run_practice(RunType type);
