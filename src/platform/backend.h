// What a backend provides to the console model: presenting the screen, keys, time, the speaker
// and the way out. The shipped program links the terminal backend, the test program the script
// backend; nothing else differs between them.
#pragma once

#include <string>

#include "platform/moment.h"
#include "platform/pc_keys.h"
#include "platform/screen.h"

void backend_open();
// Shows the screen model (only what changed needs to reach the device).
void backend_present(const Screen& s);
// What the screen shown means, for a face that presents it another way too; faces that show
// only the cells ignore it. Comes before the key read or pause that the screen waits for.
void backend_describe(const Moment& m);
// Blocks for the next key: a character code 0-255, or kExtendedKey + scan code.
int backend_read_key();
bool backend_key_waiting();
void backend_pause(int milliseconds);
void backend_beep();
// Clock value to seed the random generator with.
unsigned backend_clock_seed();
// Today's date (four-digit year, month 1-12, day 1-31).
void backend_today(int& year, int& month, int& day);
// Restores the device; safe to call more than once.
void backend_close();
// Ends the process with the exit code (after backend_close).
[[noreturn]] void backend_exit(int code);
// The directory of the running program, without a trailing separator.
std::string backend_program_dir();
// Whether standard output is the console itself (then its bytes go into the screen model).
bool backend_stdout_is_console();
