// The on-screen run loop over the pages of the exam set.

#include "run/run_loop.h"

#include "console/screen_layout.h"

// The on-screen runs arrive with the statement pages; until then the command only beeps.
void run_practice(RunType) { beep(); }
