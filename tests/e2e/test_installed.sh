#!/bin/bash
# The installed program: `cmake --install` puts ratko and ratko-seal in bin/, the sample data in
# share/ratko/, the manual page in share/man/man1/ and the licence in share/doc/ratko/; started
# from another directory, the installed ratko finds its banks.
source "$(dirname "$0")/lib.sh" "$1"

BUILD=$(dirname "$RATKO")
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
for f in bin/ratko bin/ratko-seal share/ratko/T1.TXT share/ratko/T2S.TXT share/ratko/TOPAS share/man/man1/ratko.1 share/man/man1/ratko-seal.1 share/doc/ratko/LICENSE; do
    [ -e "$PREFIX/$f" ] || fail "$f not installed"
done
"$PREFIX/bin/ratko-seal" --check "$PREFIX/share/ratko/T1.TXT" >/dev/null || fail "installed T1.TXT not official"

mkdir -p "$WORK/elsewhere"
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "cd $WORK/elsewhere && $PREFIX/bin/ratko su"
wait_for 'Moduli T1 vai T2' || fail "no module question"
keys 2
wait_for 'Yhteensä' || fail "the installed program did not load T2.TXT"
screen_text | grep -q 'on kateissa' && fail "bank reported missing"
keys Enter
wait_for 'PÄÄVALIKKO' || fail "no menu"
keys o
wait_for 'Esc  Paluu valikkoon' || fail "no guidance"
screen_text | grep -q 'puuttuu' && fail "guidance file missing"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "no menu after the guidance"
keys x
wait_for '^\$' || fail "did not end"

finish
