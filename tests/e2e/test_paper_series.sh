#!/bin/bash
# A drawn paper series written to files: the exam paper, the saved reference file and the answer
# stencil, no copy in the other language, the bank reloaded at the end; the three files checked
# in their CP437 bytes, and the reference file read back as an exam from a file (60 claims). Two
# series where only T1.TXT is there, the second asking for the Swedish copy: the Finnish bank is
# loaded again after it, and the next command runs on it.
source "$(dirname "$0")/lib.sh" "$1"

ID="007 22.12.2026 /5"
start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

keys k
wait_for 'Arvonko väittämät, Luenko tiedostosta vai Valitsetko\? A/L/V' || fail "no composition question"
expect_text '^Pätevyystutkija: Valitse aina A$' "composition hint"
keys a
wait_for 'Tutkinnon viite: *$' || fail "no identification prompt"
expect_text '^Pätevyystutkija: Merkitse tähän tunnistenumerosi, tutkinnon pvm sekä$' "identification hint"
type_line "$ID"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T' || fail "no printer-or-file question for the paper"
expect_no_text 'Pätevyystutkija: Merkitse' "identification hint after the entry"
keys t
wait_for 'Nimeä koetekstin tiedosto: *$' || fail "no file-name prompt for the paper"
type_line paperi.txt
wait_for 'Kirjoitan koeväittämät tiedostoon PAPERI\.TXT' || fail "paper not announced"
wait_for 'Talletanko väittämien viitteet\?  K/E' || fail "no reference save question"
keys k
wait_for 'Nimeä väittämien viitetiedosto: *$' || fail "no file-name prompt for the references"
type_line sarja.ref
wait_for 'Haluatko oikeiden vastausten kaavaimen\? K/E' || fail "no stencil question"
keys k
wait_for 'kaavaimen\? K/E  K' || fail "stencil answer not echoed"
wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || fail "no printer-or-file question for the stencil"
keys t
wait_for 'Nimeä kaavaintekstin tiedosto: *$' || fail "no file-name prompt for the stencil"
type_line kaavain.txt
wait_for 'Kirjoitan kaavaimen tiedostoon KAAVAIN\.TXT' || fail "stencil not announced"
wait_for 'Haluatko väittämät myös ruotsiksi\? K/E' || fail "no other-language question"
keys e
# The bank is loaded again for the paper wrap width: its report, then the menu.
wait_for 'Yhteensä' || fail "no reload report"
wait_for 'Enter  Jatka' || fail "reload report without Enter"
keys Enter
wait_for 'PÄÄVALIKKO' || fail "no menu after the series"

# The files keep the case of the names typed; documents are CP437 with CR LF.
utf8() { iconv -f CP437 -t UTF-8 "$WORK/$1" | tr -d '\r'; }
for f in paperi.txt sarja.ref kaavain.txt; do
    [ -f "$WORK/$f" ] || fail "$f not written (files: $(ls "$WORK" | tr '\n' ' '))"
done
if [ -f "$WORK/paperi.txt" ] && [ -f "$WORK/kaavain.txt" ]; then
    for f in paperi.txt kaavain.txt; do
        pages=$(tr -cd '\f' < "$WORK/$f" | wc -c)
        utf8 $f | head -1 | grep -Eqx "      Radioamatööritutkinto $(re_quote "$ID") +sivu 1\($pages\)" ||
            fail "$f: first line '$(utf8 $f | head -1)' ($pages pages)"
        utf8 $f | sed -n 2p | grep -qx '      T1-moduli' || fail "$f: second line '$(utf8 $f | sed -n 2p)'"
        grep -aq $'\r\n' "$WORK/$f" || fail "$f: no CR LF line ends"
        grep -aq $'\xc3' "$WORK/$f" && fail "$f: UTF-8 bytes in a CP437 document"
    done
    [ "$(utf8 paperi.txt | grep -c '^      (  ) ')" = 60 ] || fail "paper: not 60 empty boxes"
    [ "$(utf8 kaavain.txt | grep -Ec '^      \( [+-]\)$')" = 60 ] || fail "stencil: not 60 filled boxes"
