// The browser's keys translated to the PC's: a KeyboardEvent (its `code`, its `key` and the
// modifier keys held) becomes an ordinary code or kExtendedKey + scan code of the key table.
#pragma once

#include <string>

inline constexpr int kWebKeyIgnored = -1;  // a key that means nothing to the program (Shift alone)
inline constexpr int kWebKeyBeep = -2;     // a typed character that CP437 has no code for

// Modifier bits of a key event, as the page sends them.
inline constexpr int kWebShift = 1;
inline constexpr int kWebCtrl = 2;
inline constexpr int kWebAlt = 4;

// The PC code for a key event, kWebKeyIgnored or kWebKeyBeep.
int pc_key_for_web_event(const std::string& code, const std::string& key, int modifiers);

