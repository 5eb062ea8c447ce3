// The console's close waits for a save in progress: the control handler's thread comes back from
// its wait only once the save lets the ends through, and the save sees that an end is waiting.

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/windows/held_ends.h"

namespace {

volatile LONG handler_done = 0;

DWORD WINAPI control_handler(void*) {
    wait_for_held_save();
    InterlockedExchange(&handler_done, 1);
    return 0;
}

TEST(HeldEnds, TheConsoleCloseWaitsForTheSave) {
    hold_console_ends(true);
    EXPECT_FALSE(console_end_pending());
    HANDLE thread = CreateThread(nullptr, 0, control_handler, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (!console_end_pending()) Sleep(1);
    EXPECT_EQ(handler_done, 0);  // still waiting while the save is held
    hold_console_ends(false);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(handler_done, 1);
}

}  // namespace
