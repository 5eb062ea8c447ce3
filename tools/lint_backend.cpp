// The backend of ratko-seal --lint: a console without a device.

#include "lint_backend.h"

#include <ctime>

#include "platform/backend.h"
#include "platform/files.h"

void backend_open() {}

void backend_describe(const Moment&) {}

void backend_present(const Screen&) {}

int backend_read_key() { return 13; }

bool backend_key_waiting() { return false; }

void backend_pause(int) {}

void backend_beep() {}

unsigned backend_clock_seed() { return static_cast<unsigned>(std::time(nullptr)); }

void backend_today(int& year, int& month, int& day) { system_today(year, month, day); }

// The fatal end repeats the screen's text rows on standard error after closing; a blank screen
// keeps the load report out of the lint's output.
void backend_close() {
    for (auto& row : screen.cells)
        for (Cell& cell : row) cell = {' ', 0x07};
}

[[noreturn]] void backend_exit(int code) { throw ProgramEnded{code}; }

std::string backend_program_dir() { return "."; }

// Standard output (the loader's numbering errors) goes into the console, where the lint reads it.
bool backend_stdout_is_console() { return true; }
