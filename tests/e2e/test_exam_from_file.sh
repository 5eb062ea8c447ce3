#!/bin/bash
# An exam read from a reference file written by hand (the reference format in CP437 with CR LF):
# not official, the not-official message, the count of claims read, the exam particulars, the
# pages in the order of the file, F10 and the results with the review; then the same file sealed
# and declared official: F10 writes the answers file E<yymmdd>.000 in the current directory with
# the particulars, and no results are shown. A reference file that is missing: the exam is
# drawn, and the particulars are asked with their own key help.
source "$(dirname "$0")/lib.sh" "$1"

BANK=T1.TXT
SEAL="$(dirname "$RATKO")/ratko-seal"
# Three blocks, the second from another group; the program must keep the order of the file.
ENTRIES="01001 01001A 01001B 01001C 01001D 02001 02001A 02001B 02001C 02001D 01002 01002A 01002B 01002C 01002D"
for entry in $ENTRIES; do
    grep -aq "^$entry[ %+-]" "$(dirname "$RATKO")/$BANK" || fail "$entry is not in the sealed $BANK"
done
{
    printf 'KOE E2E 1\r\n'
    printf 'T1.TXT ratko-n\x84ytepankki\r\n'
    for entry in $ENTRIES; do printf '%s\r\n' "$entry"; done
    printf '\r\f'
} > "$WORK/koe.ref"
claims=$(echo $ENTRIES | tr ' ' '\n' | grep -c '[A-Z]$')
"$SEAL" "$WORK/koe.ref" "$WORK/virall.ref" || fail "sealing the reference file failed"

# The reference-file dialogue up to the count of claims read; $1 = K (official) or E.
read_reference() {
    local file=$1 official=$2
    keys t
    wait_for 'Arvonko väittämät vai Luenko tiedostosta\? A/L' || fail "no exam source question"
    keys l
    wait_for 'Nimeä koeväittämien viitetiedosto: ' || fail "no file-name prompt"
    type_line "$file"
    wait_for 'Virallinen tutkinto\? K/E' || fail "no official question"
    keys "$official"
    wait_for "Väittämätiedosto +$(re_quote "${file^^}")" || fail "the file read is not announced"
    wait_for 'Tutkinto KOE E2E 1' || fail "no identification line"
    wait_for "Luin ja hyväksyin $claims tenttiväitettä!" || fail "no count of $claims claims"
    expect_centered 25 "Enter  Jatka │ Esc Keskeytä"
}

