// ProgramState: the program-wide settings and flags that every part of the program reads (the
// start-up steps of app/startup.h fill them), the program's version, and the pick of a text
// pair's member by the languages chosen.
#pragma once

#include <string>

#include "text/text_pair.h"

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
    // The exit code of a fatal end that a reader met (a bank refused for its numbering or whose
    // length is unknown, an unofficial data file read in strict mode, '*' at a developer
    // diagnostic), 0 while there is none. The reader stops and returns; every caller on the way
    // up returns at once, and the main menu ends the program with it.
    int fatal_end = 0;
};

extern ProgramState program;

// The member of the pair in the current language (Finnish while none is chosen yet).
inline const char* tr(const TextPair& pair) { return pair.text[program.language == kSwedish ? 1 : 0]; }
// The member in the language of printed documents.
inline const char* tr_print(const TextPair& pair) { return pair.text[program.print_language == kSwedish ? 1 : 0]; }

inline constexpr const char* kProgramVersion = "2.00";
