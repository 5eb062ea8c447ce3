// The one table from curses key codes to PC key codes (design: F1-F10 59-68, Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Insert 82, Delete 83, Shift+Tab 15).

#include "platform/terminal_keys.h"

#include <curses.h>

#include "platform/backend.h"

namespace {

struct KeyMapping {
    int curses_key;
    int pc_code;
};

constexpr int ext(int scan) { return kExtendedKey + scan; }

const KeyMapping kKeyTable[] = {
    {KEY_F(1), ext(59)},  {KEY_F(2), ext(60)},  {KEY_F(3), ext(61)},   {KEY_F(4), ext(62)},
    {KEY_F(5), ext(63)},  {KEY_F(6), ext(64)},  {KEY_F(7), ext(65)},   {KEY_F(8), ext(66)},
    {KEY_F(9), ext(67)},  {KEY_F(10), ext(68)}, {KEY_F(11), ext(133)}, {KEY_F(12), ext(134)},
    {KEY_HOME, ext(71)},  {KEY_UP, ext(72)},    {KEY_PPAGE, ext(73)},  {KEY_LEFT, ext(75)},
    {KEY_B2, ext(76)},    {KEY_RIGHT, ext(77)}, {KEY_END, ext(79)},    {KEY_DOWN, ext(80)},
    {KEY_NPAGE, ext(81)}, {KEY_IC, ext(82)},    {KEY_DC, ext(83)},     {KEY_BTAB, ext(15)},
    {KEY_A1, ext(71)},    {KEY_A3, ext(73)},    {KEY_C1, ext(79)},     {KEY_C3, ext(81)},
    {KEY_BACKSPACE, 8},   {KEY_ENTER, 13},
};

}  // namespace

int pc_key_for_curses(int curses_key) {
    for (const KeyMapping& k : kKeyTable)
        if (k.curses_key == curses_key) return k.pc_code;
    // Shift+F1..F10 and Ctrl+F1..F10 as most terminfo entries number them.
    if (curses_key >= KEY_F(13) && curses_key <= KEY_F(22)) return ext(84 + curses_key - KEY_F(13));
    if (curses_key >= KEY_F(25) && curses_key <= KEY_F(34)) return ext(94 + curses_key - KEY_F(25));
    return -1;
}
