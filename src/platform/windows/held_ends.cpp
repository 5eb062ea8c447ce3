// The console's ends wait for a save in progress: a manual-reset event that is set while no save
// is held, and a flag that the control handler raises while it waits.

#include "platform/windows/held_ends.h"

#include <windows.h>

namespace {

// Windows ends a program whose handler of the close has not returned within 5 seconds.
constexpr DWORD kLongestWaitMs = 4000;

HANDLE no_save_held() {
    static HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return event;
}

volatile LONG end_waiting = 0;

}  // namespace

void hold_console_ends(bool held) {
    if (held)
        ResetEvent(no_save_held());
    else
        SetEvent(no_save_held());
}

bool console_end_pending() { return end_waiting != 0; }

void wait_for_held_save() {
    InterlockedExchange(&end_waiting, 1);
    WaitForSingleObject(no_save_held(), kLongestWaitMs);
}
