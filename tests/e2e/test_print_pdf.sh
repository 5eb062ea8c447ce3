#!/bin/bash
# A paper series printed through a real CUPS queue to a PDF: the exam paper goes to the printer
# (a cups-pdf queue), the stencil to a file; the PDF has one page per document page, and the
# first page is rendered to PNG for a look. Skipped (exit 77) where CUPS or cups-pdf is missing.
source "$(dirname "$0")/lib.sh" "$1"

make_pdf_queue RatkoPDF lp pdfinfo pdftoppm
OUT="$HOME/PDF"
mkdir -p "$OUT"
before=$(ls "$OUT" 2>/dev/null | wc -l)

start_shell TERM=tmux-256color LANG=C.UTF-8 LPDEST=$PDF_QUEUE
shell_cmd "$RATKO su"
module_to_menu 1
keys k
wait_for 'A/L/V' || fail "no composition question"
keys a
wait_for 'Tutkinnon viite:' || fail "no identification prompt"
keys -l "PDF 1"
keys Enter
wait_for 'Kirjoittimelle vai Tiedostoksi' || fail "no printer question"
keys k
wait_for 'Kirjoitan koeväittämät paperille' || fail "paper not announced"
wait_for 'Talletanko' || fail "no reference question"
keys e
wait_for 'kaavaimen\? K/E' || fail "no stencil question"
keys k
wait_for 'Tiedostoksi\? K/T *$' || fail "no printer question for the stencil"
keys t
keys -l "$WORK/stencil.txt"
keys Enter
wait_for 'myös ruotsiksi' || fail "no other-language question"
keys e
wait_for 'Enter  Jatka' || fail "no reload report"
keys Enter
wait_for 'PÄÄVALIKKO' || fail "no menu after the series"
keys x

pdf=""
for i in $(seq 1 200); do
    [ "$(ls "$OUT" | wc -l)" -gt "$before" ] && { pdf=$(ls -t "$OUT"/*.pdf | head -1); break; }
    sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF from the queue"
if [ -n "$pdf" ]; then
    for i in $(seq 1 50); do pdfinfo "$pdf" >/dev/null 2>&1 && break; sleep 0.1; done
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    # The stencil has the paper's pages; each ends with a form feed.
    expected=$(tr -cd '\f' < "$WORK/stencil.txt" | wc -c)
    [ "$pages" = "$expected" ] || fail "PDF has $pages pages, the document $expected"
    pdftoppm -r 60 -f 1 -l 1 -png "$pdf" "$WORK/page" 2>/dev/null || fail "PDF does not render"
    [ -n "${RATKO_KEEP_PNG:-}" ] && cp "$WORK"/page*.png "$RATKO_KEEP_PNG"
    rm -f "$pdf"
fi
finish
