// The set of a run or a paper series by its run type.

#include "run/set_composition.h"

#include "console/screen_layout.h"
#include "documents/reference_file.h"
#include "exam/composition.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/exam_texts.h"

namespace {

void clear_exam_particulars() {
    official_exam = 0;
    exam_location[0] = exam_supervisor[0] = examinee_name[0] = 0;
}

// The set's pages; an empty set is said to be so first.
void page_the_set() {
    if (exam_set.count == 0) {
        con_printf("%s\r\n", tr(exam_text::kNothingFound));
        con_pause(5000);
    }
    assign_pages();
}

}  // namespace

int compose_exam_set(RunType type) {
    exam_set.run_type = type;
    if (type == DrawnExam || type == ExamFromFile) {
        int r = prepare_exam_set(type);
        if (r == kKeyEsc) return kKeyEsc;
        if (r >= 0) {
            page_the_set();
            return 0;
        }
    }
    exam_set.count = 0;
    exam_set.stems_in_set = 0;
    if (type == RandomBrowsing)
        draw_random_browsing();
    else if (type == ExamFromFile) {
        // The reference file could not be used: the set is drawn, and its run type says so.
        exam_set.run_type = DrawnExam;
        draw_exam_by_quota();
    } else
        take_every_statement();
    page_the_set();
    return 0;
}

int prepare_exam_set(RunType type) {
    clear_exam_particulars();
    if (type == DrawnExam) {
        draw_exam_by_quota();
        return 0;
    }
    int r = read_reference_file();
    if (program.fatal_end) return kKeyEsc;  // the program ends for what the reader met
    if (r == -1) {
        if (official_exam) return kKeyEsc;
        con_set_fg(kLightMagenta);
        con_printf("%s\r\n", tr(exam_text::kExamIsDrawn));
        con_set_fg(kLightGrey);
        wait_for_enter();
        return -1;
    }
    return r == kKeyEsc ? kKeyEsc : 0;
}
