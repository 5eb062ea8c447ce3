// Texts of the console dialogues: the key-help lines, the TAB lines, the yes/no keys and the
// request for a terminal of 80 x 25.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace console_text {

inline constexpr int kKeyHelpLineCount = 24;

inline constexpr TextPair kKeyHelp[] = {
    {{"", ""}},
    {{"Enter  Jatka"_cp, "Enter  Fortsätt"_cp}},
    {{"Esc  Keskeytä"_cp, "Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ Esc  Keskeytä"_cp, "Enter  Nästa │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgDn  Följ. sida │ PgUp  Föreg. sida │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgUp  Föregående sida │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ F10  Tarkasta │ Esc  Keskeytä"_cp, "Enter  Nästa │ F10  Granska │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgDn  Följande sida │ F10  Granska │ Esc  Avbryt"_cp}},
    {{"Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"_cp,
      "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Granska │Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt"_cp}},
    {{"Esc  Paluu valikkoon"_cp, "ESC  Tillbaka till menyn"_cp}},
    {{"Esc  Paluu valikkoon │ PgDn  Seuraava sivu"_cp, "Esc  Tillbaka till menyn │ PgDn  Nästa sida"_cp}},
    {{"Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu"_cp,
      "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"_cp}},
    {{"Esc  Paluu valikkoon │ PgUp  Edellinen sivu"_cp, "Esc  Tillbaka till menyn │ PgUp Föregående sida"_cp}},
    {{"Enter  Levyke asetettu │ Esc  Levykettä ei löydy"_cp,
      "Enter  Disketten är inlagd │ Esc Disketten finns inte"_cp}},
    {{"Enter  Poista näytöstä viitenumero"_cp, "Enter  Avlägsna referensnumret från bildskärmen"_cp}},
    {{"PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"_cp,
      "PgUp  Föregående sida │ F10  Granska │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ F10  Valmis │ Esc  Keskeytä"_cp, "Enter  Nästa │ F10  Färdigt │ Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgDn  Följande sida │ F10  Färdigt │ Esc  Avbryt"_cp}},
    {{"Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Valmis │Esc Keskeytä"_cp,
      "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10 Färdigt │Esc  Avbryt"_cp}},
    {{"Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
      "Enter  Nästa │ PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt"_cp}},
    {{"PgUp  Edellinen sivu │ F10  Valmis │ Esc  Keskeytä"_cp,
      "PgUp  Föregående sida │ F10  Färdigt │ Esc  Avbryt"_cp}},
    {{"Enter  Jatka │ Esc Keskeytä"_cp, "Enter  Fortsätt │ Esc  Avbryt"_cp}},
};
static_assert(sizeof kKeyHelp / sizeof kKeyHelp[0] == kKeyHelpLineCount);

inline constexpr TextPair kTabLines[] = {
    {{"TAB  Seuraava"_cp, "TAB  Nästa"_cp}},
    {{"TAB  Seuraava │ Shift-TAB  Edellinen"_cp, "TAB  Nästa │ Shift-TAB  Föregående"_cp}},
    {{"Shift-TAB  Edellinen"_cp, "Shift-TAB  Föregående"_cp}},
};
static_assert(sizeof kTabLines / sizeof kTabLines[0] == 3);

// Yes, no, Esc.
inline constexpr TextPair kYesNoKeys = {{"KE\x1B", "JN\x1B"}};

// Shown instead of the screen while the terminal is too small; the present columns and rows.
inline constexpr TextPair kSizeRequest = {{"ratko tarvitsee 80 x 25 merkkiä (nyt %d x %d)"_cp,
                                           "ratko behöver 80 x 25 tecken (nu %d x %d)"_cp}};

}  // namespace console_text
