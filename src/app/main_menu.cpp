// The main menu: nine commands sorted by their text, the module question on the first showing,
// and the dispatch to the runs, the paper series, the guidance and the module and language
// switches.

#include "app/main_menu.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/guidance_viewer.h"
#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/statement_file.h"
#include "console/description.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "documents/reference_file.h"
#include "history/practice_record.h"
#include "history/progress_page.h"
#include "platform/console.h"
#include "run/run_loop.h"
#include "series/series_driver.h"
#include "state/program_state.h"
#include "text/menu_texts.h"

namespace {

// The values are positions in the key string menu_text::kKeys, because run_main_menu switches on
// the index that choose_by_key returns. The sorted order on the screen has no bearing on them.
enum Command {
    kEveryStatementCommand = 0,
    kPaperSeriesCommand = 1,
    kModuleCommand = 2,
    kGuidanceCommand = 3,
    kRandomBrowsingCommand = 4,
    kExamCommand = 5,
    kLanguageCommand = 6,
    kQuitCommand = 7,
    kWeakClaimsCommand = 8,
    kAutomaticSeriesCommand = 9,
};

const char* sorted_items[menu_text::kItemCount];
// -1 matches no chosen language, so the first pass of run_main_menu sorts before draw_menu reads
// the list.
int sorted_language = -1;  // the list is sorted anew when the language changed, by V or by a file

// Fetches the texts again in the current language, then sorts only the pointers; each text begins
// with its hot key, so the byte order is the order of the keys.
void sort_items() {
    for (int i = 0; i < menu_text::kItemCount; ++i) sorted_items[i] = tr(menu_text::kItems[i]);
    std::qsort(sorted_items, menu_text::kItemCount, sizeof sorted_items[0], compare_menu_items);
    sorted_language = program.language;
}

void draw_menu() {
    con_window(1, 1, kScreenCols, kScreenRows);
    con_clear();
    con_goto(1, 3);
    con_printf("%s\r\n\r\n", tr(menu_text::kTitle));
    for (const char* item : sorted_items) {
        con_printf("   %s", item);
        // The suffix table is shifted by one: module -1 (not asked yet) takes entry 0, T1 entry 1
        // and T2 entry 2.
        if (item[0] == 'M') con_printf("  %s", menu_text::kModuleSuffix[program.module + 1]);
        con_puts("\r\n");
    }
    con_puts("\r\n");
    describe_screen(MomentKind::kMenu);
    describe(SaidKind::kHeading, tr(menu_text::kTitle));
    for (const char* item : sorted_items) {
        // "M  Moduuli": the hot key, then what it does.
        std::string text = item + 3;
        if (item[0] == 'M') text = text + "  " + menu_text::kModuleSuffix[program.module + 1];
        describe_choice(item[0], text.c_str());
    }
}

// A run of the menu, recorded in the practice history when it ends.
void run_and_record(RunType type) { record_run_in_history(type, run_practice(type)); }

// exam_mode is set before the source is asked and is not cleared here; the two browsing commands
// set it back to 0 themselves. An answer other than 0 or 1 returns to the menu with nothing run or
// recorded.
void run_exam_command() {
    program.exam_mode = 1;
    switch (choose_by_key(tr(menu_text::kExamSource), tr(menu_text::kExamSourceKeys))) {
        case 0:
            run_and_record(DrawnExam);
            break;
        case 1:
            run_and_record(ExamFromFile);
            break;
        default:
            break;
    }
}

// A reader met a fatal end while the command ran: the program ends here, with the screen as the
// reader left it.
void end_if_fatal() {
    if (program.fatal_end) fatal_exit(program.fatal_end);
}

void switch_module() {
    // Swaps 0 and 1 only. From -1 it would give 2, but run_main_menu has the module chosen before
    // it takes a command.
    program.module = 1 - program.module;
    load_bank(program.module, program.language);
    // The caller's end_if_fatal ends the program, so nothing more is written over the reader's
    // last screen.
    if (program.fatal_end) return;
    if (long_lines_lost) {
        con_set_fg(kLightMagenta);
        con_printf("%s\r\n", tr(menu_text::kTextLost));
        con_set_fg(kLightGrey);
        // Without the pause the notice would vanish at once, since draw_menu clears the screen
        // next.
        con_pause(2500);
    }
}

void switch_language() {
    // The bank file depends on the language as well as the module, hence the reload. The menu
    // texts follow on the next pass, when sorted_language no longer matches.
    program.language = program.print_language = 1 - program.language;
    load_bank(program.module, program.language);
}

}  // namespace

int compare_menu_items(const void* a, const void* b) {
    // qsort hands over the addresses of array elements, which are themselves pointers, hence the
    // extra level in the casts.
    return std::strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

int ask_module(int language) {
    con_clear();
    describe_screen(MomentKind::kModule);
    describe_choice('1', "T1");
    describe_choice('2', "T2");
    int module = choose_by_key(menu_text::kModuleQuestion.text[language == kSwedish ? 1 : 0], "12");
    // Removes the two lines above the cursor. With the cursor on row 7 it goes to row 5, and the
    // second deletion at the same row takes the old row 6, which has moved up.
    con_goto(1, con_row() - 2);
    con_delete_line();
    con_delete_line();
    return module;
}

void run_main_menu() {
    // Stays -1 through the pass that asks the module, so the continue there cannot end the loop.
    int command = -1;
    while (command != kQuitCommand) {
        skip_reference_save = 0;
        if (sorted_language != program.language) {
            beep();
            sort_items();
        }
        draw_menu();
        // Only the first showing gets here: the menu is already drawn when the question appears,
        // and the continue draws it again with the module's suffix.
        if (program.module == -1) {
            program.module = ask_module(program.language);
            load_bank(program.module, program.language);
            end_if_fatal();
            continue;
        }
        command = choose_by_key(tr(menu_text::kPrompt), tr(menu_text::kKeys));
        // Cleared before the dispatch, so that no command starts with the value an earlier one
        // left.
        official_exam = 0;
        switch (command) {
            case kEveryStatementCommand:
                program.exam_mode = 0;
                run_and_record(EveryStatement);
                break;
            case kPaperSeriesCommand:
                run_exam_series(0);
                break;
            case kModuleCommand:
                switch_module();
                break;
            case kGuidanceCommand:
                view_guidance();
                break;
            case kRandomBrowsingCommand:
                program.exam_mode = 0;
                run_and_record(RandomBrowsing);
                break;
            case kExamCommand:
                run_exam_command();
                break;
            case kLanguageCommand:
                switch_language();
                break;
            case kWeakClaimsCommand:
                run_weak_claims_command();
                break;
            case kAutomaticSeriesCommand:
                run_exam_series(1);
                break;
            default:
                break;
        }
        end_if_fatal();
    }
}
