#!/bin/bash
# The guidance viewer in both languages: every page of TOPAS (O) and TGUIDE (I) as in the
# sources, the key-help line of each position (and the Shift-TAB line on the last page), paging
# past both ends, Home, F8 / F7 / F3, and Esc back to the menu; the main area light grey on black
# after the TAB line of the last page has gone (also with BW).
source "$(dirname "$0")/lib.sh" "$1"

# The lines of page P (0-based) of a guidance source: pages are separated by lines starting "*".
page_lines() { LC_ALL=C.UTF-8 awk -v p="$2" '/^\*/ { n++; next } n == p' "$DATA_DIR/$1"; }
page_count() { echo $(( $(grep -c '^\*' "$DATA_DIR/$1") + 1 )); }

# Page P of the file is on the screen: its lines from row 1, blank rows down to the key-help
# area, the key-help line (and the TAB line above it when there is one).
check_page() {
    local file=$1 page=$2 help=$3 tab=$4 label="$1 page $2" row=1 line first
    first=$(page_lines "$file" "$page" | head -1)
    wait_row 1 "^$(re_quote "$first")$" || fail "$label: first line '$first' not on row 1"
    wait_for "$(re_quote "$help")" || fail "$label: no key help '$help'"
    while IFS= read -r line; do
        expect_row $row "$line"
        row=$((row + 1))
    done < <(page_lines "$file" "$page")
    expect_centered 25 "$help"
    if [ -n "$tab" ]; then
        expect_blank_rows $row 23
        expect_centered 24 "$tab"
        expect_black_background 1 23 "$label"
    else
        expect_blank_rows $row 24
        expect_black_background 1 24 "$label"
    fi
}

# A whole pass through the viewer of one language; the keys are those for next, previous, leave.
walk_guidance() {
    local file=$1 next=$2 previous=$3 leave=$4 first=$5 middle=$6 last=$7 tab=$8
    local pages p
    pages=$(page_count "$file")
    [ "$pages" -ge 3 ] || fail "$file: expected at least 3 pages in the source, found $pages"
    check_page "$file" 0 "$first"
    for p in $(seq 1 $((pages - 1))); do
        keys "$next"
        if [ "$p" -lt $((pages - 1)) ]; then check_page "$file" "$p" "$middle"; else check_page "$file" "$p" "$last" "$tab"; fi
    done
    # Past the last page: the same page again.
    keys "$next"
    check_page "$file" $((pages - 1)) "$last" "$tab"
    # Back from the last page: the Shift-TAB line of the last page must not stay behind.
    keys "$previous"
    check_page "$file" $((pages - 2)) "$middle"
    keys Home
    check_page "$file" 0 "$first"
    # Before the first page: the same page again.
    keys "$previous"
    check_page "$file" 0 "$first"
    keys "$next"
    check_page "$file" 1 "$middle"
    keys "$leave"
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

keys o
walk_guidance TOPAS NPage PPage Escape \
    "Esc  Paluu valikkoon │ PgDn  Seuraava sivu" \
    "Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu" \
    "Esc  Paluu valikkoon │ PgUp  Edellinen sivu" \
    "Shift-TAB  Edellinen"
wait_for 'PÄÄVALIKKO' || fail "Esc did not return to the menu"
expect_row 15 "Valinta:"
expect_black_background 1 25 "menu after the guidance"

# Swedish: the other file, read after the language switch; F8, F7 and F3 do what PgDn, PgUp and
# Esc do.
keys v
wait_for 'Sammanlagt' || fail "no Swedish load report"
keys Enter
wait_for 'HUVUDMENY' || fail "no Swedish menu"
keys i
walk_guidance TGUIDE F8 F7 F3 \
    "Esc  Tillbaka till menyn │ PgDn  Nästa sida" \
    "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida" \
    "Esc  Tillbaka till menyn │ PgUp Föregående sida" \
    "Shift-TAB  Föregående"
wait_for 'HUVUDMENY' || fail "F3 did not return to the menu"
keys I
check_page TGUIDE 0 "Esc  Tillbaka till menyn │ PgDn  Nästa sida"
keys NPage
check_page TGUIDE 1 "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"
keys Escape
wait_for 'HUVUDMENY' || fail "Esc did not return to the Swedish menu"
expect_row 15 "Val:"

keys x
expect_restored "guidance"

# BW: the key-help line black on light grey, and nothing of it left in the main area or on the
# menu after the last page's TAB line.
shell_cmd "$RATKO su bw"
module_to_menu 1
keys o
wait_for 'PgDn  Seuraava sivu' || fail "BW: no guidance"
for p in $(seq 2 "$(page_count TOPAS)"); do keys NPage; done
wait_for 'Shift-TAB  Edellinen' || fail "BW: no last page"
keys PPage
wait_gone 'Shift-TAB  Edellinen' || fail "BW: TAB line stays"
expect_black_background 1 24 "BW, page before the last"
keys Escape
wait_for 'PÄÄVALIKKO' || fail "BW: Esc did not return to the menu"
expect_black_background 1 25 "BW, menu after the guidance"
keys x
expect_restored "guidance BW"

finish
