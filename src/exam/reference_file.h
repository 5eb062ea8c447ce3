// Exam reference files.
#pragma once

// Set while the exam read from a reference file is official; cleared by the main menu.
extern int official_exam;

// Reads the exam set from a reference file the user names: 0 ready, 27 cancelled, -1 unusable.
int read_reference_file();
