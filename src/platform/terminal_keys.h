// The terminal's key codes translated to the PC's: ordinary codes, or kExtendedKey + scan code.
#pragma once

// PC code for a curses key code (KEY_*), or -1 when the key means nothing to the program.
int pc_key_for_curses(int curses_key);
