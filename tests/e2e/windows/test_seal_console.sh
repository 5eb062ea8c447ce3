#!/bin/bash
# ratko-seal.exe under wine writing to the console of the pane: a lint finding on standard output
# and a refusal on standard error, each naming a file by a name with ä, and the finding quoting
# the loader's "järjestys": every ä whole, none split into two bytes.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"

mkdir -p "$WORK/kansio-ä"
printf 'T\n01001 %% s\n01001A+ a\n01002B- b\n01001C+ c\n01001D- d\n' > "$WORK/kansio-ä/T1.TXT"

start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "clear; $WINE_RUN $WIN/wine-prefix $WIN/ratko-seal.exe --lint kansio-ä/T1.TXT; echo lint=\$?"
wait_for '^lint=[0-9]+' || fail "the lint did not end"
expect_text '^lint=1$' "the lint's exit code"
expect_text '^kansio-ä/T1\.TXT:4: 01002B: the claim follows no stem' "the finding"
expect_text '\("järjestys"\)' "the loader's word"
expect_no_text '�' "the finding: a letter split"

shell_cmd "clear; $WINE_RUN $WIN/wine-prefix $WIN/ratko-seal.exe --lint pankki-ä.txt; echo refused=\$?"
wait_for '^refused=[0-9]+' || fail "the refusal did not end"
expect_text '^refused=2$' "the refusal's exit code"
expect_text '^ratko-seal: pankki-ä\.txt is not named as a bank' "the refusal"
expect_no_text '�' "the refusal: a letter split"

finish
