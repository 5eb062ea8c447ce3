// The exam series driver and the saved files.

#include "series/series_driver.h"

#include <cstring>
#include <vector>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/statement_file.h"
#include "console/dialogue.h"
#include "console/screen_layout.h"
#include "documents/reference_file.h"
#include "documents/text_writer.h"
#include "platform/console.h"
#include "run/run_loop.h"
#include "run/set_composition.h"
#include "series/output_channel.h"
#include "state/program_state.h"
#include "text/file_texts.h"

int skip_reference_save = 0;

namespace {

constexpr int kCompositionKeyEsc = 3;

int window_rows() { return con_get_window().bottom - con_get_window().top + 1; }

void clear_rows(int from, int count) {
    for (int i = 0; i < count && from + i <= window_rows(); ++i) {
        con_goto(1, from + i);
        con_clear_eol();
    }
    if (from <= window_rows()) con_goto(1, from);
}

int ask_with_hint(const TextPair& hint, const TextPair& question) {
    show_hints(&hint, 1, true);
    int row = con_row();
    int answer = ask_yes_no(tr(question));
    clear_rows(row + 1, 1);
    return answer;
}

LineBuffer identification;

// What identifies an entry of the set in a bank: group, number, letter and kind (or "none" for an
// index the bank does not have).
struct SetReference {
    int group, number;
    char letter, kind;
    bool operator==(const SetReference&) const = default;
};

std::vector<SetReference> set_references() {
    std::vector<SetReference> refs;
    for (int e = 0; e < exam_set.count; ++e) {
        int i = exam_set.entries[e];
        if (i < 0 || i >= statement_count) {
            refs.push_back({-1, -1, 0, 0});
            continue;
        }
        const Statement& s = statements[i];
        refs.push_back({groups[s.group_slot].number, s.number, s.kind == '%' ? ' ' : s.letter, s.kind});
    }
    return refs;
}

}  // namespace

const char* enter_exam_identification() {
    make_room_below(19);
    int row = con_row();
    show_hints(paper_text::kIdentificationHint, 4, false);
    identification.maximum = kIdentificationMax;
    identification.no_control_codes = true;  // printed into every document of the series
    con_printf("%s: ", tr(paper_text::kIdentificationPrompt));
    read_line(identification);
    clear_rows(row + 1, 4);
    con_goto(1, row + 2 <= window_rows() ? row + 2 : window_rows());
    if (identification.text[0] != kKeyEsc) {
        std::memcpy(exam_identification, identification.text, static_cast<size_t>(identification.count));
        exam_identification[identification.count] = 0;
    }
    return identification.text;
}

int keep_selected_entries() {
    int kept = 0;
    for (int e = 0; e < exam_set.count; ++e)
        if (statements[exam_set.entries[e]].answer == 'X') exam_set.entries[kept++] = exam_set.entries[e];
    exam_set.count = kept;
    exam_set.stems_in_set = 0;
    for (int e = 0; e < kept; ++e) exam_set.stems_in_set += statements[exam_set.entries[e]].kind == '%';
    return kept;
}

int compose_series_set(int choice, int& again) {
    if (choice == 0 || choice == 1) {
        int r = compose_exam_set(choice == 0 ? DrawnExam : ExamFromFile);
        if (program.fatal_end) return 0;
        // The reader's key-help lines go with it; the series' questions have none.
        show_key_help(kHelpNone);
        // A file that could not be read leaves a drawn set, whose references can be saved.
        if (choice == 1 && exam_set.run_type == ExamFromFile) skip_reference_save = 1;
        if (r == kKeyEsc) again = 1;
        return 1;
    }
    int r = run_practice(ExaminerChoice);
    show_key_help(kHelpNone);  // the last page's lines
    if (r != 68) return 0;
    return keep_selected_entries();
}

void offer_reference_save(int automatic) {
    show_key_help(kHelpNone);
    if (automatic) {
        skip_reference_save = 1;
        return;
    }
    if (ask_with_hint(paper_text::kReferenceSaveHint, paper_text::kReferenceSaveQuestion) != kYes) {
        skip_reference_save = 1;
        return;
    }
    for (;;) {
        char path[kFileNameMax + 1] = "";
        OutputDevice* out = nullptr;
        if (open_output_file(out, tr(paper_text::kReferenceFileWhat), "", path) == kChannelFailed) {
            if (path[0]) continue;  // not opened: the reason is shown and the name asked again
            skip_reference_save = 1;
            return;
        }
        if (write_reference_file(out)) return;
        // A failed write is never taken for a saved file.
        if (!retry_after_write_failure(path)) {
            skip_reference_save = 1;
            return;
        }
    }
}

bool print_exam_series(int automatic) {
    program.print_language = program.language;
    print_series_document(automatic, ExamPaper, kPaperMargin);
    if (!skip_reference_save) offer_reference_save(automatic);
    show_key_help(kHelpNone);
    if (automatic || ask_with_hint(paper_text::kStencilHint, paper_text::kStencilQuestion) == kYes)
        print_series_document(automatic, AnswerStencil, kPaperMargin);
    show_hints(paper_text::kOtherLanguageHint, 2, false);
    int row = con_row();
    int other = ask_yes_no(tr(paper_text::kOtherLanguageQuestion));
    clear_rows(row + 1, 2);
    if (other != kYes) return true;
    int other_language = 1 - program.language;
    std::vector<SetReference> before = set_references();
    if (load_bank(program.module, other_language) == 0 || program.fatal_end) return false;
    // The copy takes the same entries from the other bank: they must be the same statements.
    if (set_references() != before) {
        con_set_fg(kLightMagenta);
        con_printf("%s!\r\n", tr(file_text::kForeignBank));
        con_set_fg(kLightGrey);
        wait_for_enter();
        return false;
    }
    con_clear();
    program.print_language = other_language;
    print_series_document(automatic, ExamPaper, kPaperMargin);
    if (!skip_reference_save) offer_reference_save(automatic);
    if (ask_yes_no(tr(paper_text::kStencilQuestion)) == kYes)
        print_series_document(automatic, AnswerStencil, kPaperMargin);
    return false;
}

void run_exam_series(int automatic) {
    int again = 1;
    while (again) {
        int choice = 0;
        if (!automatic) {
            make_room_below(22);
            int row = con_row();
            show_hints(&paper_text::kCompositionHint, 1, false);
            choice = choose_by_key(tr(paper_text::kCompositionQuestion), tr(paper_text::kCompositionKeys));
            clear_rows(row + 1, 1);
            if (choice == kCompositionKeyEsc) return;
        }
        skip_reference_save = 0;
        again = 0;
        if (choice != 1 && enter_exam_identification()[0] == kKeyEsc) again = 1;
        int composed = again ? 0 : compose_series_set(choice, again);
        // A drawn set in place of an unreadable reference file is named like one drawn by A.
        if (composed && !again && choice == 1 && exam_set.run_type == DrawnExam &&
            enter_exam_identification()[0] == kKeyEsc)
            again = 1;
        if (program.fatal_end) return;
        if (composed && !again) {
            // Whatever happened in the printing (the other bank missing, its load stopped with
            // Esc, or the copy printed), the series ends on the bank of the screen's language,
            // loaded once at the paper's width.
            bool own_bank_loaded = print_exam_series(automatic);
            if (program.fatal_end) return;
            program.print_language = program.language;
            if (!own_bank_loaded || wrap_width != kPaperWrapWidth) {
                wrap_width = kPaperWrapWidth;
                load_bank(program.module, program.language);
            }
            return;
        }
    }
}
