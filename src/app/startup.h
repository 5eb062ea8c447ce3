// The start-up steps that fill ProgramState: the switches, the data-file search locations, the
// language question and the title; and the whole program after the console is open.
#pragma once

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
