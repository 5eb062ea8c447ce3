#!/bin/bash
# ratko.exe under wine in an 80 x 25 tmux pane beside build/ratko: the same walk through both
# (the language question, the title, the menu, an exam from a reference file with its particulars
# typed (Å included), answered with the answer keys, PgDn and F10, the results, a review ended with Ctrl+C, X) and every screen of the
# walk compared cell by cell, characters, colours and cursor; after X the console is restored. In a
# pane of 60 x 20 both show the same request for 80 x 25.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
CELLS=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"

ENTRIES="01001 01001A 01001B 01001C 01001D 02001 02001A 02001B 02001C 02001D 01002 01002A 01002B 01002C 01002D 03001 03001A 03001B 03001C 03001D"
for entry in $ENTRIES; do
    grep -aq "^$entry[ %+-]" "$WIN/T1.TXT" || fail "$entry is not in the sealed T1.TXT"
done
mkdir -p "$WORK/terminal" "$WORK/windows"
{
    printf 'KOE WINE 1\r\n'
    printf 'T1.TXT ratko-n\x84ytepankki\r\n'
    for entry in $ENTRIES; do printf '%s\r\n' "$entry"; done
    printf '\r\f'
} | tee "$WORK/terminal/koe.ref" > "$WORK/windows/koe.ref"

# The pane's cells (pane-cells) and the cursor, once the screen has stopped changing.
snap() {
    local now last="" i
    for i in $(seq 1 40); do
        now="$(screen_colours | "$CELLS")
cursor $(cursor_at)"
        [ "$now" = "$last" ] && break
        last=$now
        sleep 0.1
    done
    printf '%s\n' "$now" > "$WORK/$FACE.$1"
    SNAPS="$SNAPS $1"
}

# One walk through the program started by the command line; the screens go to $WORK/FACE.NAME.
walk() {
    FACE=$1
    SNAPS=""
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$FACE: no stty"
    shell_cmd "cd $WORK/$FACE && $2"
    wait_for 'Valitse kieli' || { fail "$FACE: no language question"; return; }
    snap language
    keys 1
    wait_for 'Versio 2\.00' || fail "$FACE: no title"
    snap title
    wait_for 'T1 vai T2\? 1/2' || { fail "$FACE: no module question"; return; }
    keys 1
    wait_for 'Enter  Jatka' || fail "$FACE: no load report"
    snap report
    keys Enter
    wait_for 'PÄÄVALIKKO' || { fail "$FACE: no menu"; return; }
    snap menu
    keys t
    wait_for 'Arvonko väittämät vai Luenko tiedostosta\? A/L' || fail "$FACE: no exam source question"
    keys l
    wait_for 'Nimeä koeväittämien viitetiedosto: ' || fail "$FACE: no file-name prompt"
    type_line koe.ref
    wait_for 'Virallinen tutkinto\? K/E' || fail "$FACE: no official question"
    keys e
    wait_for 'Luin ja hyväksyin 16 tenttiväitettä!' || fail "$FACE: the reference file was not read"
    snap reference
    keys Enter
    local prompt answer
    for prompt in 'Tutkintopaikkakunta' 'Valvoja' 'Tutkittavan nimi'; do
        wait_for "$prompt: *\$" || fail "$FACE: no prompt $prompt"
        type_line "Å $prompt"
        wait_for 'ok\? K/E' || fail "$FACE: no ok question for $prompt"
        keys k
    done
    wait_for 'sivu 1 \*\*\*' || { fail "$FACE: no first page"; return; }
    snap page1
    keys +
    wait_for '│ \+ │' || fail "$FACE: + not recorded"
    keys - k
    keys e
    snap answered
    keys PgDn
    wait_for 'sivu 2 \*\*\*' || fail "$FACE: PgDn did not go to page 2"
    snap page2
    keys F10
    wait_for 'Kokonaisarvio on' || fail "$FACE: F10 gave no results"
    snap results
    keys Enter
    wait_for 'Näytänkö väittämät' || fail "$FACE: no review question"
    keys k
    wait_for 'Enter  Seuraava │ Esc  Keskeytä' || fail "$FACE: no review page"
    snap review
    keys C-c
    wait_for 'PÄÄVALIKKO' || fail "$FACE: Ctrl+C did not end the review"
    snap menu-again
    keys x
    expect_restored "$FACE"
}

# The program in a pane too small for it: its request for 80 x 25, as text, to $WORK/FACE.small.
small_pane() {
    tm kill-server 2>/dev/null
    SOCKET="$SOCKET_BASE-small-$1"
    tm new-session -d -x 60 -y 20 -c "$WORK/$1" "env TERM=tmux-256color LANG=C.UTF-8 $2; sleep 60"
    wait_for '80 x 25' || fail "$1: no request for 80 x 25 in a pane of 60 x 20"
    screen_text | sed 's/ *$//' > "$WORK/$1.small"
    tm kill-server 2>/dev/null
}

small_pane terminal "$RATKO su"
small_pane windows "$WINE_RUN $WIN/wine-prefix $WIN/ratko.exe su 2>/dev/null"
grep -q '(nyt 60 x 20)' "$WORK/terminal.small" || fail "the terminal program's request: $(head -2 "$WORK/terminal.small")"
cmp -s "$WORK/terminal.small" "$WORK/windows.small" ||
    fail "the request for 80 x 25 differs: $(diff "$WORK/terminal.small" "$WORK/windows.small" | head -6)"

walk terminal "$RATKO"
walk windows "$WINE_RUN $WIN/wine-prefix $WIN/ratko.exe 2>wine.log"
for name in $SNAPS; do
    if ! cmp -s "$WORK/terminal.$name" "$WORK/windows.$name"; then
        fail "screen '$name' differs between build/ratko and ratko.exe:
$(diff "$WORK/terminal.$name" "$WORK/windows.$name" | head -20)"
    fi
done
[ "$(echo $SNAPS | wc -w)" = 11 ] || fail "not every screen was captured: $SNAPS"

finish
