// The exam series on paper.

#include "paper/series_driver.h"

#include "console/screen_layout.h"

// Takes an exam series from the choice of its entries to the printed paper and stencil, and on
// request prints the same set again from the other language's bank. run_exam_series repeats the
// questions until a set is composed or the series is given up, then hands over to
// print_exam_series. The steps share exam_set, whose entries are indices into the statements of
// the bank loaded at the moment, so changing banks changes what they refer to. They also share
// wrap_width, program.print_language and the flag below, which is cleared at the start of each
// round.
int skip_reference_save = 0;

// The paper series arrives with the document writer; until then the command only beeps.
void run_exam_series(int) { beep(); }

// Answers files arrive with the paper series; official exams cannot be declared before that.
void write_answers_file() {}