fi
if [ -f "$WORK/sarja.ref" ]; then
    ref=$(tr -d '\r' < "$WORK/sarja.ref")
    [ "$(printf '%s\n' "$ref" | head -1)" = "$ID" ] || fail "reference file: line 1 '$(printf '%s\n' "$ref" | head -1)'"
    [ "$(utf8 sarja.ref | sed -n 2p)" = "T1.TXT $(data_bank_title T1.TXT)" ] || fail "reference file: bank line '$(utf8 sarja.ref | sed -n 2p)'"
    [ "$(printf '%s\n' "$ref" | grep -Ec '^[0-9]{5}$')" = 15 ] || fail "reference file: not 15 stems"
    [ "$(printf '%s\n' "$ref" | grep -Ec '^[0-9]{5}[A-Z]$')" = 60 ] || fail "reference file: not 60 claims"
    [ "$(tail -c 2 "$WORK/sarja.ref" | od -An -c | tr -d ' ')" = '\r\f' ] || fail "reference file does not end with CR FF"
    # The paper's stems carry the reference numbers of the file's stems, in the same order.
    paper_stems=$(utf8 paperi.txt | grep -Eo '^ +[0-9]+\.  \([0-9]{5}\)' | grep -Eo '[0-9]{5}' | tr '\n' ' ')
    ref_stems=$(printf '%s\n' "$ref" | grep -Ex '[0-9]{5}' | tr '\n' ' ')
    [ "$(echo $paper_stems | wc -w)" = 15 ] && [ "$paper_stems" = "$ref_stems" ] ||
        fail "paper stems '$paper_stems', reference file stems '$ref_stems'"
fi

# The saved file read back: an exam from the file with the 60 claims.
keys t
wait_for 'Luenko tiedostosta\? A/L' || fail "no exam source question"
keys l
wait_for 'Nimeä koeväittämien viitetiedosto: *$' || fail "no file-name prompt"
type_line sarja.ref
wait_for 'Virallinen tutkinto\? K/E' || fail "no official question"
keys e
wait_for "Tutkinto $(re_quote "${ID:0:16}") *$" || fail "identification not read back"
wait_for 'Luin ja hyväksyin 60 tenttiväitettä!' || fail "the reference file does not give 60 claims"
keys Escape
wait_row 15 '^Valinta:$' || fail "Esc after reading did not return to the menu"

keys x
expect_restored "paper series"

# A series: composition A, the identification, the paper to a file, no references, no stencil,
# then the answer to the other-language question.
series_to_other_language() {
    keys k
    wait_for 'Valitsetko\? A/L/V *$' || fail "$1: no composition question"
    keys a
    wait_for 'Tutkinnon viite: *$' || fail "$1: no identification prompt"
    type_line "$1"
    wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T' || fail "$1: no printer-or-file question"
    keys t
    wait_for 'Nimeä koetekstin tiedosto: *$' || fail "$1: no file-name prompt"
    type_line "$1.txt"
    wait_for 'Talletanko väittämien viitteet\?  K/E' || fail "$1: no reference save question"
    keys e
    wait_for 'kaavaimen\? K/E *$' || fail "$1: no stencil question"
    keys e
    wait_for 'Haluatko väittämät myös ruotsiksi\? K/E *$' || fail "$1: no other-language question"
    keys "$2"
}
mkdir -p "$WORK/only-t1"
cp "$RATKO" "$(dirname "$RATKO")/T1.TXT" "$WORK/only-t1/"
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "$WORK/only-t1/ratko su"
module_to_menu 1
series_to_other_language ID1 e
wait_for 'Yhteensä' || fail "ID1: no reload report"
keys Enter
wait_row 15 '^Valinta:$' || fail "ID1: no menu after the series"
series_to_other_language ID2 k
wait_for "^Tiedosto 'T1S\.TXT' on kateissa *$" || fail "ID2: the missing Swedish bank is not reported"
keys Enter
wait_for 'Yhteensä' || fail "ID2: the Finnish bank is not loaded again"
keys Enter
wait_row 15 '^Valinta:$' || fail "ID2: no menu after the series"
keys j
wait_for 'sivu 1 \*\*\*' || fail "J after the series: no page of the Finnish bank"
expect_no_text 'En löydä haluttuja väittämiä' "J after the series"

finish
