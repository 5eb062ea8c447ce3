// Helpers of the unit tests: a clean screen, scripted keys and reading screen rows back.
#pragma once

#include <string>
#include <vector>

#include "codec/cp437.h"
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

// Standard output captured by GoogleTest, back in CP437 with LF line ends: the program writes it
// in the user's character set (UTF-8, or the ANSI code page 1252 on Windows, whose ä, ö and å are
// those of Latin-1), and a captured stream of the Windows build reads CR LF as LF.
inline std::string captured_cp437(const std::string& out) {
    std::string cp437_text;
    if (!cp437::from_utf8_exactly(out, cp437_text)) {
        cp437_text.clear();
        for (char c : out) {
            int b = cp437::from_unicode(static_cast<unsigned char>(c));
            cp437_text += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    std::string lines;
    for (char c : cp437_text)
        if (c != '\r') lines += c;
    return lines;
}
