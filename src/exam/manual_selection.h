// The examiner's choice: marking whole blocks with "X" and unmarking them with "?".
#pragma once

#include "bank/bank_loader.h"

// Marks S's block (stem and claims); returns the index of the first entry after it.
int select_block(Statement& s, int entry);
// After "?" on S: a block left with one to three marked claims is unmarked entirely (with a
// beep) and 1 returned; otherwise 0.
int check_block_selection(Statement& s, int entry);
