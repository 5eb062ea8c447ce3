// Start-up and shut-down: the switches, the data-file search locations, the title screen and
// the language question, then the main menu.

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "app/main_menu.h"
#include "app/startup.h"
#include "bank/bank_loader.h"
#include "codec/cp437.h"
#include "console/description.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "exam/random_draw.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/start_texts.h"

void parse_command_line(int argc, char** argv) {
    program.language = -1;
    program.report_nul_bytes = 0;
    program.monochrome = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool matched = false;
        if (program.language == -1) {
            if (strncasecmp(arg, "SU", 2) == 0) {
                program.language = program.print_language = kFinnish;
                matched = true;
            } else if (strncasecmp(arg, "SV", 2) == 0) {
                program.language = program.print_language = kSwedish;
                matched = true;
            }
        }
        if (program.monochrome == 0 && strcasecmp(arg, "BW") == 0) {
            program.monochrome = 1;
            matched = true;
        }
        if (program.report_nul_bytes == 0 && std::strcmp(arg, "0") == 0) {
            program.report_nul_bytes = 1;
            matched = true;
        }
        if (!matched) {
            // The argument as typed: UTF-8 from the shell, shown in the console's code page.
            std::string shown = cp437::from_utf8(arg);
            con_printf("%s: %s\r\n", tr(start_text::kInvalidSwitch), shown.c_str());
            con_pause(2000);
        }
    }
}

// The data files beside the program, or, for an installed program, in share/ratko next to its
// bin directory.
static std::string data_directory() {
    std::string dir = backend_program_dir();
    for (const char* name : bank_text::kDataFiles)
        if (file_exists(dir + "/" + name)) return dir;
    std::string shared = real_path(dir + "/../share/ratko");
    return !shared.empty() && directory_exists(shared) ? shared : dir;
}

void record_search_locations() {
    // Entry 0 is the program's own data directory, entry 1 the current directory. There are no
    // drive letters here, so the drive parts stay empty.
    program.search_drive[0] = "";
    program.search_dir[0] = data_directory();
    program.search_drive[1] = "";
    program.search_dir[1] = "";
    program.program_dir_is_current = real_path(program.search_dir[0]) == real_path(".");
}

int ask_language() {
    con_puts(start_text::kLanguageHeading);
    con_puts(start_text::kLanguageChoices);
    describe_screen(MomentKind::kLanguage);
    describe(SaidKind::kHeading, start_text::kLanguageHeading);
    for (int i = 0; i < 2; ++i) describe_choice(static_cast<char>('1' + i), start_text::kLanguageNames[i]);
    return choose_by_key(start_text::kLanguagePrompt, "12");
}

void show_title_screen() {
    con_pause(1);
    seed_random(con_clock_seed() & 0xFFFF);
    // The guidance cache and the text store start empty; nothing else to reset here.
    con_clear();
    if (program.language == -1) program.language = program.print_language = ask_language();
    release_bank();
    con_clear();
    char version[32];
    std::snprintf(version, sizeof version, "%s%s", tr(start_text::kVersionWord), kProgramVersion);
    const struct {
        int row;
        int colour;
        const char* text;
    } lines[] = {
        {2, kWhite, tr(start_text::kTitle)},
        {3, kLightGrey, version},
        {4, kLightCyan, tr(start_text::kCredit)},
        {6, kLightCyan, tr(start_text::kCooperation)},
    };
    describe_screen(MomentKind::kTitle);
    for (const auto& line : lines) {
        con_goto(1, line.row);
        set_colors(line.colour, -1);
        print_centered(kScreenCols, line.text);
        describe(&line == lines ? SaidKind::kHeading : SaidKind::kText, line.text);
    }
    set_colors(kLightGrey, -1);
    con_pause(3000);
}

int run_program(int argc, char** argv) {
    parse_command_line(argc, argv);
    record_search_locations();
    show_title_screen();
    run_main_menu();
    con_clear();
    release_bank();
    con_window(1, 1, kScreenCols, kScreenRows);
    con_clear();
    return 0;
}
