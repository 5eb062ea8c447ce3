// Helpers of the unit tests: a clean screen, scripted keys and reading screen rows back.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/script_backend.h"
#include "state/program_state.h"

// Clears the screen to light grey on black and queues the keys of the script text; no fatal end
// is pending.
inline void start_with_keys(const std::string& keys) {
    program.fatal_end = 0;
    con_window(1, 1, kScreenCols, kScreenRows);
    con_set_attr(0x07);
    con_clear();
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parse_script_keys(keys, events, error)) throw error;
    script_set_keys(events);
}

// Row y of the screen (1-based), trailing blanks removed, CP437 bytes.
inline std::string screen_row(int y) {
    std::string s;
    for (int x = 0; x < kScreenCols; ++x) s += static_cast<char>(screen.cells[y - 1][x].ch);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

inline int cell_attr(int x, int y) { return screen.cells[y - 1][x - 1].attr; }
