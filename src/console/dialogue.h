// Dialogue helpers of the documents and the series: room below the cursor, the examiner's hints
// under a question, and the messages of a destination that failed to open or to be written.
#pragma once

#include "text/text_pair.h"

// Scrolls the window up (deleting its top line) until the cursor's row is at most highest_row;
// the cursor goes to column 1 of its row.
void make_room_below(int highest_row);
// Examiner hints: the lines in light red on the rows below the cursor's row, each cleared to its
// end when asked; the window scrolls first where they would not fit. The cursor returns to
// column 1 of its row.
void show_hints(const TextPair* lines, int count, bool clear_rest);
// The write-failure message with the name, in light magenta.
void report_write_failure(const char* name);
// Why the destination of that name could not be opened, in light magenta, after a beep.
void report_open_failure(const char* name);
// After a failed write: shows the failure with the name and asks whether to try again.
bool retry_after_write_failure(const char* name);
