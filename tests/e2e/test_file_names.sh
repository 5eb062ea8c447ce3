#!/bin/bash
# File names with ä, ö, å on the real program: an existing UTF-8 name is found whatever the case
# typed (Ä.REF for ä.ref); a paper written to a name typed with ä and ö gets that name in UTF-8;
# Tab and Ctrl+A typed into a name beep and are not part of it; Backspace takes the cursor back
# over the wrap of a long name.
source "$(dirname "$0")/lib.sh" "$1"

SEAL="$(dirname "$RATKO")/ratko-seal"
printf 'NIMI 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f' > "$WORK/plain.ref"
"$SEAL" "$WORK/plain.ref" "$WORK/ä.ref" || fail "sealing failed"
rm -f "$WORK/plain.ref"

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

# ä.ref, typed in capitals.
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "no exam source question"
keys l
wait_for 'viitetiedosto: *$' || fail "no file-name prompt"
type_line "Ä.REF"
wait_for 'Virallinen tutkinto\? K/E *$' || fail "Ä.REF: ä.ref not found: $(screen_text | grep -E 'kateissa|löydy' | head -1)"
keys e
wait_for 'Luin ja hyväksyin 4 tenttiväitettä!' || fail "ä.ref not read"
keys Escape
wait_row 15 '^Valinta:$' || fail "Esc after reading did not return to the menu"

# A paper series written to "äö.txt".
keys k
wait_for 'Valitsetko\? A/L/V' || fail "no composition question"
keys a
wait_for 'Tutkinnon viite: *$' || fail "no identification prompt"
type_line "NIMET 1"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T' || fail "no printer-or-file question"
keys t
wait_for 'Nimeä koetekstin tiedosto: *$' || fail "no file-name prompt for the paper"
row=$(screen_text | grep -n 'Nimeä koetekstin tiedosto:' | cut -d: -f1)
# 60 characters wrap onto the next row; 60 Backspaces bring the cursor back behind the prompt.
long=$(printf 'x%.0s' $(seq 60))
type_text "$long"
wait_row $((row + 1)) '^x{7}$' || fail "the long name does not wrap after column 80"
keys -N 60 BSpace
expect_cursor 28 "$row" "Backspace over the wrap"
expect_row "$row" "Nimeä koetekstin tiedosto:"
expect_blank_rows $((row + 1)) $((row + 1))
# Tab and Ctrl+A beep and are not typed.
type_text "ä"
before=$(bell_count)
keys Tab
expect_bells $((before + 1)) "Tab in a file name"
keys C-a
expect_bells $((before + 2)) "Ctrl+A in a file name"
type_line "ö.txt"
wait_for 'Kirjoitan koeväittämät tiedostoon äö\.TXT' || fail "paper not announced as äö.TXT"
expect_row "$row" "Nimeä koetekstin tiedosto: äö.txt"
wait_for 'Talletanko väittämien viitteet\?  K/E' || fail "no reference save question"
keys e
wait_for 'kaavaimen\? K/E' || fail "no stencil question"
keys e
wait_for 'myös ruotsiksi\? K/E' || fail "no other-language question"
keys e
wait_for 'Yhteensä' || fail "no reload report"
wait_for 'Enter  Jatka' || fail "reload report without Enter"
keys Enter
wait_row 15 '^Valinta:$' || fail "no menu after the series"
keys x
expect_restored "file names"

[ -f "$WORK/äö.txt" ] || fail "no file äö.txt (files: $(ls "$WORK" | tr '\n' ' '))"
[ -z "$(ls "$WORK" | LC_ALL=C grep -a $'\x84')" ] || fail "a file named in CP437 bytes"
[ "$(tr -cd '\f' < "$WORK/äö.txt" 2>/dev/null | wc -c)" -ge 1 ] || fail "äö.txt is not a paper"

finish
