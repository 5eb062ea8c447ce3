// What every face's output devices share above the system calls: the document on the console,
// the document's CP437 bytes as the UTF-8 a spooler or the browser reads, and the keys read while
// a destination keeps the program waiting.
#pragma once

#include <cstddef>
#include <string>

// Writes the document into the console model; form feeds are left out.
void device_write_console(const char* bytes, size_t count);
// Appends the bytes as UTF-8: the glyphs as Unicode, the control codes (CR, LF, form feed) as
// they are, for the page layout.
void device_append_utf8(std::string& out, const char* bytes, size_t count);
// Reads the keys typed meanwhile: true at Esc (give up), other keys beep.
bool device_escape_typed();
