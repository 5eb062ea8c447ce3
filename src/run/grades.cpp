// The grade phrases of the seven-step scale.

#include "run/grades.h"

#include <cstdio>
#include <cstring>

#include "state/program_state.h"
#include "text/exam_texts.h"

namespace {

char grade_buffer[kGradeBufferSize];

}  // namespace

int grade_level(int correct, int total) {
    int pass = kPassMark[program.module == 1 ? 1 : 0];
    long level = (100L * correct - static_cast<long>(pass - 40) * total) / (10L * total);
    if (level < 0) level = 0;
    if (level >= run_text::kGradeLevels) level = run_text::kGradeLevels - 1;
    return static_cast<int>(level);
}

const char* grade_phrase(int width, int correct, int total) {
    if (total == 0) return "-";
    int level = grade_level(correct, total);
    std::snprintf(grade_buffer, sizeof grade_buffer, "%s", tr(run_text::kGrades[level]));
    if (static_cast<int>(std::strlen(grade_buffer)) > width) {
        if (char* blank = std::strchr(grade_buffer, ' ')) *blank = 0;
    }
    return grade_buffer;
}
