#!/bin/bash
# Helpers of the end-to-end tests: the real program in an 80 x 25 tmux pane running dash, keys
# with send-keys, the screen with capture-pane, and waits that poll the pane for a text.
# Usage in a test: source lib.sh "$RATKO"; start_shell [ENV...]; run_ratko ARGS; ...

RATKO=${1:?path of build/ratko}
SOCKET_BASE="ratko-e2e-$$-$(basename "$0" .sh)"
SOCKET=$SOCKET_BASE
SHELLS=0
WORK=$(mktemp -d /tmp/ratko-e2e-XXXXXX)
FAILURES=0

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tm kill-server 2>/dev/null
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    screen_text
    FAILURES=$((FAILURES + 1))
}

# Starts dash in a fresh 80 x 25 pane with the given environment (NAME=VALUE ... or -u NAME).
start_shell() {
    tm kill-server 2>/dev/null
    # A fresh server for every shell: reusing a socket that is still closing can fail.
    SHELLS=$((SHELLS + 1))
    SOCKET="$SOCKET_BASE-$SHELLS"
    tm new-session -d -x 80 -y 25 -c "$WORK" "env $* PS1='$ ' dash"
    tm set -g remain-on-exit on
    wait_for '\$' || fail "no shell prompt"
}

screen_text() { tm capture-pane -p -N 2>/dev/null; }
screen_colours() { tm capture-pane -p -e 2>/dev/null; }
screen_row() { screen_text | sed -n "${1}p" | sed 's/ *$//'; }
alternate_on() { tm display -p '#{alternate_on}' 2>/dev/null; }

# Polls the pane until the text (an extended regular expression) appears; 10 s at most.
wait_for() {
    local i
    for i in $(seq 1 200); do
        screen_text | grep -Eq -- "$1" && return 0
        tm has-session 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Polls until the text is gone.
wait_gone() {
    local i
    for i in $(seq 1 200); do
        screen_text | grep -Eq -- "$1" || return 0
        sleep 0.05
    done
    return 1
}

keys() { tm send-keys "$@"; }

# Types a command line into the shell of the pane.
shell_cmd() { tm send-keys -l "$*"; tm send-keys Enter; }

# The terminal settings as stty sees them inside the pane, written to a file.
stty_snapshot() {
    rm -f "$WORK/stty.$1"
    shell_cmd "stty -a > $WORK/stty.$1"
    local i
    for i in $(seq 1 100); do [ -s "$WORK/stty.$1" ] && return 0; sleep 0.05; done
    return 1
}

ratko_pid() { pgrep -P "$(tm display -p '#{pane_pid}')" -f ratko | head -1; }

expect_row() {
    local row=$1 want=$2 got
    got=$(screen_row "$row")
    [ "$got" = "$want" ] || fail "row $row: expected '$want', got '$got'"
}

expect_restored() {
    local what=$1
    wait_for '^\$' || fail "$what: no shell prompt after the program"
    [ "$(alternate_on)" = 0 ] || fail "$what: the alternate screen is still on"
    stty_snapshot after || fail "$what: stty gave nothing (terminal left raw?)"
    cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$what: stty settings differ: $(diff "$WORK/stty.before" "$WORK/stty.after" | tr '\n' ' ')"
}

finish() {
    if [ "$FAILURES" -gt 0 ]; then
        echo "$FAILURES failure(s)"
        exit 1
    fi
    echo "ok"
}
