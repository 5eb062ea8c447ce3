// Keyboard events of the Windows console translated to the PC's key codes.
#pragma once

#include <windows.h>

// A typed character that code page 437 has no code for (the program beeps).
inline constexpr int kKeyWithoutCode = -2;

// The PC code of a console key event: a character code 0-255, or kExtendedKey + scan code;
// -1 when the event delivers nothing (a key release, a modifier alone, a key the PC has no code
// for), kKeyWithoutCode for a typed character outside CP437.
int pc_key_for_console_event(const KEY_EVENT_RECORD& key);
