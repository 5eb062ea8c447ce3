#!/bin/bash
# The module and language switches of the main menu: start-up in Swedish from the switch, M from
# T1 to T2 and back (the other module's load report, the menu suffix), S to the Finnish texts and
# V back to Swedish (the report of the same module in the other language, the sorted menu).
source "$(dirname "$0")/lib.sh" "$1"

# The load report of a statement file: its groups with their claim counts and the total, all
# counted from the UTF-8 source of the sample bank.
check_report() {
    local file=$1 heading=$2 count_heading=$3 total_word=$4 label="report of $1"
    local row=9 total=0 gg title n
    wait_for "$total_word" || { fail "$label: not shown"; return; }
    wait_for "$(re_quote "$5")" || fail "$label: no key help"
    expect_row_match 5 "^ +$(re_quote "$(data_bank_title "$file")")$"
    expect_row_match 7 "^ {10}$heading +$count_heading$"
    for gg in $(grep -Eo '^[0-9]{2}000 \*' "$DATA_DIR/$file" | cut -c1-2); do
        title=$(data_group_title "$file" "$gg")
        n=$(data_claims "$file" | grep -c "^$gg")
        expect_row_match $row "^ {10}$(re_quote "$title") +$n$"
        total=$((total + n))
        row=$((row + 1))
    done
    expect_row_match $row '^ {10}-{60,}$'
    expect_row_match $((row + 1)) "^ {10}$total_word +$total$"
    expect_centered 25 "$5"
}

# The menu of a language, rows 3 to 15, with the module suffix behind the M item.
check_menu() {
    local language=$1 suffix=$2 row=5 item
    if [ "$language" = fi ]; then
        wait_for 'PÄÄVALIKKO' || { fail "no Finnish menu"; return; }
        expect_row 3 "PÄÄVALIKKO"
        for item in "H  Heikot väittämät ja edistyminen" "J  Jokainen väittämä kertaalleen" "K  Koesarja paperille" "M  Moduuli  $suffix" \
            "O  Opastus" "S  Satunnaista selailua" "T  Tentti" "V  Välj svenska språket" "X  Lopeta"; do
            expect_row $row "   $item"
            row=$((row + 1))
        done
        expect_row 15 "Valinta:"
    else
        wait_for 'HUVUDMENY' || { fail "no Swedish menu"; return; }
        expect_row 3 "HUVUDMENY"
        for item in "B  Bläddra på slump" "E  Examen på papper" "I  Information" "M  Modul  $suffix" \
            "R  Repetera svaga påståenden, framsteg" "S  Suomenkieliset tekstit" "T  Tentamen" "V  Varje påstående en gång" "X  Sluta"; do
            expect_row $row "   $item"
            row=$((row + 1))
        done
        expect_row 15 "Val:"
    fi
}

start_shell TERM=tmux-256color LANG=C.UTF-8
stty_snapshot before || fail "no stty"
shell_cmd "$RATKO sv"
wait_for 'Modul T1 eller T2\? 1/2' || fail "no Swedish module question"
expect_row 1 "Välj mellan"
expect_row 2 "Modul T1 eller T2? 1/2"
keys 1
check_report T1S.TXT Påståendegrupp Påståenden Sammanlagt "Enter  Fortsätt"
keys Enter
check_menu sv "T1 --> T2"

# M: the T2 bank in Swedish, then back to T1.
keys m
check_report T2S.TXT Påståendegrupp Påståenden Sammanlagt "Enter  Fortsätt"
keys Enter
check_menu sv "T2 --> T1"
keys M
check_report T1S.TXT Påståendegrupp Påståenden Sammanlagt "Enter  Fortsätt"
keys Enter
check_menu sv "T1 --> T2"

# S in the Swedish menu: the Finnish texts of the same module; V back to Swedish; S once more.
keys s
check_report T1.TXT Väiteryhmä Väitteitä Yhteensä "Enter  Jatka"
keys Enter
check_menu fi "T1 --> T2"
keys m
check_report T2.TXT Väiteryhmä Väitteitä Yhteensä "Enter  Jatka"
keys Enter
check_menu fi "T2 --> T1"
keys v
check_report T2S.TXT Påståendegrupp Påståenden Sammanlagt "Enter  Fortsätt"
keys Enter
check_menu sv "T2 --> T1"
keys S
check_report T2.TXT Väiteryhmä Väitteitä Yhteensä "Enter  Jatka"
keys Enter
check_menu fi "T2 --> T1"

keys x
expect_restored "switches"

finish
