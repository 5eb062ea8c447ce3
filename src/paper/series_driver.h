// The exam series on paper.
#pragma once

// Set during a series when the reference file is not to be offered; cleared by the main menu.
extern int skip_reference_save;

void run_exam_series(int automatic);

// Writes the answers file of an official exam in the current directory.
void write_answers_file();
