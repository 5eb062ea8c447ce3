#!/bin/bash
# A terminal made smaller than 80 x 25 shows only the request for 80 x 25 (one size short in
# either direction is enough), in the chosen language or in both before one is chosen; back at
# 80 x 25, or larger, the screen is painted again exactly as it was, colours included: on the
# main menu and on a statement page.
source "$(dirname "$0")/lib.sh" "$1"

resize() { tm resize-window -x "$1" -y "$2"; }

FINNISH_REQUEST="ratko tarvitsee 80 x 25 merkkiä (nyt %d x %d)"
SWEDISH_REQUEST="ratko behöver 80 x 25 tecken (nu %d x %d)"
# The request for the size W x H as a row of the pane shows it: cut at its right edge.
request_line() {
    local LC_ALL=C.UTF-8 line
    # shellcheck disable=SC2059
    line=$(printf "$1" "$2" "$3")
    printf '%s' "${line:0:$2}" | sed 's/ *$//'
}

# Polls (5 s at most) until the pane shows exactly the screen text given.
screen_is() { [ "$(screen_text)" = "$1" ]; }
wait_screen() { poll 100 screen_is "$1"; }

# Each too-small size, then 80 x 25 again; the screen before and after must be the same.
check_resizes() {
    local label=$1 text colours size w h
    text=$(screen_text)
    colours=$(screen_colours)
    for size in 60x20 79x25 80x24 50x5; do
        w=${size%x*}; h=${size#*x}
        resize "$w" "$h"
        wait_row 1 "80 x 25" || fail "$label, $size: no request for 80 x 25"
        expect_row 1 "$(request_line "$FINNISH_REQUEST" "$w" "$h")"
        [ "$(screen_text | sed -n '2,$p' | tr -d ' \n')" = "" ] || fail "$label, $size: more than the one line"
        resize 80 25
        wait_gone "ratko tarvitsee" || fail "$label, $size: the request stays at 80 x 25"
        wait_screen "$text" || fail "$label, $size: screen not as before: $(diff <(echo "$text") <(screen_text) | head -6 | tr '\n' ' ')"
        [ "$(screen_colours)" = "$colours" ] || fail "$label, $size: colours not as before"
    done
    # Larger than needed: the same screen at the top left, the rest blank.
    resize 100 30
    local i shown=""
    for i in $(seq 1 100); do
        shown=$(screen_text | sed -n 1,25p | cut -c1-80 | sed 's/ *$//')
        [ "$shown" = "$(printf '%s\n' "$text" | sed 's/ *$//')" ] && break
        sleep 0.05
    done
    [ "$shown" = "$(printf '%s\n' "$text" | sed 's/ *$//')" ] || fail "$label, 100x30: not the same screen at the top left"
    [ "$(screen_text | sed -n '26,$p' | tr -d ' \n')$(screen_text | cut -c81- | tr -d ' \n')" = "" ] ||
        fail "$label, 100x30: the extra area is not blank"
    resize 80 25
    wait_screen "$text" || fail "$label: not as before after 100x30"
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1
expect_row 3 "PÄÄVALIKKO"
check_resizes "menu"
# The menu still works after the resizes.
keys j
wait_for 'sivu 1 \*\*\*' || fail "J after the resizes: no page"
keys +
wait_row 7 '^│ \+ │' || fail "answer not recorded"
check_resizes "statement page"
expect_cursor 3 10 "statement page after the resizes"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "Esc: no menu"

# Made small at the menu, the program still ends cleanly with the terminal restored.
resize 60 20
wait_row 1 "80 x 25" || fail "no request for 80 x 25 before X"
resize 80 25
wait_for 'PÄÄVALIKKO' || fail "menu not back"
keys x
expect_restored "resize"

# Before the language is chosen the request is in both languages; after choosing Swedish, in
# Swedish only.
shell_cmd "clear; $RATKO"
wait_for 'Valitse kieli' || fail "no language question"
text=$(screen_text)
resize 60 20
wait_row 1 "80 x 25" || fail "language question: no request for 80 x 25"
expect_row 1 "$(request_line "$FINNISH_REQUEST" 60 20)"
expect_row 2 "$(request_line "$SWEDISH_REQUEST" 60 20)"
[ "$(screen_text | sed -n '3,$p' | tr -d ' \n')" = "" ] || fail "language question: more than the two lines"
resize 80 25
wait_screen "$text" || fail "language question: not as before"
keys 2
wait_for 'Modul T1 eller T2' || fail "no Swedish module question"
resize 79 25
wait_row 1 "80 x 25" || fail "Swedish: no request for 80 x 25"
expect_row 1 "$(request_line "$SWEDISH_REQUEST" 79 25)"
expect_blank_rows 2 25
resize 80 25
wait_for 'Modul T1 eller T2' || fail "Swedish: module question not back"
keys 1
wait_for 'Sammanlagt' || fail "Swedish: no load report"
keys Enter
wait_for 'HUVUDMENY' || fail "Swedish: no menu"
keys x
expect_restored "resize, language question"

finish
