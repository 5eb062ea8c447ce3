// Names between the program and Windows: the program's CP437 bytes and UTF-8 texts on one side,
// the UTF-16 of the W functions on the other.
#pragma once

#include <string>

// UTF-16 of a CP437 name; control bytes stay control characters (Windows refuses them in names).
std::wstring wide_from_cp437(const std::string& name);
// CP437 bytes of a UTF-16 text; false when a character has no CP437 code (it becomes '?').
bool cp437_from_wide(const std::wstring& wide, std::string& out);
std::wstring wide_from_utf8(const std::string& utf8);
std::string utf8_from_wide(const std::wstring& wide);
