#!/bin/bash
# Refused statement files in the real program: numbering errors end with exit code 1 after the
# report (the error list kept in a redirected standard output), an unofficial file with exit
# code 3; the terminal is restored after both. A bank whose over-long lines lost texts is taken
# with a message that offers no key: the load's Esc line is gone from row 25.
source "$(dirname "$0")/lib.sh" "$1"

SEAL="$(dirname "$RATKO")/ratko-seal"
mkdir -p "$WORK/bin"
cp "$RATKO" "$WORK/bin/ratko"
printf 'T\n01001 %% s\n01001A+ a\n01002B- b\n01001C+ c\n01001D- d\n' > "$WORK/numbering.txt"
"$SEAL" --from-utf8 "$WORK/numbering.txt" "$WORK/bin/T1.TXT" || fail "sealing failed"

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$WORK/bin/ratko su > $WORK/errors.txt; echo exit=\$?"
wait_for 'Moduli T1 vai T2' || fail "no module question"
keys 1
wait_for 'Tiedostossa virheitä' || fail "no error heading on the report"
wait_for 'Yhteensä' || fail "report not completed"
keys Enter
wait_for 'exit=1' || fail "numbering errors: exit code not 1"
expect_restored "numbering errors"
grep -q "01002 'j" "$WORK/errors.txt" || fail "error list not in the redirected output: $(cat -v "$WORK/errors.txt")"

rm -f "$WORK/bin/T1.TXT"
printf 'T\r\n01001 %% s\r\n' > "$WORK/bin/T1.TXT"
start_shell TERM=screen LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$WORK/bin/ratko su; echo exit=\$?"
wait_for 'Moduli T1 vai T2' || fail "no module question"
keys 1
wait_for 'exit=3' || fail "unofficial file: exit code not 3"
wait_for "Tiedosto 'T1.TXT' ei ole virallinen" || fail "the reason is not left on the terminal"
expect_restored "unofficial file"

rm -f "$WORK/bin/T1.TXT"
cp "$(dirname "$RATKO")/T1.TXT" "$WORK/bin/T1.TXT"
printf 'Pitkä"1\n01000 * Ryhmä\n01001 %% Kanta\n01001A+' > "$WORK/long.txt"
for word in $(seq 1 80); do printf ' sana%d' "$word" >> "$WORK/long.txt"; done
printf '\n01001B- b\n01001C+ c\n01001D- d\n' >> "$WORK/long.txt"
"$SEAL" --from-utf8 "$WORK/long.txt" "$WORK/bin/T2.TXT" || fail "sealing the long bank failed"
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "$WORK/bin/ratko su"
module_to_menu 1
keys m
wait_for 'maxlen=' || fail "no long-line report"
keys Enter
wait_for 'Enter  Jatka' || fail "long bank: report without Enter"
keys Enter
wait_for 'Tietoja hukattu liian pitkien tekstirivien vuoksi' || fail "no lost-texts message"
expect_row 25 ""

finish
