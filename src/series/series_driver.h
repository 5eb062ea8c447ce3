// The exam series on paper: composition, identification, the paper and stencil in one or both
// languages, the reference file, and the answers file of an official exam on screen.
#pragma once

#include "console/prompts.h"

inline constexpr int kPaperWrapWidth = 62;

// Set during a series when the reference file is not to be offered; cleared by the main menu.
extern int skip_reference_save;

void run_exam_series(int automatic);
// 0 when nothing is to be printed; again is set when the composition question is to be asked again.
int compose_series_set(int choice, int& again);
int keep_selected_entries();
// The identification typed; a text beginning with Esc means cancelled.
const char* enter_exam_identification();
// Prints the paper and the stencil, and on request their copy in the other language. True when the
// bank of the screen's language is still the one loaded; false when it loaded the other's (or
// tried to), which the caller replaces.
bool print_exam_series(int automatic);
void offer_reference_save(int automatic);
