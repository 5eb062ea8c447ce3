#!/bin/bash
# The practice history on the real program, over two program runs: a claim answered wrong in
# J (every statement once) is in the history file, the next run's progress page counts it, and
# its weak-claims run starts with it.
source "$(dirname "$0")/lib.sh" "$1"

BANK=T1.TXT
start_of() { re_quote "$(printf '%s' "$1" | LC_ALL=C.UTF-8 cut -c1-"${2:-25}")"; }
title=$(data_group_title $BANK 01)
stem=$(data_stem $BANK 01001)
text_a=$(data_claim $BANK 01001A)
wrong_a=$([ "$(data_kind $BANK 01001A)" = + ] && echo - || echo +)
claims_01=$(data_claims $BANK | grep -c '^01')
HISTORY=$XDG_DATA_HOME/ratko/history.txt

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"

# First run: A answered wrong, the feedback, then Esc and X.
shell_cmd "$RATKO su"
module_to_menu 1
keys j
wait_for "$(re_quote "$title"), sivu 1" || fail "J: no first page"
keys -- "$wrong_a"
wait_for 'Enter  Jatka' || fail "no feedback after the wrong answer"
keys Enter
wait_for "$(re_quote "$title"), sivu 1" || fail "no page after the feedback"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "Esc did not return to the menu"
keys x
expect_restored "first run"
grep -q "	01001A	[0-9a-f]*	0	W	" "$HISTORY" || fail "the wrong answer is not in the history: $(cat "$HISTORY" 2>&1)"

# Second run: the progress page counts it, and the weak claims start with it.
shell_cmd "$RATKO su"
module_to_menu 1
keys h
wait_for 'EDISTYMINEN' || fail "no progress page"
expect_row_match 4 "^$(re_quote "$title") +1/$claims_01 +0 +1$"
expect_text 'Arvio: arvotun tentin läpäisee [0-9]+ %:n todennäköisyydellä\.' "forecast"
expect_centered 25 "Enter  Harjoittele heikkoja │ T  Tyhjennä historia │ Esc  Paluu valikkoon"
keys Enter
wait_for "$(re_quote "$title"), sivu 1" || fail "no weak-claims page"
expect_row_match 4 "^$(start_of "$stem")"
expect_text "^│ \? │ $(start_of "$text_a")" "the claim answered wrong"
keys Escape
wait_for 'EDISTYMINEN' || fail "Esc did not return to the progress page"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "Esc did not return to the menu"
keys x
expect_restored "second run"
finish
