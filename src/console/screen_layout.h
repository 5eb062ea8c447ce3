// Screen layout: the main area and the key-help line at the bottom, colours with the monochrome
// mapping, the error beep, centred output, the wait for Enter, the screen hold and the cursor walk.
#pragma once

#include "platform/pc_keys.h"
#include "text/key_help_texts.h"

// Colour numbers of the console.
enum Colour {
    kBlack = 0,
    kBrown = 6,
    kLightGrey = 7,
    kCyan = 3,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};

// Key-help codes: a KeyHelpLine, with kNoPrevious added for the first item (changes only the TAB
// line); kKeyHelpBack restores the line shown before.
inline constexpr int kKeyHelpBack = -1;
inline constexpr int kNoPrevious = 0x100;
inline constexpr int kKeyHelpStackSize = 5;

// The keys that hold the screen and let it go again (their characters are also the scan codes
// of F2 and F4).
inline constexpr int kKeyHold = '<';
inline constexpr int kKeyRelease = '>';

// The key-help lines of the pages of a paged view, first to last.
struct PageKeyHelp {
    KeyHelpLine only_page, first_page, middle_page, last_page;
};
// The line of page `page` (1-based) of `page_count`.
KeyHelpLine page_key_help(const PageKeyHelp& lines, int page, int page_count);

// Sets the text colours; a negative argument leaves that colour as it is. With monochrome set,
// odd colours become light grey and even ones black.
void set_colors(int foreground, int background);
void beep();
void hold_screen();
void walk_cursor(int top_row, int column, int rows);
void print_centered(int width, const char* text);
void show_key_help(int code);
void wait_for_enter();
// Line `index` of the request for a terminal of 80 x 25 (for con_set_size_request): the chosen
// language's, or both before the language is chosen; nullptr past the last.
const char* size_request_line(int index);

// The key-help stack, for tests: the codes from the oldest to the newest.
int key_help_depth();
int key_help_entry(int index);
