#!/bin/bash
# Ends that come while the answers file of an official exam is saved, on the real program: a
# signal that can be caught (TERM, HUP, INT, QUIT) waits until the file is complete under its
# name, then ends ratko with the terminal restored, and standard error says where the answers
# are; a ratko killed outright (KILL) leaves its hidden temporary file, which goes with the next
# save in the directory. strace keeps each save open for a while (its fsync is delayed), so that
# the signal comes in the middle of it; skipped where strace cannot do that here.
source "$(dirname "$0")/lib.sh" "$1"

command -v strace >/dev/null 2>&1 && strace -qq -e trace=fsync -e inject=fsync:delay_enter=1 -o /dev/null true ||
    skip "strace cannot delay a system call here"

SEAL="$(dirname "$RATKO")/ratko-seal"
printf 'VIRALLINEN 1\r\nT1.TXT ratko-n\x84ytepankki\r\n01001\r\n01001A\r\n01001B\r\n01001C\r\n01001D\r\n' > "$WORK/koe.ref"
mkdir -p "$WORK/run"
"$SEAL" "$WORK/koe.ref" "$WORK/run/virall.ref" || fail "sealing the reference file failed"
SLOW="strace -f -qq -e trace=fsync -e inject=fsync:delay_enter=1s -o /dev/null"

# An official exam from the reference file up to F10, which saves the answers file.
exam_to_the_save() {
    module_to_menu 1
    keys t
    wait_for 'Arvonko väittämät vai Luenko tiedostosta\? A/L' || fail "$1: no exam source question"
    keys l
    wait_for 'Nimeä koeväittämien viitetiedosto: ' || fail "$1: no file-name prompt"
    type_line virall.ref
    wait_for 'Virallinen tutkinto\? K/E' || fail "$1: no official question"
    keys k
    wait_for 'Luin ja hyväksyin 4 tenttiväitettä!' || fail "$1: the file was not read"
    keys Enter
    for particular in 'Tutkintopaikkakunta:Espoo' 'Valvoja:Valvoja V' 'Tutkittavan nimi:Nimi N'; do
        wait_for "${particular%%:*}: *\$" || fail "$1: no prompt ${particular%%:*}"
        type_line "${particular#*:}"
        wait_for 'ok\? K/E' || fail "$1: no ok question"
        keys k
    done
    wait_for 'F10  Tarkasta' || fail "$1: no exam page"
    keys + + - +
    keys F10
}

temporaries() { ls -A "$WORK/run" | grep '^\.ratko-'; }
# The ratko that strace started in this test's pane (other tests run ratko at the same time).
traced_ratko() { pgrep -P "$(pgrep -P "$(tm display -p '#{pane_pid}')" strace | head -1)" | head -1; }
has_temporary() { temporaries > /dev/null; }

for signal in TERM HUP INT QUIT; do
    rm -f "$WORK/run/"E* "$WORK/stderr"
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "SIG$signal: no stty"
    shell_cmd "cd $WORK/run && ulimit -c 0 && $SLOW $RATKO su 2> $WORK/stderr; echo exit=\$?"
    exam_to_the_save "SIG$signal"
    poll 200 has_temporary || fail "SIG$signal: no save seen"
    kill -s "$signal" "$(traced_ratko)"
    # The save goes on (its syncs slowed down) before the signal ends the program.
    poll 600 shows '^\$' || fail "SIG$signal: the program did not end"
    expect_restored "SIG$signal"
    file=$(ls "$WORK/run" | grep '^E[0-9]*\.000$')
    [ -n "$file" ] || fail "SIG$signal: no answers file"
    [ -z "$(temporaries)" ] || fail "SIG$signal: a temporary file is left: $(temporaries)"
    if [ -n "$file" ]; then
        grep -aq 'Tutkittavan nimi: Nimi N' "$WORK/run/$file" || fail "SIG$signal: the answers file lacks the particulars"
        [ "$(tail -c 3 "$WORK/run/$file" | od -An -c | tr -d ' ')" = '\r\n\f' ] || fail "SIG$signal: the answers file is cut"
        grep -q "ratko: ended while saving; the file $file is complete" "$WORK/stderr" ||
            fail "SIG$signal: standard error does not say where the answers are: $(cat "$WORK/stderr")"
    fi
done

# Killed outright: the temporary stays, hidden, until the next save in the directory.
rm -f "$WORK/run/"E*
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "cd $WORK/run && $SLOW $RATKO su; echo exit=\$?"
exam_to_the_save "SIGKILL"
poll 200 has_temporary || fail "SIGKILL: no save seen"
killed=$(traced_ratko)
kill -s KILL "$killed"
ended() { ! kill -0 "$killed" 2>/dev/null; }
poll 600 ended || fail "SIGKILL: the program did not end"
left=$(temporaries)
[ -n "$left" ] || fail "SIGKILL: no temporary file left to remove"
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "cd $WORK/run && $RATKO su; echo exit=\$?"
exam_to_the_save "after SIGKILL"
wait_for 'Tentin vastaukset ovat nyt tiedostossa E[0-9]*\.000' || fail "after SIGKILL: no answers file written"
[ -z "$(temporaries)" ] || fail "after SIGKILL: the temporary of the killed ratko is still there: $(temporaries)"

finish
