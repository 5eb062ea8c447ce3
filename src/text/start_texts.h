// Texts of start-up: the title screen, the language question and the switch report.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace start_text {

// Wording for the title screen, the language question and the report of a bad switch; the title
// texts are pairs for tr, while the language question is plain strings.
inline constexpr TextPair kTitle = {{"HARJOITTELU RADIOAMATÖÖRITUTKINNON T-MODULEJA VARTEN"_cp,
                                     "TRÄNING TILL RADIOAMATÖREXAMENS T-MODULER"_cp}};
inline constexpr TextPair kVersionWord = {{"Versio "_cp, "Version "_cp}};
inline constexpr TextPair kCredit = {{"Tekijät: ratko-projektin kehittäjät"_cp,
                                      "Upphovsmän: utvecklarna i ratko-projektet"_cp}};
inline constexpr TextPair kCooperation = {{"Laadittu yhteistyössä radioamatöörien tutkintolautakunnan kanssa"_cp,
                                           "Utarbetat i samarbete med radioamatörernas examensnämnd"_cp}};
inline constexpr TextPair kInvalidSwitch = {{"Virheellinen parametri"_cp, "Felaktig parameter"_cp}};

inline constexpr const char* kLanguageHeading = "Valitse kieli ... Välj språk\r\n\n"_cp;
inline constexpr const char* kLanguageChoices = "   1. Suomi\r\n   2. Svenska\r\n\n"_cp;
inline constexpr const char* kLanguagePrompt = "Valinta ... Val: "_cp;
// The choices of kLanguageChoices by their keys 1 and 2.
inline constexpr const char* kLanguageNames[2] = {"Suomi", "Svenska"};
// Before the window of a program started from the desktop closes: both languages, since the
// usage text comes before any language is chosen.
inline constexpr const char* kClosingPrompt = "Paina mitä tahansa näppäintä ... Tryck på valfri tangent"_cp;

}  // namespace start_text
