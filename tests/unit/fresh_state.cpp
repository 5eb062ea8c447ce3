// Every unit test starts from the state of a program just started: the program-wide settings, the
// bank, the exam set, the key-help stack, the data-file reader and the scripted keys are put back
// before each test, so that no test depends on the ones run before it (gtest_shuffle).

#include <gtest/gtest.h>

#include "app/guidance_viewer.h"
#include "bank/bank_loader.h"
#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "console/screen_layout.h"
#include "exam/exam_set.h"
#include "platform/console.h"
#include "platform/script_backend.h"
#include "run/statement_page.h"
#include "series/series_driver.h"
#include "state/program_state.h"

namespace {

void start_afresh() {
    program = ProgramState{};
    close_data_file();
    release_bank();
    statement_count = 0;
    bank_title[0] = 0;
    wrap_width = kScreenWrapWidth;
    long_lines_lost = 0;
    end_statement_lines();
    exam_set = ExamSet{};
    exam_location[0] = exam_supervisor[0] = examinee_name[0] = 0;
    official_exam = 0;
    exam_identification[0] = 0;
    skip_reference_save = 0;
    saved_answer_row = 0;
    guidance_page_count = 0;
    guidance_language = -1;
    script_set_keys({});
    script_set_today(0, 0, 0);
    while (key_help_depth() > 0) show_key_help(kKeyHelpBack);
    con_window(1, 1, kScreenCols, kScreenRows);
    set_colors(kLightGrey, kBlack);
    con_clear();
}

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { start_afresh(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return true;
}();

}  // namespace
