#!/bin/bash
# Helpers of the end-to-end tests: the real program in an 80 x 25 tmux pane running dash, keys
# with send-keys, the screen with capture-pane, and waits that poll the pane for a text.
# Usage in a test: source lib.sh "$RATKO"; start_shell [ENV...]; run_ratko ARGS; ...

RATKO=${1:?path of build/ratko}
# The shells of the tests start in their own directory: a relative path is taken from here.
case $RATKO in /*) ;; *) RATKO=$PWD/$RATKO ;; esac
SOCKET_BASE="ratko-e2e-$$-$(basename "$0" .sh)"
SOCKET=$SOCKET_BASE
SHELLS=0
WORK=$(mktemp -d /tmp/ratko-e2e-XXXXXX)
BELLS=$(mktemp -d /tmp/ratko-e2e-bells-XXXXXX)  # beeps heard, one file per shell
# The practice history of the test's own user, never the real one's.
XDG_DATA_HOME=$(mktemp -d /tmp/ratko-e2e-data-XXXXXX)
export XDG_DATA_HOME
FAILURES=0

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

PDF_QUEUE=""  # the CUPS queue that make_pdf_queue made for this run

cleanup() {
    tm kill-server 2>/dev/null
    [ -n "$PDF_QUEUE" ] && lpadmin -x "$PDF_QUEUE" 2>/dev/null
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK" "$BELLS" "$XDG_DATA_HOME"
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
    tm set-hook -g alert-bell "run-shell 'echo >> $BELLS/$SHELLS'"
    wait_for '\$' || fail "no shell prompt"
}

screen_text() { tm capture-pane -p -N 2>/dev/null; }
screen_colours() { tm capture-pane -p -e 2>/dev/null; }
screen_row() { screen_text | sed -n "${1}p" | sed 's/ *$//'; }
alternate_on() { tm display -p '#{alternate_on}' 2>/dev/null; }

# Runs the command every 50 ms until it succeeds, at most N times; fails when it never does, and
# at once when the command answers 2 (nothing left to wait for).
poll() {
    local tries=$1 i rc
    shift
    for i in $(seq 1 "$tries"); do
        "$@"
        rc=$?
        [ $rc = 0 ] && return 0
        [ $rc = 2 ] && return 1
        sleep 0.05
    done
    return 1
}

# The pane shows the text (an extended regular expression); false at once once tmux is gone.
shows() { screen_text | grep -Eq -- "$1" || { tm has-session 2>/dev/null || return 2; return 1; }; }
shows_not() { ! screen_text | grep -Eq -- "$1" >/dev/null; }

# Polls the pane until the text appears; 10 s at most.
wait_for() { poll 200 shows "$1"; }

# Polls until the text is gone.
wait_gone() { poll 200 shows_not "$1"; }

# After Escape, wait for what it leads to before the next key: Esc with a key right behind it is
# Alt with that key, as the terminal sends it.
keys() { tm send-keys "$@"; }

# The beeps heard in the pane since the shell started, and a poll (2 s at most) until there have
# been at least N.
bell_count() { cat "$BELLS/$SHELLS" 2>/dev/null | wc -l; }
bells_reach() { [ "$(bell_count)" -ge "$1" ]; }
expect_bells() { poll 40 bells_reach "$1" || fail "${2:-beep}: expected $1 beep(s) so far, heard $(bell_count)"; }

# Types a command line into the shell of the pane.
shell_cmd() { tm send-keys -l "$*"; tm send-keys Enter; }

# The terminal settings as stty sees them inside the pane, written to a file.
stty_snapshot() {
    rm -f "$WORK/stty.$1"
    shell_cmd "stty -a > $WORK/stty.$1"
    poll 100 test -s "$WORK/stty.$1"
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

# Ends a test whose rest cannot run here: says why and exits 77, which CTest reports as skipped;
# a failure of what ran before still fails the test.
skip() {
    [ "$FAILURES" -gt 0 ] && finish
    echo "skipped: $*"
    exit 77
}

# A cups-pdf queue of this run, named PREFIX and the process number (so that a parallel run that
# removes its own leaves it alone), in PDF_QUEUE; removed when the test ends. CUPS is started
# where it is not running. Skips the test where CUPS, cups-pdf or one of the TOOLS is missing.
#   make_pdf_queue PREFIX [TOOL...]
make_pdf_queue() {
    local prefix=$1 tool i ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    shift
    for tool in cupsd lpadmin lpstat "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool not installed (cups, printer-driver-cups-pdf, poppler-utils)"
    done
    [ -f "$ppd" ] || skip "$ppd missing (printer-driver-cups-pdf)"
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        cupsd || skip "cupsd cannot be started here"
        for i in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
    fi
    lpadmin -p "$prefix$$" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || skip "no cups-pdf queue can be made"
    PDF_QUEUE=$prefix$$
}

# --- Helpers of the flow tests ---

# The UTF-8 sources of the sample banks and guidance texts, for expected texts.
DATA_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" 2>/dev/null && pwd)
[ -f "$DATA_DIR/T1.TXT" ] || echo "warning: the sample sources (data/) were not found beside tests/e2e"

# Polls until row N of the pane matches the extended regular expression; 10 s at most.
wait_row() { poll 200 row_matches "$1" "$2"; }
row_matches() { screen_row "$1" | grep -Eq -- "$2" || { tm has-session 2>/dev/null || return 2; return 1; }; }

expect_row_match() {
    local row=$1 re=$2 got
    got=$(screen_row "$row")
    printf '%s\n' "$got" | grep -Eq -- "$re" || fail "row $row: expected /$re/, got '$got'"
}

# The row holds the text centred in 80 columns: (80 - length) / 2 blanks before it.
expect_centered() {
    local row=$1 text=$2 len pad
    len=$(printf '%s' "$text" | LC_ALL=C.UTF-8 wc -m)
    pad=$(( (80 - len) / 2 ))
    expect_row "$row" "$(printf '%*s' "$pad" '')$text"
}

# Rows FIRST..LAST of the pane are blank.
expect_blank_rows() {
    local row
    for row in $(seq "$1" "$2"); do
        [ -z "$(screen_row "$row")" ] || fail "row $row: expected blank, got '$(screen_row "$row")'"
    done
}

# A text (an extended regular expression; rows without their trailing blanks) is, or is not, on the screen.
expect_text() { screen_text | sed 's/ *$//' | grep -Eq -- "$1" || fail "${2:-screen}: no /$1/ on the screen"; }
expect_no_text() { ! screen_text | sed 's/ *$//' | grep -Eq -- "$1" || fail "${2:-screen}: /$1/ should not be on the screen"; }

# The background colours that SGR sequences on rows FIRST..LAST of the pane set, other than
# black or the terminal's default (capture-pane -e starts each capture in the default colours).
backgrounds_on_rows() {
    screen_colours | sed -n "$1,$2p" | grep -o $'\e\\[[0-9;]*m' | awk -F'[[;m]' '{
        for (i = 2; i < NF; i++) {
            p = $i + 0
            if ((p == 38 || p == 48) && $(i + 1) == 5) { if (p == 48 && $(i + 2) != 0) print "48;5;" $(i + 2); i += 2 }
            else if ((p == 38 || p == 48) && $(i + 1) == 2) { if (p == 48) print "48;2"; i += 4 }
            else if ((p >= 41 && p <= 47) || (p >= 101 && p <= 107)) print p
        }
    }' | sort -u | tr '\n' ' '
}
# Rows FIRST..LAST of the pane are on black: light grey on black, never the key-help colours.
expect_black_background() {
    local set
    set=$(backgrounds_on_rows "$1" "$2")
    [ -z "$set" ] || fail "${3:-screen}: rows $1-$2 set background(s) $set"
}

type_text() { tm send-keys -l -- "$1"; }
type_line() { tm send-keys -l -- "$1"; tm send-keys Enter; }

# From the module question (Finnish or Swedish) through the load report to the main menu.
module_to_menu() {
    local module=$1
    wait_for 'T1 (vai|eller) T2\? 1/2' || { fail "no module question"; return 1; }
    keys "$module"
    wait_for 'Yhteensä|Sammanlagt' || { fail "no load report"; return 1; }
    wait_for 'Enter  (Jatka|Fortsätt)' || { fail "load report without Enter"; return 1; }
    keys Enter
    wait_for 'PÄÄVALIKKO|HUVUDMENY' || { fail "no main menu"; return 1; }
}

# Facts of the sample sources (data/*.TXT lines: "GG000 * title", "GGNNN % stem",
# "GGNNNA+ claim", "GGNNNA! explanation"); first lines only, continuation lines are not read.
data_claims() { grep -E '^[0-9]{5}[A-Z][+-] ' "$DATA_DIR/$1"; }
data_kind() { sed -n "s/^$2\([+-]\) .*/\1/p" "$DATA_DIR/$1"; }
data_claim() { sed -n "s/^$2[+-] //p" "$DATA_DIR/$1"; }
data_stem() { sed -n "s/^$2 % //p" "$DATA_DIR/$1"; }
data_explanation() { sed -n "s/^$2! //p" "$DATA_DIR/$1"; }
data_group_title() { sed -n "s/^$2000 \* //p" "$DATA_DIR/$1"; }
data_bank_title() { head -1 "$DATA_DIR/$1" | cut -d'"' -f1; }
data_bank_subtitle() { head -1 "$DATA_DIR/$1" | cut -d'"' -f2; }

# The text with the special characters of an extended regular expression escaped.
re_quote() { printf '%s' "$1" | sed 's/[][\.*^$(){}?+|/]/\\&/g'; }

# The cursor of the pane as "COLUMN ROW", 1-based.
cursor_at() { tm display -p '#{cursor_x} #{cursor_y}' | awk '{ print $1 + 1, $2 + 1 }'; }
# Polls (2 s at most) until the cursor stands at column $1, row $2.
expect_cursor() {
    poll 40 cursor_is "$1" "$2" || fail "${3:-cursor}: expected at column $1 row $2, got $(cursor_at)"
}
cursor_is() { [ "$(cursor_at)" = "$1 $2" ]; }