# The three particulars; the place is first given wrong, refused with E and asked again.
enter_particulars() {
    keys Enter
    wait_for 'Tutkintopaikkakunta: *$' || fail "no place prompt"
    type_line "Espo"
    wait_for 'ok\? K/E' || fail "no ok question for the place"
    keys e
    wait_for 'Tutkintopaikkakunta: *$' || fail "E did not ask the place again"
    type_line "Espoo"
    wait_for 'Tutkintopaikkakunta: Espoo *$' || fail "place not echoed"
    keys k
    wait_for 'Valvoja: *$' || fail "no supervisor prompt"
    type_line "Valvoja V"
    wait_for 'Valvoja: Valvoja V' || fail "supervisor not echoed"
    keys k
    wait_for 'Tutkittavan nimi: *$' || fail "no name prompt"
    type_line "Nimi N"
    wait_for 'Tutkittavan nimi: Nimi N' || fail "name not echoed"
    keys k
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

# Not official: the reader says so (and pauses), then reads the entries.
read_reference koe.ref e
expect_text "^Tiedosto 'KOE\.REF' ei ole virallinen\.$" "not official"
enter_particulars
# Page 1: group 01 with block 01001; page 2: group 02; page 3: group 01 again with 01002.
wait_for "\*\*\* $(re_quote "$(data_group_title $BANK 01)"), sivu 1 \*\*\*" || fail "no page 1 of group 01"
expect_row_match 7 "^│ \? │ $(re_quote "$(data_claim $BANK 01001A | cut -c1-20)")"
expect_centered 24 "TAB  Seuraava"
expect_centered 25 "Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Tarkasta │ Esc  Keskeytä"
for claim in A B C D; do keys -- "$(data_kind $BANK 01001$claim)"; done
wait_row 16 "^│ $(re_quote "$(data_kind $BANK 01001D)") │" || fail "the answers of page 1 are not shown"
keys NPage
wait_for "\*\*\* $(re_quote "$(data_group_title $BANK 02)"), sivu 2 \*\*\*" || fail "no page 2 of group 02"
expect_row_match 7 "^│ \? │ $(re_quote "$(data_claim $BANK 02001A | cut -c1-20)")"
expect_centered 25 "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"
keys NPage
wait_for "\*\*\* $(re_quote "$(data_group_title $BANK 01)"), sivu 3 \*\*\*" || fail "no page 3 of group 01"
expect_row_match 7 "^│ \? │ $(re_quote "$(data_claim $BANK 01002A | cut -c1-20)")"
expect_centered 25 "Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"
keys NPage
wait_row 1 'sivu 3 \*\*\*' || fail "PgDn on the last page left it"
keys F10
wait_for 'Tuloksesi on kohta kohdalta' || fail "F10: no results"
# Four of the eight claims of group 01 right (50 %), none of group 02, groups not in the file "-".
expect_row 3 "$(data_group_title $BANK 01): lisää opiskelua vaativa"
expect_row 4 "$(data_group_title $BANK 02): heikko"
expect_row 5 "$(data_group_title $BANK 03): -"
expect_text "^Vastasit 4 oikein $claims:sta$" "results"
expect_text '^Kokonaisarvio on heikko$' "results"
keys Enter
wait_for 'Näytänkö väittämät, joihin et antanut oikeaa vastausta\? K/E' || fail "no review question"
keys k
# The first claim not answered right is 02001A (unanswered): shown with its correct answer.
wait_for "^│ $(re_quote "$(data_kind $BANK 02001A)") │ $(re_quote "$(data_claim $BANK 02001A | cut -c1-20)")" ||
    fail "review: 02001A not shown first"
expect_centered 25 "Enter  Seuraava │ Esc  Keskeytä"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "Esc did not end the review"

# Official: the sealed file, no not-official message; F10 writes the answers file.
read_reference virall.ref k
expect_no_text "ei ole virallinen" "official"
enter_particulars
wait_for 'sivu 1 \*\*\*' || fail "official: no page 1"
keys -- "$(data_kind $BANK 01001A)" "$(data_kind $BANK 01001A)"
wait_row 10 '^│ [+-] │' || fail "official: answer to B not shown"
today=$(date +%y%m%d)
keys F10
wait_for "Tentin vastaukset ovat nyt tiedostossa E$today\.000" || fail "no answers-file message"
expect_no_text 'Tuloksesi' "official"
expect_centered 25 "Enter  Jatka"
# The key-help area has one row now: the TAB line of the exam page must be gone from row 24.
expect_blank_rows 2 24
answers="$WORK/E$today.000"
if [ -f "$answers" ]; then
    text=$(iconv -f CP437 -t UTF-8 "$answers" | tr -d '\r')
    printf '%s\n' "$text" | head -1 | grep -qx '      Radioamatööritutkinto KOE E2E 1' ||
        fail "answers file: first line '$(printf '%s\n' "$text" | head -1)'"
    for want in "      Tutkintopaikkakunta: Espoo  +$(date +%-d.%-m.%Y)" "      Tutkinnon valvoja: Valvoja V" \
        "      Tutkittavan nimi: Nimi N" "      Tulos 1/$claims" "      T1\.TXT ratko-näytepankki"; do
        printf '%s\n' "$text" | grep -Eqx -- "$want" || fail "answers file: no line /$want/"
    done
    printf '%s\n' "$text" | grep -q 'Espo$' && fail "answers file: the refused place was kept"
else
    fail "no answers file $answers (files: $(ls "$WORK" | tr '\n' ' '))"
fi
keys Enter
wait_for 'PÄÄVALIKKO' || fail "Enter did not return to the menu"

# A reference file that cannot be used: the exam is drawn, and the particulars prompt shows its
# own key help, as after a file that was read; control characters typed there beep and are not
# taken.
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "missing file: no exam source question"
keys l
wait_for 'Nimeä koeväittämien viitetiedosto: ' || fail "missing file: no file-name prompt"
type_line puuttuu.ref
wait_for 'Virallinen tutkinto\? K/E' || fail "missing file: no official question"
keys k
wait_for "^Tiedostoa 'PUUTTUU\.REF' ei löydy" || fail "missing file: not reported"
keys Enter
wait_for '^Arvon tentin!' || fail "missing file: the exam is not drawn"
keys Enter
wait_for 'Tutkintopaikkakunta: *$' || fail "missing file: no place prompt"
expect_centered 25 "Enter  Jatka │ Esc Keskeytä"
type_text Es
for key in C-a Tab; do
    bells=$(bell_count)
    keys $key
    expect_bells $((bells + 1)) "$key in the place"
done
type_text poo
wait_for 'Tutkintopaikkakunta: Espoo *$' || fail "control characters were taken into the place"
keys Escape
wait_row 15 '^Valinta:$' || fail "Esc at the place did not return to the menu"

keys x
expect_restored "exam from file"

finish
