// The in-memory 80 x 25 text screen that stands in for the PC's video memory.
// Everything above the platform writes here; a backend presents it (see backend.h).
#pragma once

#include <cstdint>

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

// One character cell: a CP437 code and a text attribute (foreground 0-15 in the low nibble,
// background 0-7 in bits 4-6, bit 7 blink).
struct Cell {
    uint8_t ch;
    uint8_t attr;
};

// A text window in 1-based screen coordinates, corners included.
struct Window {
    int left, top, right, bottom;
};

struct Screen {
    Cell cells[kScreenRows][kScreenCols];
    Window window;
    int cursor_x, cursor_y;  // 1-based screen coordinates, always inside the window
    uint8_t attr;            // attribute of the following output
};

extern Screen screen;
