#!/bin/bash
# The documents of the Windows zip: unpacked, it holds the programs, the sample data, README.txt
# beginning with the use on Windows, ratko.txt as the manual of ratko.exe (the Windows printer,
# ports and folders, none of the terminal program's lp, LPDEST, /dev, TERM or share/ratko),
# ratko-seal.txt and LICENSE.txt with both parts of the licence, every text with CR LF line ends.
# Argument: the Windows build directory.
WIN=$(cd "$1" && pwd)
ZIP=$(ls "$WIN"/ratko-*-win64.zip 2>/dev/null | head -1)
WORK=$(mktemp -d /tmp/ratko-package-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

[ -f "$ZIP" ] || { echo "FAIL: no zip in $WIN"; exit 1; }
(cd "$WORK" && cmake -E tar xf "$ZIP") || { echo "FAIL: $ZIP cannot be unpacked"; exit 1; }
DIR="$WORK/$(basename "$ZIP" .zip)"
for f in ratko.exe ratko-seal.exe T1.TXT T1S.TXT T2.TXT T2S.TXT TOPAS TGUIDE README.txt ratko.txt ratko-seal.txt LICENSE.txt; do
    [ -f "$DIR/$f" ] || fail "$f is not in the zip"
done

# file, extended regular expression, what it is
expect() { grep -Eq -- "$2" "$DIR/$1" || fail "$1: no /$2/ ($3)"; }
expect_not() { ! grep -Eq -- "$2" "$DIR/$1" || fail "$1: /$2/ is there: $(grep -Em1 -- "$2" "$DIR/$1")"; }
expect ratko.txt 'ratko\.exe \[SU\|SV\]' "the Windows command line"
expect ratko.txt 'RATKO_PRINTER' "the printer of PRN"
expect ratko.txt 'Windows print spooler' "PRN through the spooler"
expect ratko.txt 'LPT1, LPT2, COM1 and COM2 are the Windows ports' "the ports"
expect ratko.txt 'folder of ratko\.exe' "where the data files are looked for"
expect ratko.txt '%APPDATA%' "the history's folder"
for linux in 'lp\(1\)' 'LPDEST' '/dev/' 'TERM' 'share/ratko' 'XDG_DATA_HOME' 'terminal'; do
    expect_not ratko.txt "$linux"
done
expect LICENSE.txt '^MIT License' "the program's licence"
expect LICENSE.txt 'Creative Commons Attribution 4\.0 International' "the licence of the sample texts"
expect LICENSE.txt 'data/T1\.TXT' "the files under CC BY 4.0"

# README.txt: its first section is the use on Windows; nothing of a Debian set-up comes before it.
first=$(tr -d '\r' < "$DIR/README.txt" | grep -m1 '^## ')
[ "$first" = "## Windows" ] || fail "README.txt: the first section is '$first', not '## Windows'"
before=$(tr -d '\r' < "$DIR/README.txt" | sed -n '1,/^## Windows$/p')
! printf '%s\n' "$before" | grep -Eq 'Debian|apt-get|make ' || fail "README.txt: set-up of Linux before the Windows use"
tr -d '\r' < "$DIR/README.txt" | sed -n '/^## Windows$/,/^## /p' | grep -q 'double-click `ratko.exe`' ||
    fail "README.txt: its Windows section does not tell how to start ratko.exe"
for f in README.txt ratko.txt ratko-seal.txt LICENSE.txt; do
    [ "$(grep -c $'[^\r]$\|^$' "$DIR/$f")" = 0 ] || fail "$f: a line without CR LF"
done

[ "$FAILURES" = 0 ] || { echo "$FAILURES failure(s)"; exit 1; }
echo ok
