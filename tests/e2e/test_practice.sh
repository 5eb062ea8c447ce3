#!/bin/bash
# Practice on the real program: J (every statement once) with a right and a wrong answer, the
# feedback page with the correct answer and the explanation, the box back at "?", "!" for the
# correct answer, the reference-number popup and its removal, F10 with the results and no review
# question; S (random browsing) ended with F10 goes back to the menu without results. A bank whose
# first claim is taller than the rest of its stem's page: the page holds the stem and the claim,
# the cursor stands in the claim's box, and + answers it.
source "$(dirname "$0")/lib.sh" "$1"

BANK=T1.TXT
opposite() { [ "$1" = + ] && echo - || echo +; }
# The first characters of a text, as a regular expression (statement texts wrap on the screen).
start_of() { re_quote "$(printf '%s' "$1" | LC_ALL=C.UTF-8 cut -c1-"${2:-25}")"; }
box_row() { echo "^│ $(re_quote "$1") │ $(start_of "$2")"; }

title=$(data_group_title $BANK 01)
stem=$(data_stem $BANK 01001)
text_a=$(data_claim $BANK 01001A); kind_a=$(data_kind $BANK 01001A)
text_b=$(data_claim $BANK 01001B); kind_b=$(data_kind $BANK 01001B)
text_c=$(data_claim $BANK 01001C); kind_c=$(data_kind $BANK 01001C)
explanation_b=$(data_explanation $BANK 01001B)
[ -n "$explanation_b" ] || fail "the sample claim 01001B has no explanation any more"
[ -z "$(data_explanation $BANK 01001C)" ] || fail "the sample claim 01001C has an explanation now"
claims=$(data_claims $BANK | wc -l)

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO su"
module_to_menu 1

# J: page 1 of group 01, the stem and the first claims with empty boxes, the cursor in box A.
keys j
wait_for "\*\*\* $(re_quote "$title"), sivu 1 \*\*\*" || fail "J: no first page"
expect_row_match 1 "^ +\*\*\* $(re_quote "$title"), sivu 1 \*\*\*$"
expect_row_match 4 "^$(start_of "$stem")"
expect_row_match 7 "$(box_row '?' "$text_a")"
expect_row_match 10 "$(box_row '?' "$text_b")"
expect_centered 25 "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"
expect_cursor 3 7 "J, first claim"

# The right answer to A is kept and the cursor moves on to B.
keys -- "$kind_a"
wait_row 7 "$(box_row "$kind_a" "$text_a")" || fail "right answer to A not shown in its box"
expect_cursor 3 10 "after a right answer"

# A wrong answer to B: the feedback page with the correct answer in light cyan and the explanation.
keys -- "$(opposite "$kind_b")"
wait_for "$(start_of "$explanation_b" 40)" || fail "wrong answer: no feedback page with the explanation"
expect_row_match 2 "^$(start_of "$stem")"
expect_row_match 6 "$(box_row "$kind_b" "$text_b")"
screen_colours | sed -n 6p | grep -Eq $'\e\\[(1;)?(96|1;36|36;1|38;5;14)m' ||
    fail "feedback: the correct answer not in light cyan: $(screen_colours | sed -n 6p | cat -v | head -c 80)"
expect_row_match 9 "^      $(start_of "$explanation_b" 40)"
expect_no_text '\*\*\* .*sivu 1' "feedback page"
expect_centered 25 "Enter  Jatka"
# The page's TAB line has gone: nothing of the key-help colours stays in the main area.
expect_black_background 1 24 "feedback page"

# Enter: the page again, B still unanswered and the cursor back in its box.
keys Enter
wait_row 1 'sivu 1 \*\*\*' || fail "Enter did not return to the page"
wait_row 10 "$(box_row '?' "$text_b")" || fail "B does not show ? after the feedback"
expect_row_match 7 "$(box_row "$kind_a" "$text_a")"
expect_cursor 3 10 "back from the feedback"

