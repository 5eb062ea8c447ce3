#!/bin/bash
# Esc in the middle of every dialogue leads back to the main menu: the exam source question, a
# statement page, the reference-file name, the official question, the count of claims read, the
# particulars, the composition question and the identification of the paper series, the
# printer-or-file question (which skips only that document) and the guidance viewer. Nothing is
# written, and the terminal is restored after X.
source "$(dirname "$0")/lib.sh" "$1"

SEAL="$(dirname "$RATKO")/ratko-seal"
# A sealed file: read without the not-official pause, also when the exam is not declared official.
printf 'ESC 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f' > "$WORK/plain.ref"
"$SEAL" "$WORK/plain.ref" "$WORK/koe.ref" || fail "sealing failed"
rm -f "$WORK/plain.ref"

# The menu, freshly drawn: its prompt without a choice and nothing below it.
back_at_menu() {
    wait_row 15 '^Valinta:$' || { fail "$1: not back at the menu"; return; }
    expect_row 3 "PÄÄVALIKKO"
    expect_row 13 "   X  Lopeta"
    expect_blank_rows 16 25
}

# T, L and the file name, up to the official question.
to_official_question() {
    keys t
    wait_for 'Luenko tiedostosta\? A/L' || fail "$1: no exam source question"
    keys l
    wait_for 'viitetiedosto: *$' || fail "$1: no file-name prompt"
    type_line koe.ref
    wait_for 'Virallinen tutkinto\? K/E *$' || fail "$1: no official question"
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

keys t
wait_for 'Arvonko väittämät vai Luenko tiedostosta\? A/L *$' || fail "no exam source question"
keys Escape
back_at_menu "exam source question"

keys j
wait_for 'sivu 1 \*\*\*' || fail "J: no page"
keys Enter Enter
keys Escape
back_at_menu "statement page"

keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "no exam source question"
keys l
wait_for 'Nimeä koeväittämien viitetiedosto: *$' || fail "no file-name prompt"
type_text "koe"
keys Escape
back_at_menu "file-name prompt"

to_official_question "official question"
keys Escape
back_at_menu "official question"

to_official_question "count of claims"
keys e
wait_for 'Luin ja hyväksyin 4 tenttiväitettä!' || fail "no count of claims"
keys Escape
back_at_menu "count of claims"

to_official_question "particulars"
keys e
wait_for 'Luin ja hyväksyin 4 tenttiväitettä!' || fail "no count of claims"
keys Enter
wait_for 'Tutkintopaikkakunta: *$' || fail "no place prompt"
type_text "Espoo"
keys Escape
back_at_menu "particulars"

keys k
wait_for 'Valitsetko\? A/L/V *$' || fail "no composition question"
keys Escape
back_at_menu "composition question"

# Esc at the identification asks the composition question again.
keys k
wait_for 'Valitsetko\? A/L/V *$' || fail "no composition question"
keys a
wait_for 'Tutkinnon viite: *$' || fail "no identification prompt"
type_text "ID"
keys Escape
wait_for 'Tutkinnon viite: IDESC' || fail "Esc not echoed after the text typed"
wait_row 19 'Valitsetko\? A/L/V$' || fail "the composition question is not asked again"
keys Escape
back_at_menu "identification"

# Esc at the printer-or-file question skips that document; Esc at its file name asks again.
keys k
wait_for 'Valitsetko\? A/L/V *$' || fail "no composition question"
keys a
wait_for 'Tutkinnon viite: *$' || fail "no identification prompt"
type_line "ID 2"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || fail "no printer-or-file question"
keys t
wait_for 'Nimeä koetekstin tiedosto: *$' || fail "no file-name prompt for the paper"
keys Escape
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || fail "Esc at the file name did not ask again"
keys Escape
wait_for 'Talletanko väittämien viitteet\?  K/E *$' || fail "skipping the paper did not go on to the references"
expect_no_text 'Kirjoitan' "paper skipped"
keys Escape
wait_for 'kaavaimen\? K/E *$' || fail "no stencil question"
keys k
wait_for 'kaavaimen\? K/E  K' || fail "stencil answer not echoed"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || fail "no printer-or-file question for the stencil"
keys Escape
wait_for 'myös ruotsiksi\? K/E *$' || fail "skipping the stencil did not go on to the other language"
expect_no_text 'Kirjoitan' "stencil skipped"
keys Escape
wait_for 'Yhteensä' || fail "no reload report"
wait_for 'Enter  Jatka' || fail "reload report without Enter"
keys Enter
back_at_menu "printer-or-file question"
[ "$(ls "$WORK" | grep -v '^stty\.' | tr '\n' ' ')" = "koe.ref " ] || fail "files written: $(ls "$WORK" | tr '\n' ' ')"

keys o
wait_for 'Esc  Paluu valikkoon' || fail "no guidance"
keys NPage
wait_for 'PgUp  Edellinen sivu' || fail "guidance: no second page"
keys Escape
back_at_menu "guidance"

keys x
expect_restored "escape"

finish
