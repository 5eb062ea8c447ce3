// The key-help lines of row 25, by name, with the TAB line each brings on row 24, and the TAB
// lines.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

// Ties each key-help line to its texts and its TAB line through position: an enumerator's value is
// the index of its row in kKeyHelp. That row gives the Finnish and Swedish text and a TabLine,
// which in turn leads to a text in kTabLines. tr or tr_print then picks the language of either
// text. A compile-time check keeps enum and table in step, so a new line needs its enumerator and
// its row at the same position.
enum KeyHelpLine {
    kHelpNone,
    kHelpContinue,
    kHelpCancel,
    kHelpNext,
    kHelpNextPgDn,
    kHelpNextPgDnPgUp,
    kHelpNextPgUp,
    kHelpNextCheck,
    kHelpNextPgDnCheck,
    // The four-key lines use tighter spacing and shortened words to fit 80 columns: the Finnish
    // text takes 77, and the spacing of the other rows would add 9 and make it 86.
    kHelpNextPgDnPgUpCheck,
    kHelpNextPgUpCheck,
    kHelpMenu,
    kHelpMenuPgDn,
    kHelpMenuPgDnPgUp,
    kHelpMenuPgUp,
    kHelpDiskette,
    kHelpReferenceShown,
    // Has no Enter entry, unlike the kHelpNext lines with F10, and its TAB line offers only the
    // way back.
    kHelpLastCheck,
    kHelpNextDone,
    kHelpNextPgDnDone,
    kHelpNextPgDnPgUpDone,
    kHelpNextPgUpDone,
    kHelpLastDone,
    kHelpContinueOrCancel,
    kHelpProgress,
    // Not a line but the number of them, 25, as the values run from 0 to 24. It must stay last,
    // and no enumerator may be given a value of its own.
    kKeyHelpLineCount
};

// The TAB line above a key-help line: none, TAB Next (with Shift-TAB Previous from the second
// entry on), both, or Shift-TAB Previous.
enum TabLine { kNoTab, kTabForward, kTabBoth, kTabBack };

namespace console_text {

struct KeyHelpText {
    // Repeats the row's own index, which lets key_help_in_order notice a misplaced row.
    KeyHelpLine line;
    // Test for kNoTab before using this as an index: kTabBoth (2) less one picks entry 1 of
    // kTabLines, but kNoTab (0) would give -1.
    TabLine tab;
    // In CP437 each character is one byte, ä and │ included, so a text's length in bytes is also
    // its width in columns.
    TextPair text;
};

// The array's size comes from its rows rather than from kKeyHelpLineCount, so that a forgotten row
// shows up as a wrong count instead of a zero-filled entry.
inline constexpr KeyHelpText kKeyHelp[] = {
    {kHelpNone, kNoTab,
     {{"", ""}}},
    {kHelpContinue, kNoTab,
     {{"Enter  Jatka"_cp, "Enter  Fortsätt"_cp}}},
    {kHelpCancel, kNoTab,
     {{"Esc  Keskeytä"_cp, "Esc  Avbryt"_cp}}},
    {kHelpNext, kNoTab,
     {{"Enter  Seuraava │ Esc  Keskeytä"_cp, "Enter  Nästa │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDn, kTabForward,
     {{"Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDnPgUp, kTabBoth,
     {{"Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgDn  Följ. sida │ PgUp  Föreg. sida │ Esc  Avbryt"_cp}}},
    {kHelpNextPgUp, kTabBoth,
     {{"Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgUp  Föregående sida │ Esc  Avbryt"_cp}}},
    {kHelpNextCheck, kTabForward,
     {{"Enter  Seuraava │ F10  Tarkasta │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ F10  Granska │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDnCheck, kTabForward,
     {{"Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgDn  Följande sida │ F10  Granska │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDnPgUpCheck, kTabBoth,
     {{"Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"_cp,
       "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Granska │Esc  Avbryt"_cp}}},
    {kHelpNextPgUpCheck, kTabBoth,
     {{"Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt"_cp}}},
    {kHelpMenu, kNoTab,
     {{"Esc  Paluu valikkoon"_cp, "ESC  Tillbaka till menyn"_cp}}},
    {kHelpMenuPgDn, kNoTab,
     {{"Esc  Paluu valikkoon │ PgDn  Seuraava sivu"_cp, "Esc  Tillbaka till menyn │ PgDn  Nästa sida"_cp}}},
    {kHelpMenuPgDnPgUp, kNoTab,
     {{"Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu"_cp,
       "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"_cp}}},
    {kHelpMenuPgUp, kTabBack,
     {{"Esc  Paluu valikkoon │ PgUp  Edellinen sivu"_cp,
       "Esc  Tillbaka till menyn │ PgUp Föregående sida"_cp}}},
    {kHelpDiskette, kNoTab,
     {{"Enter  Levyke asetettu │ Esc  Levykettä ei löydy"_cp,
       "Enter  Disketten är inlagd │ Esc Disketten finns inte"_cp}}},
    {kHelpReferenceShown, kNoTab,
     {{"Enter  Poista näytöstä viitenumero"_cp, "Enter  Avlägsna referensnumret från bildskärmen"_cp}}},
    {kHelpLastCheck, kTabBack,
     {{"PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
       "PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt"_cp}}},
    {kHelpNextDone, kTabForward,
     {{"Enter  Seuraava │ F10  Valmis │ Esc  Keskeytä"_cp, "Enter  Nästa │ F10  Färdigt │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDnDone, kTabForward,
     {{"Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgDn  Följande sida │ F10  Färdigt │ Esc  Avbryt"_cp}}},
    {kHelpNextPgDnPgUpDone, kTabForward,
     {{"Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Valmis │Esc Keskeytä"_cp,
       "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Färdigt │Esc  Avbryt"_cp}}},
    {kHelpNextPgUpDone, kTabForward,
     {{"Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
       "Enter  Nästa │ PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt"_cp}}},
    {kHelpLastDone, kTabBack,
     {{"PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
       "PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt"_cp}}},
    {kHelpContinueOrCancel, kNoTab,
     {{"Enter  Jatka │ Esc Keskeytä"_cp, "Enter  Fortsätt │ Esc  Avbryt"_cp}}},
    {kHelpProgress, kNoTab,
     {{"Enter  Harjoittele heikkoja │ T  Tyhjennä historia │ Esc  Paluu valikkoon"_cp,
       "Enter  Öva på svaga │ T  Töm historiken │ Esc  Tillbaka till menyn"_cp}}},
};

// Each line at the place of its name.
consteval bool key_help_in_order() {
    // With the rows of kHelpContinue and kHelpCancel swapped, the second row holds 2 while i is 1,
    // and the check fails there.
    int i = 0;
    for (const KeyHelpText& entry : kKeyHelp)
        if (entry.line != i++) return false;
    // The loop alone would accept a table that stops early: without its last row i ends at 24, not
    // 25.
    return i == kKeyHelpLineCount;
}
// A mismatch stops the build, so no lookup by name can show another line's text at run time.
static_assert(key_help_in_order());

// By TabLine less one: TAB Next, both, Shift-TAB Previous.
inline constexpr TextPair kTabLines[] = {
    {{"TAB  Seuraava"_cp, "TAB  Nästa"_cp}},
    {{"TAB  Seuraava │ Shift-TAB  Edellinen"_cp, "TAB  Nästa │ Shift-TAB  Föregående"_cp}},
    {{"Shift-TAB  Edellinen"_cp, "Shift-TAB  Föregående"_cp}},
};

}  // namespace console_text
