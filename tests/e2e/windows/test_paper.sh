#!/bin/bash
# A paper series from a reference file written to files by ratko.exe under wine and by build/ratko:
# the exam paper and the stencil in Finnish, then the copy in Swedish with its stencil. The four
# documents of the two programs are the same bytes. The reference file is read by its full path
# through a folder with a dot in its name (typed after a name too long for the entry, whose keys
# past the 65th beep), and the paper is written through that folder after \\.\COM1 was refused.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"

ENTRIES="01001 01001A 01001B 01001C 01001D 02001 02001A 02001B 02001C 02001D 03001 03001A 03001B 03001C 03001D"
mkdir -p "$WORK/terminal/ratko-2.00" "$WORK/windows/ratko-2.00"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
{
    printf 'SARJA WINE 1\r\n'
    printf 'T1.TXT ratko-n\x84ytepankki\r\n'
    for entry in $ENTRIES; do printf '%s\r\n' "$entry"; done
    printf '\r\f'
} | tee "$WORK/terminal/ratko-2.00/koe.ref" > "$WORK/windows/ratko-2.00/koe.ref"

# One document to the file: the printer-or-file question answered T, the name, the announcement;
# with a second argument, that name first, which is refused as no file's.
to_file() {
    wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || { fail "$FACE: no printer-or-file question for $1"; return; }
    keys t
    wait_for 'tiedosto: *$' || fail "$FACE: no file-name prompt for $1"
    if [ -n "$2" ]; then
        type_line "$2"
        wait_for 'Kelvoton tiedoston nimi' || fail "$FACE: $2 was not refused"
        wait_for 'tiedosto: *$' || fail "$FACE: no new file-name prompt after $2"
    fi
    type_line "$1"
    # The last one's announcement gives way at once to the report of the bank loaded again.
    wait_for "tiedostoon $(re_quote "${1^^}")|Yhteensä" || fail "$FACE: $1 not announced"
}

# face, command line, the reference file's full path as that face writes it
series() {
    FACE=$1
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$FACE: no stty"
    shell_cmd "cd $WORK/$FACE && $2"
    module_to_menu 1 || return
    keys k
    wait_for 'A/L/V' || { fail "$FACE: no composition question"; return; }
    keys l
    wait_for 'viitetiedosto: *$' || fail "$FACE: no file-name prompt"
    local before
    before=$(bell_count)
    type_text "$(printf 'x%.0s' $(seq 70))"
    expect_bells $((before + 1)) "$FACE: keys past the 65th of a name"
    keys -N 65 BSpace
    wait_for 'viitetiedosto: *$' || fail "$FACE: Backspace did not take the long name back"
    type_line "$3"
    wait_for 'Virallinen tutkinto\? K/E' || fail "$FACE: no official question"
    keys e
    wait_for 'Luin ja hyväksyin 12 tenttiväitettä!' || fail "$FACE: the reference file was not read"
    keys Enter
    # Windows's device namespace: a raw device, never a file.
    to_file 'ratko-2.00\paperi.txt' '\\.\COM1'
    wait_for 'kaavaimen\? K/E *$' || fail "$FACE: no stencil question"
    keys k
    to_file kaavain.txt
    wait_for 'myös ruotsiksi\? K/E' || fail "$FACE: no other-language question"
    keys k
    wait_for 'Enter  Jatka' || fail "$FACE: no load report of the Swedish bank"
    keys Enter
    to_file ruotsi.txt
    wait_for 'kaavaimen\? K/E *$' || fail "$FACE: no Swedish stencil question"
    keys k
    to_file kaavain2.txt
    wait_for 'Enter  Jatka' || fail "$FACE: no reload report"
    keys Enter
    wait_for 'PÄÄVALIKKO' || fail "$FACE: no menu after the series"
    keys x
    expect_restored "$FACE"
}

series terminal "$RATKO su" "$WORK/terminal/ratko-2.00/koe.ref"
series windows "$WINE_RUN $WIN/wine-prefix $WIN/ratko.exe su 2>wine.log" "$(windows_path "$WORK/windows/ratko-2.00/koe.ref")"
for f in ratko-2.00/paperi.txt kaavain.txt ruotsi.txt kaavain2.txt; do
    [ -s "$WORK/terminal/$f" ] || { fail "build/ratko wrote no $f"; continue; }
    cmp "$WORK/terminal/$f" "$WORK/windows/$f" || fail "$f differs between build/ratko and ratko.exe"
done
grep -aq 'SARJA WINE 1' "$WORK/windows/ratko-2.00/paperi.txt" || fail "the paper is not that of the reference file"

finish
