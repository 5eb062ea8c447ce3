#!/bin/bash
# The print spooler and destinations that cannot be opened, on the real program: a spooler that
# never ends is stopped with Esc (the failure message and the retry question follow, the spooler
# is gone); a spooler still running when ratko is ended by a signal ends with it, and starts with
# the signals as a program expects them; the spooler gets no descriptor of the program (the
# terminal above all); a file on a read-only mount is refused with the reason (skipped where no
# file system can be mounted).
source "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$WORK/bin" "$WORK/run"

# From the menu to the printer-or-file question of a drawn paper.
to_printer_question() {
    keys k
    wait_for 'A/L/V' || fail "$1: no composition question"
    keys a
    wait_for 'Tutkinnon viite: *$' || fail "$1: no identification prompt"
    type_line "ID 1"
    wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T' || fail "$1: no printer-or-file question"
}

# From the reference save question to the end of the program.
decline_to_the_end() {
    wait_for 'Talletanko väittämien viitteet\?  K/E' || fail "$1: no reference save question"
    keys e
    wait_for 'kaavaimen\? K/E' || fail "$1: no stencil question"
    keys e
    wait_for 'myös ruotsiksi\? K/E' || fail "$1: no other-language question"
    keys e
    wait_for 'Enter  Jatka' || fail "$1: no reload report"
    keys Enter
    wait_row 15 '^Valinta:$' || fail "$1: no menu"
    keys x
    wait_for 'exit=0' || fail "$1: exit status not 0"
    expect_restored "$1"
}

# A spooler that takes the document and never ends.
printf '#!/bin/sh\necho $$ > %s/lp.pid\nexec sleep 600\n' "$WORK" > "$WORK/bin/lp"
chmod +x "$WORK/bin/lp"
start_shell TERM=tmux-256color LANG=C.UTF-8 PATH="$WORK/bin:$PATH"
stty_snapshot before || fail "hanging spooler: no stty"
shell_cmd "cd $WORK/run && $RATKO su; echo exit=\$?"
module_to_menu 1
to_printer_question "hanging spooler"
keys k
wait_for 'Kirjoitan koeväittämät paperille' || fail "hanging spooler: paper not announced"
poll 100 test -s "$WORK/lp.pid" || fail "hanging spooler: the spooler did not start"
keys Escape
wait_for '^kirjoittaminen ei onnistu tiedostoon prn *$' || fail "hanging spooler: Esc did not stop the wait"
wait_for '^Tarkista, onko levyke kirjoitussuojattu' || fail "hanging spooler: no retry question"
spooler=$(cat "$WORK/lp.pid" 2>/dev/null)
if [ -n "$spooler" ] && kill -0 "$spooler" 2>/dev/null; then
    fail "hanging spooler: the spooler $spooler still runs"
    kill "$spooler"
fi
keys Escape
decline_to_the_end "hanging spooler"

# A spooler that hangs while ratko is ended by a signal: the spooler ends with it. It starts with
# no signal ignored or blocked (the bits of /proc/PID/status). The script reads its own status with
# the shell's builtins before it starts anything: a shell blocks signals around each fork, so a
# grep of the shell's status from a child can find the shell's own mask of that moment.
printf '#!/bin/sh\necho $$ > %s/lp.pid\nwhile read -r field bits; do case $field in SigIgn:|SigBlk:) echo "$field $bits";; esac; done < /proc/$$/status > %s/lp.part\nmv %s/lp.part %s/lp.signals\nexec sleep 600\n' \
    "$WORK" "$WORK" "$WORK" "$WORK" > "$WORK/bin/lp"
for signal in TERM HUP; do
    rm -f "$WORK/lp.pid" "$WORK/lp.signals"
    start_shell TERM=tmux-256color LANG=C.UTF-8 PATH="$WORK/bin:$PATH"
    stty_snapshot before || fail "SIG$signal while printing: no stty"
    shell_cmd "cd $WORK/run && $RATKO su; echo exit=\$?"
    module_to_menu 1
    to_printer_question "SIG$signal while printing"
    keys k
    poll 100 test -s "$WORK/lp.signals" || fail "SIG$signal while printing: the spooler did not start"
    spooler=$(cat "$WORK/lp.pid")
    kill -s "$signal" "$(ratko_pid)"
    expect_restored "SIG$signal while printing"
    spooler_gone() { ! kill -0 "$spooler" 2>/dev/null; }
    if ! poll 100 spooler_gone; then
        fail "SIG$signal while printing: the spooler $spooler outlived ratko"
        kill "$spooler"
    fi
    # Signals 1 to 31 (the C library keeps its own above them ignored in every child it starts).
    while read -r field bits; do [ $((0x$bits & 0x7fffffff)) = 0 ] || echo "$field"; done < "$WORK/lp.signals" | grep -q . &&
        fail "SIG$signal while printing: the spooler started with signals ignored or blocked: $(tr '\n' ' ' < "$WORK/lp.signals")"
done

# A spooler that lists its descriptors: 0 to 2 and the shell's own script, nothing of ratko's.
printf '#!/bin/sh\nls -l /proc/$$/fd > %s/fds\ncat > /dev/null\n' "$WORK" > "$WORK/bin/lp"
start_shell TERM=tmux-256color LANG=C.UTF-8 PATH="$WORK/bin:$PATH"
stty_snapshot before || fail "descriptors: no stty"
shell_cmd "cd $WORK/run && $RATKO su; echo exit=\$?"
module_to_menu 1
to_printer_question "descriptors"
keys k
wait_for 'Kirjoitan koeväittämät paperille' || fail "descriptors: paper not announced"
decline_to_the_end "descriptors"
if [ -s "$WORK/fds" ]; then
    leaked=$(grep -- '->' "$WORK/fds" | grep -Ev ' [012] -> | -> (/dev/null|pipe:.*)$' | grep -v -- "-> $WORK/bin/lp$")
    [ -z "$leaked" ] || fail "descriptors: the spooler got descriptors of the program: $leaked"
else
    fail "descriptors: the spooler did not list its descriptors"
fi

# A destination on a read-only mount.
RO="$WORK/ro"
mkdir -p "$RO"
if ! mount -t tmpfs -o ro,size=16k tmpfs "$RO" 2>/dev/null; then
    skip "the read-only mount (no tmpfs can be mounted here)"
fi
trap 'tm kill-server 2>/dev/null; umount "$RO" 2>/dev/null || umount -l "$RO"; cleanup' EXIT
start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "read-only: no stty"
shell_cmd "cd $WORK/run && $RATKO su; echo exit=\$?"
module_to_menu 1
to_printer_question "read-only"
keys t
wait_for 'Nimeä koetekstin tiedosto: *$' || fail "read-only: no file-name prompt"
type_line "$RO/koe.txt"
ro_name=$(printf '%s' "$RO/KOE.TXT" | tr 'a-z' 'A-Z')
wait_for "^Levy on kirjoitussuojattu: $(re_quote "$ro_name") *\$" || fail "read-only: no reason given"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || fail "read-only: the question did not come again"
screen_colours | grep -Eq $'\e\\[(1;)?(95|1;35|35;1|38;5;13)mLevy on kirjoitussuojattu' ||
    fail "read-only: the reason is not light magenta: $(screen_colours | grep 'Levy on' | cat -v | head -c 80)"
keys Escape
decline_to_the_end "read-only"

finish
