#!/bin/bash
# PRN of ratko.exe under wine: the paper series of a reference file printed through the Windows
# spooler, which wine hands to CUPS (a cups-pdf queue named by RATKO_PRINTER). Each document
# comes out as a PDF with one page per form feed of the same document written to a file, its text
# (Finnish letters and the box lines included) as on paper, 80 columns wide. Skipped where CUPS or
# cups-pdf is missing.
# Arguments: build/ratko, the Windows build directory, the pane-cells program.
source "$(dirname "$0")/../lib.sh" "$1"
WIN=$(cd "$2" && pwd)
WINE_RUN="$(cd "$(dirname "$0")/../../../tools" && pwd)/wine-run.sh"

make_pdf_queue RatkoWinPDF pdfinfo pdftotext
# Wine learns of the CUPS queues when its server starts: a server still running from an earlier
# test would not know the new queue, so wait until it has gone (the test runs alone).
WINEPREFIX=$WIN/wine-prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
OUT="$HOME/PDF"
mkdir -p "$OUT"
ls "$OUT" > "$WORK/pdfs.before"

ENTRIES="01001 01001A 01001B 01001C 01001D 02001 02001A 02001B 02001C 02001D 03001 03001A 03001B 03001C 03001D"
{
    printf 'PRN WINE 1\r\n'
    printf 'T1.TXT ratko-n\x84ytepankki\r\n'
    for entry in $ENTRIES; do printf '%s\r\n' "$entry"; done
    printf '\r\f'
} > "$WORK/koe.ref"

# The series: the paper and the stencil to the destination key (k the printer, t a file).
series() {
    local paper=$1 stencil=$2
    start_shell TERM=tmux-256color LANG=C.UTF-8 RATKO_PRINTER=$PDF_QUEUE
    shell_cmd "cd $WORK && $WINE_RUN $WIN/wine-prefix $WIN/ratko.exe su 2>wine.log"
    module_to_menu 1 || return
    keys k
    wait_for 'A/L/V' || { fail "no composition question"; return; }
    keys l
    wait_for 'viitetiedosto: *$' || fail "no file-name prompt"
    type_line koe.ref
    wait_for 'Virallinen tutkinto\? K/E' || fail "no official question"
    keys e
    wait_for 'Luin ja hyväksyin 12 tenttiväitettä!' || fail "the reference file was not read"
    keys Enter
    local document which=paper
    for document in "$paper" "$stencil"; do
        wait_for 'Kirjoittimelle vai Tiedostoksi\? K/T *$' || { fail "no printer-or-file question"; return; }
        if [ "$document" = PRN ]; then
            keys k
            wait_for 'paperille|kirjoittimelle' || fail "printing not announced"
        else
            keys t
            wait_for 'tiedosto: *$' || fail "no file-name prompt"
            type_line "$document"
        fi
        if [ $which = paper ]; then
            wait_for 'kaavaimen\? K/E *$' || fail "no stencil question"
            keys k
            which=stencil
        fi
    done
    wait_for 'myös ruotsiksi\? K/E' || fail "no other-language question"
    keys e
    wait_for 'Enter  Jatka' || fail "no reload report"
    keys Enter
    wait_for 'PÄÄVALIKKO' || fail "no menu after the series"
    keys x
    wait_for '^\$' || fail "no shell prompt after the program"
}

series paperi.txt kaavain.txt
series PRN PRN

# The two print jobs' PDFs, the paper's first.
pdfs=()
for i in $(seq 1 300); do
    mapfile -t pdfs < <(ls -tr "$OUT" | grep -vxF -f "$WORK/pdfs.before" | grep '\.pdf$')
    [ ${#pdfs[@]} -ge 2 ] && break
    sleep 0.1
done
[ ${#pdfs[@]} = 2 ] || fail "expected 2 PDFs from the queue, got ${#pdfs[@]}: ${pdfs[*]}"
documents=(paperi.txt kaavain.txt)
for n in 0 1; do
    pdf="$OUT/${pdfs[$n]}"
    [ -f "$pdf" ] || continue
    for i in $(seq 1 50); do pdfinfo "$pdf" >/dev/null 2>&1 && break; sleep 0.1; done
    file="$WORK/${documents[$n]}"
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    expected=$(tr -cd '\f' < "$file" | wc -c)
    [ "$pages" = "$expected" ] || fail "${documents[$n]}: the PDF has $pages pages, the document $expected"
    pdftotext -layout "$pdf" "$WORK/printed.txt"
    # The first line as the file has it (CP437 there), its words in the same order.
    first=$(iconv -f CP437 -t UTF-8 "$file" | head -1 | tr -d '\r' | tr -s ' ' | sed 's/^ //; s/ $//')
    tr -s ' ' < "$WORK/printed.txt" | grep -qF -- "$first" || fail "${documents[$n]}: '$first' not in the PDF: $(head -3 "$WORK/printed.txt")"
    grep -q 'Radioamatööritutkinto PRN WINE 1' "$WORK/printed.txt" || fail "${documents[$n]}: no identification with ö"
    rm -f "$pdf"
done
grep -q '┌───┐\|(  )\|( +)\|( -)' "$WORK/printed.txt" || fail "no answer boxes in the stencil's PDF"

finish
