// The statement bank loader.

#include "bank/bank_loader.h"

#include "console/screen_layout.h"

// The bank loader arrives with the data-file reader; until then a load only beeps.
int load_bank(int, int) {
    beep();
    return 0;
}

void release_bank() {}
