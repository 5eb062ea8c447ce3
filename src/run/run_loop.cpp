// The on-screen run loop.

#include "run/run_loop.h"

#include <cstring>

#include "console/screen_layout.h"
#include "documents/answers_file.h"
#include "platform/console.h"
#include "run/scoring.h"
#include "run/set_composition.h"
#include "run/statement_page.h"
#include "state/program_state.h"
#include "text/exam_texts.h"

namespace {

// Shows the marking rules of the examiner's choice; 27 when the user leaves with Esc.
int show_selection_instructions() {
    for (const TextPair& line : run_text::kSelectionInstructions) con_printf("\r\n%s", tr(line));
    show_key_help(kHelpContinueOrCancel);
    for (;;) {
        // The hold key pauses the screen and is not taken as the answer; another key ends the
        // wait.
        int key = con_read_key();
        if (key == kKeyHold) {
            hold_screen();
            continue;
        }
        // An extended key arrives as two codes. The second is read here, or the first page would
        // take it for a keystroke of its own.
        if (key == kKeyExtended) con_read_key();
        return key == kKeyEsc ? kKeyEsc : 0;
    }
}

// The key-help lines of a run's pages: practice, an exam (F10 checks) and the examiner's choice
// (F10 ends the choice).
constexpr PageKeyHelp kPracticeKeyHelp = {kHelpNext, kHelpNextPgDn, kHelpNextPgDnPgUp, kHelpNextPgUp};
constexpr PageKeyHelp kExamKeyHelp = {kHelpNextCheck, kHelpNextPgDnCheck, kHelpNextPgDnPgUpCheck, kHelpNextPgUpCheck};
constexpr PageKeyHelp kChoiceKeyHelp = {kHelpNextDone, kHelpNextPgDnDone, kHelpNextPgDnPgUpDone, kHelpNextPgUpDone};

}  // namespace

// The verdicts must go back to zero with the answers, because judge_practice_answer writes a
// verdict only where none stands yet.
void reset_answers() {
    for (int i = 0; i < statement_count; ++i) statements[i].answer = '?';
    std::memset(practice_verdicts, 0, sizeof practice_verdicts);
}

int enter_particular(LineBuffer& field, int maximum, const char* label) {
    int col = con_col(), row = con_row();
    for (;;) {
        // A retry returns to the spot where the first prompt stood, so a rejected entry is
        // overwritten in place.
        con_goto(col, row);
        con_printf("%s: ", label);
        con_clear_eol();
        field.maximum = maximum;
        field.no_control_codes = true;  // the particulars are printed into the answers file
        read_line(field);
        // Esc is recognised by what the buffer holds: code 27 alone, followed by the terminator.
        if (field.text[0] == kKeyEsc && field.text[1] == 0) return kKeyEsc;
        int answer = ask_yes_no(run_text::kConfirmPrompt);
        // Any reply but yes or Esc falls through, and the same particular is asked again.
        if (answer == kYes) return 0;
        if (answer == kYesNoEsc) return kKeyEsc;
    }
}

int enter_exam_particulars() {
    // Its own key help, whatever the composition showed last (a file read, or the message that
    // the exam is drawn after a file that could not be used).
    show_key_help(kHelpContinueOrCancel);
    struct {
        char* field;
        const TextPair& label;
    } particulars[] = {
        {exam_location, run_text::kLocationLabel},
        {exam_supervisor, run_text::kSupervisorLabel},
        {examinee_name, run_text::kExamineeLabel},
    };
    for (auto& p : particulars) {
        LineBuffer buffer{};
        if (enter_particular(buffer, kParticularMax, tr(p.label)) == kKeyEsc) {
            // Esc at a later field also empties those already copied, so a cancelled entry leaves
            // no partial particulars behind.
            exam_location[0] = exam_supervisor[0] = examinee_name[0] = 0;
            return kKeyEsc;
        }
        // The length is capped before the copy and the terminator goes in after it, so each field
        // needs room for kParticularMax + 1 bytes.
        int length = buffer.count < kParticularMax ? buffer.count : kParticularMax;
        std::memcpy(p.field, buffer.text, static_cast<size_t>(length));
        p.field[length] = 0;
    }
    return 1;
}

int run_practice(RunType type) {
    // Composition may turn exam_set.run_type from ExamFromFile into DrawnExam, but the type passed
    // on is still the caller's, so the particulars are asked for the drawn set too.
    if (compose_exam_set(type) == kKeyEsc) return kKeyEsc;
    return run_composed_set(type);
}

int run_composed_set(RunType type) {
    const PageKeyHelp* help = type == DrawnExam ? &kExamKeyHelp : &kPracticeKeyHelp;
    if (type == ExaminerChoice) {
        help = &kChoiceKeyHelp;
        if (show_selection_instructions() == kKeyEsc) return kKeyEsc;
    }
    if (type == ExamFromFile) {
        if (enter_exam_particulars() == kKeyEsc) return kKeyEsc;
        help = &kExamKeyHelp;
    }
    // Answers are cleared once the steps that can be cancelled are behind, so leaving earlier
    // keeps the previous ones.
    reset_answers();
    int page = 1, start_mode = 0;
    int key;
    for (;;) {
        key = run_page(page, start_mode, page_key_help(*help, page, exam_set.page_count));
        // kPageUpToLast is kPageUp plus 0x80; masking that bit off brings both to the same case.
        switch (key & 0x7F) {
            case kPageHome:
                page = 1;
                start_mode = 0;
                break;
            case kPageUp:
                if (page > 1) {
                    --page;
                    // The masked bit decides the cursor: stepping back from a page's first entry
                    // lands on the last entry of the page before, a plain page up on its first.
                    start_mode = key & 0x80 ? 2 : 0;
                } else {
                    beep();
                    start_mode = 0;
                }
                break;
            case kPageEnd:
                if (page != exam_set.page_count) {
                    page = exam_set.page_count;
                    start_mode = 0;
                } else {
                    beep();
                    // Mode 1 puts the cursor on the entry at saved_answer_row, or on the page's
                    // last entry if none is drawn there.
                    start_mode = 1;
                }
                break;
            case kPageDown:
                if (page < exam_set.page_count) {
                    ++page;
                    start_mode = 0;
                } else {
                    beep();
                    start_mode = 1;
                }
                break;
            // Esc and F10 have no case of their own, so they also beep here before the test below
            // ends the loop.
            default:
                beep();
                start_mode = 1;
        }
        // The whole key is compared, without the mask. An empty set ends here as well, since
        // answer_page returns kPageEsc for a page with no entries.
        if (key == kPageEsc || key == kPageF10) break;
    }
    if (key == kPageEsc) return kKeyEsc;
    if (type == ExaminerChoice) {
        con_clear();
    } else if (!official_exam && type != RandomBrowsing) {
        // The count includes unanswered claims, so an exam ended early with F10 still leads to the
        // review.
        int wrong = show_results();
        if (wrong > 0 && (type == DrawnExam || type == ExamFromFile)) review_wrong_answers();
    }
    // Esc has returned above, so the answers file is written only for a run ended with F10.
    if (official_exam) {
        con_clear();
        write_answers_file();
    }
    return key;
}
