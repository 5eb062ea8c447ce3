// Exam reference files.

#include "exam/reference_file.h"

int official_exam = 0;
