#!/bin/bash
# Keys as the PC delivers them, on the real program: Alt with a letter or a digit is an extended
# key (it beeps where it means nothing, and never acts as Esc), a lone Esc stays Esc; under
# TERM=vt100, whose description lacks PgUp, PgDn, F5-F10 and Shift+Tab, the PC keyboard's escape
# sequences still give those keys; TERM=dumb, which cannot place the cursor, is refused like an
# unknown TERM.
source "$(dirname "$0")/lib.sh" "$1"

# Sends the key, then expects at least one more beep.
beeps_at() {
    local before
    before=$(bell_count)
    keys "$1"
    expect_bells $((before + 1)) "$2: $1"
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

# The menu: Alt+J, Alt+X, Alt+1 beep; none starts J, quits or chooses.
for key in M-j M-x M-1 M-J; do beeps_at $key "menu"; done
expect_row 15 "Valinta:"
expect_no_text 'sivu 1' "menu after Alt keys"

# An exam page: Alt+X and Alt+J neither abandon the exam nor touch the answers.
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "no exam source question"
keys a
wait_for 'sivu 1 \*\*\*' || fail "no exam page"
keys + -
wait_row 10 '^│ - │' || fail "answers not shown"
for key in M-x M-j M-0 M-q; do beeps_at $key "exam page"; done
wait_row 1 'sivu 1 \*\*\*' || fail "Alt keys left the exam page"
expect_row_match 7 '^│ \+ │'
expect_row_match 10 '^│ - │'
keys +
wait_row 13 '^│ \+ │' || fail "the page takes no answer after the Alt keys"
# A lone Esc is still Esc: the exam is abandoned.
keys Escape
wait_row 15 '^Valinta:$' || fail "Esc did not abandon the exam"

# Text entry: an Alt key types nothing and does not cancel the name.
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "no exam source question for L"
keys l
wait_for 'viitetiedosto: *$' || fail "no file-name prompt"
type_text ab
keys M-q M-x
type_text c
wait_for 'viitetiedosto: abc *$' || fail "Alt keys changed the typed name: $(screen_text | grep viitetiedosto)"
keys Escape
wait_row 15 '^Valinta:$' || fail "Esc did not end the file-name entry"
keys x
expect_restored "Alt keys"

# TERM=vt100: PgDn, PgUp, End, Home, Shift+Tab and F10 arrive as the PC keyboard sends them.
start_shell TERM=vt100 LANG=C.UTF-8
stty_snapshot before || fail "vt100: no stty"
shell_cmd "$RATKO su"
module_to_menu 1
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "vt100: no exam source question"
keys a
wait_for 'sivu 1 \*\*\*' || fail "vt100: no exam page"
keys +
wait_row 7 '^│ \+ │' || fail "vt100: no answer"
expect_cursor 3 10 "vt100, after an answer"
keys BTab
expect_cursor 3 7 "vt100, Shift+Tab"
keys NPage
wait_for 'sivu 2 \*\*\*' || fail "vt100: PgDn did not go to page 2"
keys PPage
wait_for 'sivu 1 \*\*\*' || fail "vt100: PgUp did not go back to page 1"
keys End
wait_gone 'sivu 1 \*\*\*' || fail "vt100: End stayed on page 1"
keys Home
wait_for 'sivu 1 \*\*\*' || fail "vt100: Home did not go to page 1"
keys F10
wait_for 'Tuloksesi on kohta kohdalta' || fail "vt100: F10 gave no results"
keys Enter
wait_for 'Näytänkö väittämät' || fail "vt100: no review question"
keys e
wait_row 15 '^Valinta:$' || fail "vt100: no menu after the results"
keys x
expect_restored "vt100"

# TERM=dumb: refused with the message for an unusable terminal, exit code 1, nothing drawn.
start_shell TERM=dumb LANG=C.UTF-8
stty_snapshot before || fail "dumb: no stty"
shell_cmd "$RATKO su; echo exit=\$?"
wait_for 'exit=[0-9]+' || fail "dumb: the program did not end"
expect_text '^ratko: cannot use the terminal \(TERM=dumb\)$' "dumb"
expect_text '^exit=1$' "dumb"
expect_no_text 'Moduli|HARJOITTELU' "dumb"
expect_restored "dumb"
# An unknown TERM gets the same message.
shell_cmd "TERM=no-such-terminal $RATKO su; echo exit=\$?"
wait_for 'TERM=no-such-terminal\)$' || fail "unknown TERM: no message"
wait_for '^exit=1$' || fail "unknown TERM: exit code not 1"

finish
