#!/bin/bash
# Start-up of the real program under three terminal settings: the language question, the title
# for 3 seconds in its colours, the module question, the main menu, X, and the terminal restored.
source "$(dirname "$0")/lib.sh" "$1"

check_startup() {
    local label=$1
    shift
    start_shell "$@"
    stty_snapshot before || fail "$label: no stty"
    shell_cmd "clear; $RATKO"
    wait_for 'Valitse kieli \.\.\. Välj språk' || fail "$label: no language question"
    expect_row 3 "   1. Suomi"
    expect_row 6 "Valinta ... Val:"
    keys 1
    wait_for 'HARJOITTELU RADIOAMATÖÖRITUTKINNON' || fail "$label: no title"
    expect_row 2 "              HARJOITTELU RADIOAMATÖÖRITUTKINNON T-MODULEJA VARTEN"
    expect_row 3 "                                  Versio 2.00"
    # Row 2 white (bright), row 4 light cyan, in whichever form the terminal takes them.
    local colours
    colours=$(screen_colours)
    echo "$colours" | sed -n 2p | grep -Eq $'\e\\[(1;)?(97|1;37|37;1|38;5;15)m|\e\\[1m' ||
        fail "$label: title row not white: $(echo "$colours" | sed -n 2p | cat -v | head -c 80)"
    echo "$colours" | sed -n 4p | grep -Eq $'\e\\[(1;)?(96|1;36|36;1|38;5;14)m|\e\\[1m\e\\[36m|36m' ||
        fail "$label: credit row not light cyan: $(echo "$colours" | sed -n 4p | cat -v | head -c 80)"
    wait_for 'Moduli T1 vai T2\? 1/2' || fail "$label: no module question"
    keys 1
    # The load report of the sample bank, with the key-help line white on brown.
    wait_for 'Yhteensä' || fail "$label: no load report"
    expect_row 7 "          Väiteryhmä                                                Väitteitä"
    expect_row 9 "$(printf '%10s%-60s %6d' '' "$(data_group_title T1.TXT 01)" "$(data_claims T1.TXT | grep -c '^01')")"
    expect_row 25 "                                  Enter  Jatka"
    screen_colours | sed -n 25p | grep -Eq $'\e\\[[0-9;]*(43|48;5;3)[;m]' ||
        fail "$label: key-help line not on brown: $(screen_colours | sed -n 25p | cat -v | head -c 80)"
    screen_colours | sed -n 25p | grep -Eq $'\e\\[([0-9;]*;)?(1|97|38;5;15)[;m]' ||
        fail "$label: key-help line not bright white: $(screen_colours | sed -n 25p | cat -v | head -c 80)"
    keys Enter
    wait_for 'PÄÄVALIKKO' || fail "$label: no main menu"
    expect_row 3 "PÄÄVALIKKO"
    expect_row 5 "   H  Heikot väittämät ja edistyminen"
    expect_row 6 "   J  Jokainen väittämä kertaalleen"
    expect_row 8 "   M  Moduuli  T1 --> T2"
    expect_row 13 "   X  Lopeta"
    [ "$(alternate_on)" = 1 ] || fail "$label: not on the alternate screen"
    keys x
    expect_restored "$label"
}

check_startup "tmux-256color" TERM=tmux-256color LANG=C.UTF-8
check_startup "screen (8 colours)" TERM=screen LANG=C.UTF-8
check_startup "LANG unset" -u LANG -u LC_ALL -u LC_CTYPE TERM=tmux-256color

# Swedish from the switch: no question, the Swedish menu sorted B E I M R S T V X.
start_shell TERM=tmux-256color LANG=C.UTF-8
shell_cmd "$RATKO sv"
wait_for 'TRÄNING TILL RADIOAMATÖREXAMENS' || fail "sv: no Swedish title"
wait_for 'Modul T1 eller T2\? 1/2' || fail "sv: no module question"
keys 2
wait_for 'Sammanlagt' || fail "sv: no load report"
expect_row 1 "              Provet är uppbyggt av påståenden, som Du skall svara"
keys Enter
wait_for 'HUVUDMENY' || fail "sv: no menu"
expect_row 5 "   B  Bläddra på slump"
expect_row 8 "   M  Modul  T2 --> T1"
expect_row 9 "   R  Repetera svaga påståenden, framsteg"
expect_row 13 "   X  Sluta"
keys X
wait_for '^\$' || fail "sv: did not end"

finish
