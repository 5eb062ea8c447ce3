#!/bin/bash
# Faults from outside: SIGTERM and SIGHUP on an exam page restore the terminal and end the
# program by that signal; a statement file that disappears while the program runs is reported at
# the next load and the program goes on; an answers file on a full disk is reported with the
# retry question, leaves nothing cut behind and is written once there is room (skipped where no
# file system can be mounted).
source "$(dirname "$0")/lib.sh" "$1"

SEAL="$(dirname "$RATKO")/ratko-seal"

# From the menu to page 1 of a drawn exam.
to_exam_page() {
    keys t
    wait_for 'Luenko tiedostosta\? A/L' || fail "$1: no exam source question"
    keys a
    wait_for 'sivu 1 \*\*\*' || fail "$1: no exam page"
    wait_for 'F10  Tarkasta' || fail "$1: no exam key help"
}

for signal in TERM HUP; do
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$signal: no stty"
    shell_cmd "$RATKO su; echo exit=\$?"
    module_to_menu 1
    to_exam_page "SIG$signal"
    keys + -
    wait_row 10 '^│ - │' || fail "SIG$signal: answers not shown"
    [ "$(alternate_on)" = 1 ] || fail "SIG$signal: not on the alternate screen"
    pid=$(ratko_pid)
    [ -n "$pid" ] || fail "SIG$signal: no process"
    [ -n "$pid" ] && kill -s "$signal" "$pid"
    # Ended by the signal itself (re-raised after the terminal was restored): 128 + its number.
    wait_for "exit=$((128 + $(kill -l "$signal")))" || fail "SIG$signal: exit status not $((128 + $(kill -l "$signal")))"
    expect_restored "SIG$signal"
done

# A statement file removed while the program runs: its own copy of the program and the banks.
mkdir -p "$WORK/bin" "$WORK/elsewhere"
cp "$RATKO" "$WORK/bin/ratko"
for f in T1.TXT T1S.TXT T2.TXT T2S.TXT TOPAS TGUIDE; do cp "$(dirname "$RATKO")/$f" "$WORK/bin/"; done
start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "missing file: no stty"
shell_cmd "cd $WORK/elsewhere && $WORK/bin/ratko su; echo exit=\$?"
module_to_menu 1
rm -f "$WORK/bin/T2.TXT"
keys m
wait_for "^Tiedosto 'T2\.TXT' on kateissa *$" || fail "missing T2.TXT not reported"
expect_centered 25 "Enter  Jatka"
keys Enter
wait_row 15 '^Valinta:$' || fail "Enter after the report did not return to the menu"
expect_row 8 "   M  Moduuli  T2 --> T1"
# T1 is still there: back to it, and the program works on.
keys m
wait_for 'Yhteensä' || fail "T1 not loaded again"
expect_row_match 9 "^ {10}$(re_quote "$(data_group_title T1.TXT 01)") +[0-9]+$"
keys Enter
wait_row 15 '^Valinta:$' || fail "no menu after T1"
expect_row 8 "   M  Moduuli  T1 --> T2"
keys x
wait_for 'exit=0' || fail "missing file: exit status not 0"
expect_restored "missing file"

# The answers file of an official exam on a full disk.
FULL="$WORK/full"
mkdir -p "$FULL"
if ! mount -t tmpfs -o size=16k tmpfs "$FULL" 2>/dev/null; then
    skip "the full-disk case (no tmpfs can be mounted here)"
fi
trap 'tm kill-server 2>/dev/null; umount "$FULL" 2>/dev/null || umount -l "$FULL"; cleanup' EXIT
dd if=/dev/zero of="$FULL/fill" bs=1k count=64 2>/dev/null
printf x > "$FULL/probe" 2>/dev/null && [ -s "$FULL/probe" ] && fail "the small file system is not full"
rm -f "$FULL/probe"
printf 'FULL 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n\r\f' > "$WORK/plain.ref"
"$SEAL" "$WORK/plain.ref" "$WORK/virall.ref" || fail "sealing failed"

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "full disk: no stty"
shell_cmd "cd $FULL && $RATKO su; echo exit=\$?"
module_to_menu 1
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "full disk: no exam source question"
keys l
wait_for 'viitetiedosto: *$' || fail "full disk: no file-name prompt"
type_line "$WORK/virall.ref"
wait_for 'Virallinen tutkinto\? K/E *$' || fail "full disk: no official question"
keys k
wait_for 'Luin ja hyväksyin 4 tenttiväitettä!' || fail "full disk: reference file not read"
keys Enter
for field in "Tutkintopaikkakunta:Espoo" "Valvoja:Valvoja V" "Tutkittavan nimi:Nimi N"; do
    wait_for "${field%%:*}: *\$" || fail "full disk: no prompt ${field%%:*}"
    type_line "${field#*:}"
    wait_for "${field%%:*}: ${field#*:} *\$" || fail "full disk: ${field%%:*} not echoed"
    keys k
done
wait_for 'sivu 1 \*\*\*' || fail "full disk: no exam page"
keys + + + +
wait_row 16 '^│ \+ │' || fail "full disk: answers not shown"
today=$(date +%y%m%d)
keys F10
wait_for "^kirjoittaminen ei onnistu tiedostoon E$today\.000 *\$" || fail "full disk: no write-failure message"
wait_for '^Tarkista, onko levyke kirjoitussuojattu' || fail "full disk: no retry question"
expect_no_text 'Tentin vastaukset ovat nyt' "full disk"
# Nothing cut is left: no answers file and no temporary file, only what filled the disk.
[ "$(ls -A "$FULL")" = fill ] || fail "full disk: left behind: $(ls -A "$FULL" | tr '\n' ' ')"
# Retrying on the full disk fails again; with room made it succeeds.
keys e
wait_row 3 "^kirjoittaminen ei onnistu tiedostoon E$today\.000$" || fail "full disk: retry did not fail again"
rm -f "$FULL/fill"
keys k
wait_for "Tentin vastaukset ovat nyt tiedostossa E$today\.000" || fail "full disk: not written after making room"
if [ -f "$FULL/E$today.000" ]; then
    iconv -f CP437 -t UTF-8 "$FULL/E$today.000" | tr -d '\r' | grep -q '^      Tutkittavan nimi: Nimi N$' ||
        fail "full disk: the answers file lacks the particulars"
    tail -c 1 "$FULL/E$today.000" | od -An -c | grep -q '\\f' || fail "full disk: the answers file is not complete"
else
    fail "full disk: no answers file"
fi
keys Enter
wait_row 15 '^Valinta:$' || fail "full disk: no menu"
keys x
wait_for 'exit=0' || fail "full disk: exit status not 0"
expect_restored "full disk"
shell_cmd "cd $WORK"

finish
