#!/bin/bash
# ratko.exe alone on its console, as when started from the desktop (under wine from the pane's
# shell it is: no cmd.exe shares it): --help and a fatal end (an unofficial bank) show their text
# with ä and ö whole, then ask for a key and wait for it before the program ends, so the window
# does not close unread. Into a file (no console), the usage and the fatal reason come in the
# ANSI code page (1252 under wine here) and nothing waits.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"

mkdir -p "$WORK/unofficial"
cp "$WIN/ratko.exe" "$WORK/unofficial/"
printf 'T\r\n01001 %% s\r\n' > "$WORK/unofficial/T1.TXT"
PROMPT='Paina mitä tahansa näppäintä \.\.\. Tryck på valfri tangent'

# label, program, arguments, keys to the text, the text, exit code
check_held() {
    local label=$1 program=$2 args=$3 keys_first=$4 text=$5 code=$6
    start_shell TERM=tmux-256color LANG=C.UTF-8
    shell_cmd "$WINE_RUN $WIN/wine-prefix $program $args; echo ended=\$?"
    [ -n "$keys_first" ] && { wait_for 'T1 vai T2\? 1/2' || fail "$label: no module question"; keys "$keys_first"; }
    wait_for "$text" || fail "$label: no '$text'"
    wait_for "$PROMPT" || fail "$label: no request for a key"
    expect_no_text '�' "$label: a letter split"
    sleep 1  # long enough for a program that does not wait to have ended
    expect_no_text '^ended=[0-9]' "$label: the program did not wait for a key"
    keys x
    wait_for "^ended=$code\$" || fail "$label: the key did not end the program with exit code $code"
}

check_held --help "$WIN/ratko.exe" --help "" 'radioamatööritutkinnon T1/T2-harjoitusohjelma / övningsprogram' 0
check_held fatal "$WORK/unofficial/ratko.exe" su 1 'Hanki uusi tiedosto tiedostot julkaisevalta järjestöltä\.' 3

# No console: nothing waits, and the text is in the ANSI code page.
"$WINE_RUN" "$WIN/wine-prefix" "$WIN/ratko.exe" --help < /dev/null > "$WORK/usage" 2>/dev/null || fail "--help into a file: exit code not 0"
grep -q "$(printf 'radioamat\xf6\xf6ritutkinnon')" "$WORK/usage" || fail "--help into a file: not in code page 1252: $(head -1 "$WORK/usage" | od -c | head -2)"

finish
