// The statement page: one screen page of the exam set drawn and answered from the keyboard, the
// feedback page with the correct answer and explanation, and the reference-number popup.
#pragma once

#include <cstddef>

#include "bank/bank_loader.h"
#include "platform/pc_keys.h"
#include "run/page_header.h"
#include "text/key_help_texts.h"

// Codes with which a page ends: the keys' own codes, and two of the page's.
inline constexpr int kPageEsc = kKeyEsc;
inline constexpr int kPageF10 = pc_scan::kF10;
inline constexpr int kPageHome = pc_scan::kHome;
inline constexpr int kPageUp = pc_scan::kPgUp;
inline constexpr int kPageEnd = pc_scan::kEnd;
inline constexpr int kPageDown = pc_scan::kPgDn;
inline constexpr int kPageUpToLast = kPageUp + 0x80;  // previous page, cursor on its last entry
inline constexpr int kPageRedraw = '!';                // the page is drawn again

extern int saved_answer_row;
// The first verdict of practice on each statement of the run, by statement index: 'R' right,
// 'W' wrong, 0 none yet (a wrong answer's box opens again, so the answers alone do not tell).
extern char practice_verdicts[kMaxStatements];
void judge_practice_answer(const Statement& s, bool right);

// start_mode 0: cursor on the page's first answerable entry, 2 on its last, 1 on the entry
// drawn at saved_answer_row.
int run_page(int page, int start_mode, KeyHelpLine help);
int answer_page(int page, int start_mode, KeyHelpLine help);
// Draws the entry from the row; its text stops at last_row (0: the main area's last row).
// Returns the row after it.
int draw_item(int row, Statement& s, bool show_correct, int last_row = 0);
// Prints the text's display lines from the row down to last_row at most (0: the main area's last
// row), nothing when the row is past it. Returns the row after the last line printed.
int print_item_text(bool indented, int row, const char* text, int colour, int last_row = 0);
void draw_answer_box(int row, char mark, int colour);
void show_reference_number(const Statement& s);
// Shows the claim with its correct answer and explanation; given is the wrong answer that
// brought it (0 when it was asked for). Returns 13 for Enter, 27 for Esc, Space or Ctrl+C.
int show_feedback(KeyHelpLine help, const Statement& s, char given = 0);