# '#': the reference number of B in a framed popup; Enter removes it and the page is as before.
before=$(screen_text)
keys '#'
wait_for 'Väittämän viitenumero on' || fail "#: no popup"
expect_row_match 10 "^│ # │"
expect_row_match 13 '╔═{34}╗$'
expect_row_match 15 "║ +Väittämän viitenumero on +║$"
expect_row_match 16 "║ +T1\.TXT versio $(re_quote "$(data_bank_subtitle $BANK)") +║$"
expect_row_match 17 "║ +$(re_quote "$(data_bank_title $BANK)") 01001 B +║$"
expect_row_match 19 '╚═{34}╝$'
expect_centered 25 "Enter  Poista näytöstä viitenumero"
keys Enter
wait_gone 'Väittämän viitenumero on' || fail "Enter did not remove the popup"
wait_for 'Esc  Keskeytä' || fail "the page's key help not back"
[ "$(screen_text)" = "$before" ] || fail "the page differs after the popup: $(diff <(echo "$before") <(screen_text) | tr '\n' ' ')"

# '!' on C: its correct answer and, without an explanation in the bank, the standard sentence.
keys Enter
expect_cursor 3 13 "Enter to C"
keys '!'
if [ "$kind_c" = + ]; then sentence="Väite pitää paikkansa!"; else sentence="Väite on väärä!"; fi
wait_for "$(re_quote "$sentence")" || fail "!: no feedback with '$sentence'"
expect_text "$(box_row "$kind_c" "$text_c")" "! feedback"
keys Enter
wait_row 13 "$(box_row '?' "$text_c")" || fail "C is not unanswered after '!'"

# F10: the results of the whole bank, 1 right of all its claims, then the menu without review.
keys F10
wait_for 'Tuloksesi on kohta kohdalta' || fail "F10: no results"
expect_row 1 "Tuloksesi on kohta kohdalta"
expect_row 3 "$title: heikko"
expect_text "^Vastasit 1 oikein $claims:sta$" "results"
expect_text '^Kokonaisarvio on heikko$' "results"
expect_centered 25 "Enter  Jatka"
keys Enter
wait_for 'PÄÄVALIKKO' || fail "Enter after the results did not return to the menu"
expect_no_text 'Näytänkö' "after J"

# S: random browsing; F10 ends it without results (results would wait for Enter).
keys s
wait_for 'sivu 1 \*\*\*' || fail "S: no first page"
expect_centered 25 "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"
keys F10
wait_for 'PÄÄVALIKKO' || fail "F10 in random browsing did not return to the menu"
expect_no_text 'Tuloksesi' "after S"

keys x
expect_restored "practice"

SEAL="$(dirname "$RATKO")/ratko-seal"
mkdir -p "$WORK/tall"
{
    printf 'Pitkä"1\n01000 * Ryhmä\n01001 %% Kanta\n01001A+ Ensimmäinen rivi'
    for i in $(seq 2 18); do printf '\nrivi %d jatkuu tässä yhden näyttörivin verran sanoja ja vielä muutama' "$i"; done
    printf '\n01001B- b\n01001C+ c\n01001D- d\n'
} > "$WORK/tall.txt"
"$SEAL" --from-utf8 "$WORK/tall.txt" "$WORK/tall/T1.TXT" || fail "sealing the tall bank failed"
cp "$RATKO" "$WORK/tall/"
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "$WORK/tall/ratko su"
module_to_menu 1
keys j
wait_for 'Ryhmä, sivu 1 \*\*\*' || fail "tall claim: no page 1"
wait_row 7 '^│ \? │ Ensimmäinen rivi' || fail "tall claim: not on its stem's page"
expect_text '^Kanta$' "tall claim"
expect_cursor 3 7 "tall claim"
keys +
wait_row 7 '^│ \+ │ Ensimmäinen rivi' || fail "tall claim: + did not answer it"
expect_no_text 'Väite on' "tall claim: no feedback"
keys Enter
wait_for 'Ryhmä, sivu 2 \*\*\*' || fail "tall claim: Enter did not go to page 2"
wait_row 7 '^│ \? │ b' || fail "tall claim: page 2 does not start with the second claim"

finish
