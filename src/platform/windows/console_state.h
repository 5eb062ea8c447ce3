// State of the Windows console that more than one part of the program changes, restored by
// whichever way the program ends.
#pragma once

// Gives the console back the output code page it had before process_start; safe to repeat.
void restore_output_code_page();
