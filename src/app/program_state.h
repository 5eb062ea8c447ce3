// ProgramState: the program-wide settings and flags that every part of the program reads,
// and the start-up steps that fill them.
#pragma once

#include <string>

struct ProgramState {
    int language = -1;        // Language; -1 until chosen at start-up
    int print_language = 0;   // language of printed documents
    int module = -1;          // Module (0 T1, 1 T2); -1 until the main menu asks
    int monochrome = 0;       // switch BW
    int report_nul_bytes = 0; // switch 0
    int program_dir_is_current = 0;
    std::string search_drive[2];  // data-file search locations: 0 the program's directory,
    std::string search_dir[2];    // 1 the current directory
    int exam_mode = 0;            // 1 while the menu's exam command runs
};

extern ProgramState program;

inline constexpr const char* kProgramVersion = "2.00";

// Reads the switches SU/SV, BW and 0 from argv[1..]; reports any other argument.
void parse_command_line(int argc, char** argv);
// Records the two data-file search locations.
void record_search_locations();
// Seeds the generator, asks the language if none was chosen, empties the bank, shows the title.
void show_title_screen();
// Asks for the language: 0 Finnish (key 1), 1 Swedish (key 2).
int ask_language();
// The whole program after the console is open; returns the exit code.
int run_program(int argc, char** argv);
