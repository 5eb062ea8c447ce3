// The guidance viewer.

#include "app/guidance_viewer.h"

#include "console/screen_layout.h"

// The guidance viewer arrives with the data-file reader; until then the command only beeps.
void view_guidance() { beep(); }
