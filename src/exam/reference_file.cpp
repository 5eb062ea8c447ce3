// Exam reference files.

#include "exam/reference_file.h"

int official_exam = 0;

// Reference files arrive with their reader; until then no file can be used.
int read_reference_file() { return -1; }
