// Exam reference files.
#pragma once

// Set while the exam read from a reference file is official; cleared by the main menu.
extern int official_exam;
