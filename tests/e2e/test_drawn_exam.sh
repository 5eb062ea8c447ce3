#!/bin/bash
# A drawn T1 exam on the real program and the sample bank: answered with a mix of keys, paged,
# finished with F10, graded and reviewed; then the terminal is restored.
source "$(dirname "$0")/lib.sh" "$1"

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1
keys t
wait_for 'Arvonko väittämät' || fail "no exam source question"
keys a
wait_for 'sivu 1 \*\*\*' || fail "no first page"
screen_row 25 | grep -q 'F10  Tarkasta' || fail "exam key help without F10: $(screen_row 25)"
# Answers: the box under the cursor takes each mark and the cursor moves on.
keys +
wait_for '│ \+ │' || fail "+ not recorded"
keys -
wait_for '│ - │' || fail "- not recorded"
keys k e o v
keys PgDn
wait_for 'sivu 2 \*\*\*' || fail "PgDn did not go to page 2"
keys PgUp
wait_for 'sivu 1 \*\*\*' || fail "PgUp did not go back to page 1"
grep_count=$(screen_text | grep -c '│ [+-] │')
[ "$grep_count" -ge 4 ] || fail "answers of page 1 not kept ($grep_count)"
keys End
wait_gone 'sivu 1 \*\*\*' || fail "End stayed on page 1"
keys Home
wait_for 'sivu 1 \*\*\*' || fail "Home did not go to page 1"
keys F10
wait_for 'Tuloksesi on kohta kohdalta' || fail "no results"
wait_for 'Vastasit [0-9]+ oikein 60:sta' || fail "no count of 60 claims"
wait_for 'Kokonaisarvio on' || fail "no overall grade"
keys Enter
wait_for 'Näytänkö väittämät' || fail "no review question"
keys k
wait_for 'Enter  Seuraava │ Esc  Keskeytä' || fail "no review page"
keys Enter
keys Escape
wait_for 'PÄÄVALIKKO' || fail "Esc did not end the review"
keys x
expect_restored "drawn exam"

finish
