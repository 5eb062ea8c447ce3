#!/bin/bash
# The console comes back as it was on every way out of ratko.exe: X, X after a chain of Esc out of
# the dialogues, the window's close button (CTRL_CLOSE_EVENT) in the middle of an exam, and a
# fatal end (an unofficial bank, exit code 3, its reason repeated on standard error, without
# waiting for a key: cmd.exe shares the console). The program runs from a batch file of cmd.exe
# that wrote a line and set a title first: afterwards that line is on the console again, the
# title is the batch file's, the batch file goes on, and the shell's terminal settings are as
# before. Ctrl+Break is a key too.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"
EVENT="$WIN/tests/windows/console-event.exe"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# The test's own copy of the program with the samples: the console events go to the process of
# this program file, never to a ratko.exe that another test runs under the same wine server.
mkdir -p "$WORK/own" "$WORK/unofficial"
cp "$WIN/ratko.exe" "$WIN"/T1.TXT "$WIN"/T1S.TXT "$WIN"/T2.TXT "$WIN"/T2S.TXT "$WIN"/TOPAS "$WIN"/TGUIDE "$WORK/own/"
OWN=$WORK/own/ratko.exe
cp "$WIN/ratko.exe" "$WORK/unofficial/"
printf 'T\r\n01001 %% s\r\n' > "$WORK/unofficial/T1.TXT"
# run.bat PROGRAM: the line and the title before, the exit code after.
printf '@echo off\r\ntitle before-ratko\r\necho LINE BEFORE RATKO\r\n%%1 SU\r\necho RATKO ENDED %%ERRORLEVEL%%\r\n' > "$WORK/run.bat"

# Runs ratko.exe (or the copy with an unofficial bank) from the batch file up to its first screen.
start_from_batch() {
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$1: no stty"
    shell_cmd "$WINE_RUN $WIN/wine-prefix cmd /c '$(windows_path "$WORK/run.bat")' '$(windows_path "$2")' 2>$WORK/wine.log"
}

# After the way out: the batch file's line and title are back, the batch file ends, the shell is as before.
expect_console_back() {
    local what=$1 code=$2
    wait_for "RATKO ENDED $code" || fail "$what: the batch file did not go on (or another exit code)"
    expect_text '^LINE BEFORE RATKO$' "$what: the console's own contents"
    expect_no_text 'PÄÄVALIKKO|Yksiköt' "$what: the program's screen left on the console"
    [ "$(tm display -p '#{pane_title}')" = before-ratko ] || fail "$what: title '$(tm display -p '#{pane_title}')'"
    expect_restored "$what"
}

to_menu() {
    wait_for 'T1 vai T2\? 1/2' || { fail "$1: no module question"; return 1; }
    [ "$(tm display -p '#{pane_title}')" = ratko ] || fail "$1: the program's title is '$(tm display -p '#{pane_title}')'"
    keys 1
    wait_for 'Enter  Jatka' || fail "$1: no load report"
    keys Enter
    wait_for 'PÄÄVALIKKO' || { fail "$1: no menu"; return 1; }
}

# X.
start_from_batch X "$OWN"
to_menu X && keys x
expect_console_back X 0

# A chain of Esc out of the dialogues (a statement page, the file-name prompt), then X.
start_from_batch Esc "$OWN"
if to_menu Esc; then
    keys t
    wait_for 'A/L' || fail "Esc: no exam source question"
    keys a
    wait_for 'sivu 1 \*\*\*' || fail "Esc: no first page"
    keys Escape
    wait_for 'PÄÄVALIKKO' || fail "Esc: the page did not end"
    keys t
    wait_for 'A/L' || fail "Esc: no exam source question"
    keys l
    wait_for 'viitetiedosto: *$' || fail "Esc: no file-name prompt"
    keys Escape
    wait_for 'PÄÄVALIKKO' || fail "Esc: the file-name prompt did not end"
    keys x
fi
expect_console_back Esc 0

# Ctrl+Break is a key (it ends the review of an answer like Esc), then the close button mid-exam.
start_from_batch close "$OWN"
if to_menu close; then
    keys t
    wait_for 'A/L' || fail "close: no exam source question"
    keys a
    wait_for 'sivu 1 \*\*\*' || fail "close: no first page"
    keys F10
    wait_for 'Kokonaisarvio on' || fail "close: F10 gave no results"
    keys Enter
    wait_for 'Näytänkö väittämät' || fail "close: no review question"
    keys k
    wait_for 'Enter  Seuraava │ Esc  Keskeytä' || fail "close: no review page"
    "$WINE_RUN" "$WIN/wine-prefix" "$EVENT" break "$(windows_path "$OWN")" || fail "close: Ctrl+Break not sent"
    wait_for 'PÄÄVALIKKO' || fail "close: Ctrl+Break did not end the review"
    keys t
    wait_for 'A/L' || fail "close: no exam source question"
    keys a
    wait_for 'sivu 1 \*\*\*' || fail "close: no first page"
    "$WINE_RUN" "$WIN/wine-prefix" "$EVENT" close "$(windows_path "$OWN")" || fail "close: the close event not sent"
fi
# The exit code of a console program ended by its window's close: STATUS_CONTROL_C_EXIT.
expect_console_back close -1073741510

# A fatal end: the bank is not official.
start_from_batch fatal "$WORK/unofficial/ratko.exe"
wait_for 'T1 vai T2\? 1/2' || fail "fatal: no module question"
keys 1
expect_console_back fatal 3
grep -q "Tiedosto 'T1.TXT' ei ole virallinen" "$WORK/wine.log" || fail "fatal: the reason is not on standard error"
# There a file: the reason in the ANSI code page, 1252 under wine here.
grep -q "$(printf 'julkaisevalta j\xe4rjest\xf6lt\xe4')" "$WORK/wine.log" || fail "fatal: the reason is not in code page 1252"

finish
