// Texts of the main menu: the items (hot key first), the prompt, the module question and suffix,
// the exam-source question and the text-lost message.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace menu_text {

inline constexpr int kItemCount = 9;

// Item i is the same command in both languages.
inline constexpr TextPair kItems[kItemCount] = {
    {{"J  Jokainen väittämä kertaalleen"_cp, "V  Varje påstående en gång"_cp}},
    {{"K  Koesarja paperille"_cp, "E  Examen på papper"_cp}},
    {{"M  Moduuli"_cp, "M  Modul"_cp}},
    {{"O  Opastus"_cp, "I  Information"_cp}},
    {{"S  Satunnaista selailua"_cp, "B  Bläddra på slump"_cp}},
    {{"T  Tentti"_cp, "T  Tentamen"_cp}},
    {{"V  Välj svenska språket"_cp, "S  Suomenkieliset tekstit"_cp}},
    {{"X  Lopeta"_cp, "X  Sluta"_cp}},
    {{"H  Heikot väittämät ja edistyminen"_cp, "R  Repetera svaga påståenden, framsteg"_cp}},
};

// The hot keys in item order, then the automatic paper series (Ctrl+K, Ctrl+E).
inline constexpr TextPair kKeys = {{"JKMOSTVXH\x0B", "VEMIBTSXR\x05"}};

inline constexpr TextPair kTitle = {{"PÄÄVALIKKO"_cp, "HUVUDMENY"_cp}};
inline constexpr TextPair kPrompt = {{"Valinta:"_cp, "Val:"_cp}};
inline constexpr TextPair kExamSource = {{"Arvonko väittämät vai Luenko tiedostosta? A/L "_cp,
                                          "Skall jag Lotta påståenden eller läsa av Filen? L/F "_cp}};
inline constexpr TextPair kExamSourceKeys = {{"AL\x1B", "LF\x1B"}};
inline constexpr TextPair kTextLost = {{"Tietoja hukattu liian pitkien tekstirivien vuoksi"_cp,
                                        "Data förlorat på grund av för långa textrader"_cp}};
inline constexpr TextPair kModuleQuestion = {{"Valitse:\r\nModuli T1 vai T2? 1/2 "_cp,
                                              "Välj mellan\r\nModul T1 eller T2? 1/2 "_cp}};

// Suffix of the module item, indexed by module + 1.
inline constexpr const char* kModuleSuffix[3] = {"?", "T1 --> T2", "T2 --> T1"};

}  // namespace menu_text
