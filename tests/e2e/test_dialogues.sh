#!/bin/bash
# Dialogues on the real terminal that reach the bottom of the screen: a paper series whose
# announcement comes down to row 25 (two refused file names) asks its next questions on clean
# lines with their examiner hints visible, the window scrolling instead of writing over a line.
source "$(dirname "$0")/lib.sh" "$1"

for environment in "TERM=tmux-256color LANG=C.UTF-8" "TERM=screen LANG=C.UTF-8" "-u LANG TERM=tmux-256color"; do
    term="[$environment]"
    start_shell $environment
    stty_snapshot before || fail "$term: no stty"
    shell_cmd "$RATKO su"
    module_to_menu 1 || continue

    keys k
    wait_for 'Valitsetko\? A/L/V' || fail "$term: no composition question"
    keys a
    wait_for 'Tutkinnon viite: *$' || fail "$term: no identification prompt"
    type_line "ID 7"
    wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T' || fail "$term: no printer-or-file question"
    keys t
    for name in a.exe b.exe; do
        wait_for 'Nimeä koetekstin tiedosto: *$' || fail "$term: no file-name prompt"
        type_line "$name"
        wait_for "$(re_quote "$name")" || fail "$term: $name not echoed"
    done
    wait_row 24 '^Nimeä koetekstin tiedosto: *$' || fail "$term: the third name is not asked on row 24"
    type_line koe.txt
    # The announcement stood on row 24 of the whole screen with the cursor on row 25: the key-help
    # line takes row 25, the window scrolls twice and the question's hint comes below it.
    wait_row 23 '^Talletanko väittämien viitteet\?  K/E$' || fail "$term: the reference question is not alone on row 23"
    expect_row 22 "Kirjoitan koeväittämät tiedostoon KOE.TXT"
    expect_row 24 "Pätevyystutkija: Valitse E, jos et ole saanut poikkeusohjetta Vantro:lta."
    expect_cursor 39 23 "$term: reference question"
    keys e
    # The stencil question on the last row: the window scrolls again for its hint.
    wait_row 23 '^Haluatko oikeiden vastausten kaavaimen\? K/E$' || fail "$term: the stencil question is not on row 23"
    expect_row 22 "Talletanko väittämien viitteet?  K/E  E"
    expect_row 24 "Pätevyystutkija: Valitse aina K"
    keys e
    wait_row 22 '^Haluatko väittämät myös ruotsiksi\? K/E$' || fail "$term: the other-language question is not on row 22"
    expect_row 23 "Pätevyystutkija: Valitse K vain, jos tarvitset myös ruotsinkielisen"
    expect_row 24 "koepaperisarjan."
    keys e
    wait_for 'Enter  Jatka' || fail "$term: no reload report"
    keys Enter
    wait_for 'PÄÄVALIKKO' || fail "$term: no menu after the series"
    [ -f "$WORK/koe.txt" ] || fail "$term: the paper was not written"
    rm -f "$WORK/koe.txt"
    keys x
    expect_restored "$term"
done

finish
