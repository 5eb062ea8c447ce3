#!/bin/bash
# Keys held with Alt and the keypad in application mode, on the real program under every terminal
# type: each Alt key that a PC keyboard has (letters, digits, Backspace, Tab, the cursor and
# editing keys, the function keys, the keypad) beeps on an exam page and is ignored by a text
# entry, as every extended key is, and none acts as Esc; Alt+Enter is the page's "next", as on
# the PC; the keypad's + - * / (ESC O k, m, j, o) are those keys. Under TERM=linux, Esc and Tab
# is Shift+Tab, which the Linux console sends so (its kcbt), and Alt+Tab there moves back.
source "$(dirname "$0")/lib.sh" "$1"

ALT_KEYS="M-BSpace M-a M-Z M-5 M-0 M-Up M-Down M-Left M-Right M-Home M-End M-PPage M-NPage
          M-IC M-DC M-F1 M-F4 M-F5 M-F10 M-F12 M-KP+ M-KP8"

# Sends the key, then expects at least one more beep.
beeps_at() {
    local before
    before=$(bell_count)
    keys "$1"
    expect_bells $((before + 1)) "$2: $1"
}

for term in xterm xterm-256color tmux-256color screen linux vt100; do
    start_shell TERM=$term LANG=C.UTF-8
    shell_cmd "$RATKO su"
    module_to_menu 1 || continue
    keys t
    wait_for 'Luenko tiedostosta\? A/L' || fail "$term: no exam source question"
    keys a
    wait_for 'sivu 1 \*\*\*' || fail "$term: no exam page"
    keys KP+ KP-
    wait_row 10 '^│ - │' || fail "$term: the keypad's + and - gave no answers"
    expect_row_match 7 '^│ \+ │'
    for key in $ALT_KEYS; do beeps_at "$key" "$term, exam page"; done
    if [ $term = linux ]; then
        keys M-Tab
        expect_cursor 3 10 "$term, Alt+Tab as Shift+Tab"
        keys Tab
    else
        beeps_at M-Tab "$term, exam page"
    fi
    wait_row 1 'sivu 1 \*\*\*' || fail "$term: the Alt keys left the exam page"
    expect_row_match 7 '^│ \+ │'
    expect_row_match 10 '^│ - │'
    expect_cursor 3 13 "$term, after the Alt keys"
    keys M-Enter
    expect_cursor 3 16 "$term, Alt+Enter"

    # The paper series' identification: the keypad types, Alt keys neither type nor cancel.
    keys Escape
    wait_row 15 '^Valinta:$' || fail "$term: Esc did not abandon the exam"
    keys k
    wait_for 'Valitsetko\? A/L/V' || fail "$term: no composition question"
    keys a
    wait_for '^Tutkinnon viite: *$' || fail "$term: no identification prompt"
    keys KP* KP/ KP+ KP- KP7 M-BSpace M-Left M-F2 M-q M-Tab
    type_text x
    wait_for '^Tutkinnon viite: \*/\+-7x *$' || fail "$term: the keypad or the Alt keys changed the typed text"
done

finish
