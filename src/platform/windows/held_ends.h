// The ends of ratko.exe that the console delivers (its close button, log-off, shut-down) wait for
// a save in progress: the output policy holds them while it saves, the console's control handler
// waits until it is let through.
#pragma once

// Holds back (true) or lets through (false) the console's ends.
void hold_console_ends(bool held);
// Whether an end is waiting for the save held.
bool console_end_pending();
// Called by the control handler (its own thread) before it ends the program: returns once no save
// is held, or when the system's patience with the handler is nearly spent.
void wait_for_held_save();
