#!/bin/bash
# Standard output that takes nothing: the numbering errors into a pipe whose reader has gone, the
# NUL-byte report (switch 0) into a full device, --help and --version into a full device. Each
# ends with exit code 1 and the reason on standard error, the terminal restored. The usage comes
# in the locale's character set. ratko-seal's check and lint into a full device end with exit
# code 2 and the reason.
source "$(dirname "$0")/lib.sh" "$1"

SEAL="$(dirname "$RATKO")/ratko-seal"
mkdir -p "$WORK/numbering" "$WORK/nul"
for dir in numbering nul; do cp "$RATKO" "$WORK/$dir/ratko"; done
printf 'T\n01001 %% s\n01001A+ a\n01002B- b\n01001C+ c\n01001D- d\n' > "$WORK/numbering.txt"
"$SEAL" --from-utf8 "$WORK/numbering.txt" "$WORK/numbering/T1.TXT" || fail "sealing the numbering errors failed"
printf 'T\r\n01001 %% s\r\n01001A+ a\000b\r\n01001B- b\r\n01001C+ c\r\n01001D- d\r\n' > "$WORK/nul.txt"
"$SEAL" "$WORK/nul.txt" "$WORK/nul/T1.TXT" || fail "sealing the NUL byte failed"

# label, command line (its status is echoed to standard error, which is the terminal)
check_refused_output() {
    local label=$1 command=$2
    start_shell TERM=tmux-256color LANG=C.UTF-8
    stty_snapshot before || fail "$label: no stty"
    shell_cmd "clear; $command"
    wait_for 'Moduli T1 vai T2' || fail "$label: no module question"
    keys 1
    wait_for 'exit=[0-9]+' || fail "$label: the program did not end at the failed write"
    expect_text '^exit=1$' "$label"
    expect_text '^ratko: cannot write to standard output: ' "$label"
    expect_restored "$label"
}

check_refused_output "closed pipe" "($WORK/numbering/ratko su; echo exit=\$? >&2) | true"
check_refused_output "full device" "$WORK/nul/ratko su 0 > /dev/full; echo exit=\$?"

# The same bank into a pipe that is read: the error list arrives and the report waits for Enter.
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "($WORK/numbering/ratko su; echo exit=\$? >&2) | cat > $WORK/errors.txt"
wait_for 'Moduli T1 vai T2' || fail "read pipe: no module question"
keys 1
wait_for 'Yhteensä' || fail "read pipe: no report"
keys Enter
wait_for '^exit=1$' || fail "read pipe: exit code not 1"
grep -q "01002 'j" "$WORK/errors.txt" || fail "read pipe: no error list: $(cat -v "$WORK/errors.txt")"

# The usage in the locale's character set: UTF-8, or ISO 8859-1 in a Latin-1 locale.
mkdir -p "$WORK/locales"
localedef -c -i fi_FI -f ISO-8859-1 "$WORK/locales/fi_FI.ISO-8859-1" >/dev/null 2>&1
[ -d "$WORK/locales/fi_FI.ISO-8859-1" ] || fail "no Latin-1 locale could be made (localedef, package locales)"
for locale in C.UTF-8 fi_FI.ISO-8859-1; do
    LOCPATH="$WORK/locales" LC_ALL=$locale "$RATKO" --help > "$WORK/usage" || fail "--help in $locale: exit code not 0"
    expected=$(printf 'radioamatööritutkinnon' | iconv -f UTF-8 -t "${locale#*.}")
    grep -q "$expected" "$WORK/usage" || fail "--help in $locale: not in ${locale#*.}: $(head -1 "$WORK/usage" | od -c | head -3)"
done

# ratko-seal's answer into a full device: exit code 2 and the reason, never a result that nobody got.
for args in "--check $WORK/numbering/T1.TXT" "--lint $WORK/numbering.txt --as T1.TXT"; do
    "$SEAL" $args > /dev/full 2> "$WORK/stderr"
    rc=$?
    [ $rc = 2 ] || fail "ratko-seal ${args%% *} > /dev/full: exit code $rc, not 2"
    grep -q '^ratko-seal: cannot write to standard output: ' "$WORK/stderr" ||
        fail "ratko-seal ${args%% *} > /dev/full: no reason given"
done

for switch in --help --version; do
    "$RATKO" $switch > /dev/full 2> "$WORK/stderr"
    rc=$?
    [ $rc = 1 ] || fail "$switch > /dev/full: exit code $rc, not 1"
    grep -q '^ratko: cannot write to standard output: ' "$WORK/stderr" || fail "$switch > /dev/full: no reason given"
    "$RATKO" $switch > "$WORK/out" || fail "$switch: exit code not 0"
    grep -q '^ratko 2\.00' "$WORK/out" || fail "$switch: no version line"
done

finish
