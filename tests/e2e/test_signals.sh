#!/bin/bash
# The terminal is restored when the program is ended by a signal in the middle of a screen:
# cooked mode back (stty -a as before) and the alternate screen off.
source "$(dirname "$0")/lib.sh" "$1"

for signal in TERM HUP; do
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$signal: no stty"
    shell_cmd "$RATKO"
    wait_for 'Valitse kieli' || fail "$signal: no language question"
    [ "$(alternate_on)" = 1 ] || fail "$signal: not on the alternate screen"
    pid=$(ratko_pid)
    [ -n "$pid" ] || fail "$signal: no process"
    kill -s "$signal" "$pid"
    expect_restored "SIG$signal"
done

finish
