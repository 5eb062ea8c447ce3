// Prompts and text entry: single-key questions and the edited line.
#pragma once

#include <cstdint>

// The text-entry buffer: the caller sets maximum (at most kLineCapacity) before every call, and
// no_control_codes where control characters cannot be part of the text (file names, the texts
// printed into documents);
// read_line fills count and the NUL-terminated text.
inline constexpr int kLineCapacity = 80;
struct LineBuffer {
    int maximum;
    int count;
    char text[kLineCapacity + 1];
    bool no_control_codes = false;  // codes below 32 and 127 beep instead of being typed
};

// Writes the prompt and a space, then reads keys until one is in the key set (letters upper-cased,
// é as É) and echoes it. Returns the key's position in the set.
int choose_by_key(const char* prompt, const char* keys);

enum YesNo { kYes = 0, kNo = 1, kYesNoEsc = 2 };
// choose_by_key with the yes/no keys of the current language.
int ask_yes_no(const char* prompt);

// Reads a line with Backspace editing; Esc makes the text the single character Esc.
// Returns the text.
char* read_line(LineBuffer& buffer);
