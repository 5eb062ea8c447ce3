// Texts of the data-file reader, the statement bank loader and the guidance viewer.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace bank_text {

// Opens a sentence that reads on with a file name and then a predicate such as kNotOfficial or
// kIsMissing, for example "Tiedosto T1.TXT on kateissa".
inline constexpr TextPair kFileWord = {{"Tiedosto"_cp, "Filen"_cp}};
inline constexpr TextPair kNotOfficial = {{"ei ole virallinen."_cp, "är inte officiell."_cp}};
inline constexpr TextPair kObtainNewFile = {
    {"Hanki uusi tiedosto tiedostot julkaisevalta järjestöltä."_cp,
     "Skaffa en ny fil från organisationen som ger ut filerna."_cp}};
// Worded as the first half of a request that kDisketteWithFile finishes: a drive fits between the
// two and a file name after them, so neither half ends in punctuation.
inline constexpr TextPair kInsertDiskette = {{"Aseta levy-yksikköön"_cp, "Lägg i diskettenhet"_cp}};
inline constexpr TextPair kDisketteWithFile = {
    {"levyke, jolla on tiedosto"_cp, "den diskett, som innehåller filen"_cp}};

// The statement files and the module titles, by module.
inline constexpr TextPair kBankFileName[2] = {{{"T1.TXT", "T1S.TXT"}}, {{"T2.TXT", "T2S.TXT"}}};
// The outer index is the module and the inner one the language, as in kBankFileName: module 1 in
// Swedish is kModuleTitle[1].text[1], "TEKNIK 2".
inline constexpr TextPair kModuleTitle[2] = {{{"TEKNIIKKA 1", "TEKNIK 1"}}, {{"TEKNIIKKA 2", "TEKNIK 2"}}};

// Breaks off in mid-sentence; kLoadIntro2 continues it, so a translation has to be changed in both
// rows together.
inline constexpr TextPair kLoadIntro1 = {{"Tutkinto muodostuu väittämistä, joihin vastaat"_cp,
                                          "Provet är uppbyggt av påståenden, som Du skall svara"_cp}};
inline constexpr TextPair kLoadIntro2 = {
    {"joko + (väittämä on oikea) tai - (väittämä on virheellinen)."_cp,
     "antingen + (påståendet är riktigt) eller - (påståendet är felaktigt)."_cp}};
// The last word is cut short on purpose and gets its ending from kLoadIntro4Ending: "julkaisu" and
// "un" give "julkaisuun", "publikatione" and "n" give "publikationen". A space at the end here or
// at the start of the ending would split the word.
inline constexpr TextPair kLoadIntro4 = {
    {"Väittämät ja oikeina kelpuutettavat vastaukset perustuvat julkaisu"_cp,
     "Påståenden och svar, som godkänns som riktiga, är baserade på publikatione"_cp}};
inline constexpr TextPair kLoadIntro4Ending = {{"un", "n"}};
inline constexpr TextPair kIsMissing = {{"on kateissa", "finns ej"}};
inline constexpr TextPair kLengthUnknown = {{"Väittämätiedosto???"_cp, "Påståendefilen???"_cp}};
inline constexpr TextPair kGroupHeading = {{"Väiteryhmä"_cp, "Påståendegrupp"_cp}};
inline constexpr TextPair kCountHeading = {{"Väitteitä"_cp, "Påståenden"_cp}};
// The two blanks after "Yhteensä" bring it to ten characters, the length of "Sammanlagt", so what
// follows starts in the same column in both languages.
inline constexpr TextPair kTotal = {{"Yhteensä  "_cp, "Sammanlagt"_cp}};
inline constexpr TextPair kErrorsInFile = {{"Tiedostossa virheitä"_cp, "Fel i filen"_cp}};
inline constexpr TextPair kExplanationRefused = {{"Seloste hylätty!"_cp, "Redogörelsen övergiven"_cp}};
// The sentence stops before the limit it speaks of; the number belongs after "yli" or "än".
// kMoreGroupsThan is built the same way.
inline constexpr TextPair kMoreThan = {{"Väitteitä on yli"_cp, "Påståendena är fler än"_cp}};
inline constexpr TextPair kMoreGroupsThan = {{"Väiteryhmiä on yli"_cp, "Påståendegrupperna är fler än"_cp}};
inline constexpr TextPair kRestDiscarded = {{"hylkään loput"_cp, "jag kasserar resten"_cp}};
inline constexpr TextPair kLoadStopped = {
    {"Väittämien luku keskeytetty!"_cp, "Läsning av påståendena avbruten"_cp}};
inline constexpr TextPair kNoMemory = {{"Muisti ei riitä teksteille"_cp, "Minnet räcker ej för texter"_cp}};
inline constexpr TextPair kLineTooLong = {{"Ylipitkä tekstirivi!"_cp, "För lång textrad"_cp}};
// Numbering-error words: the same in both languages.
inline constexpr const char* kOrderWord = "järjestys"_cp;
inline constexpr const char* kTooFewClaimsWord = "puuttuu vaihtoehtoja";

// Has to stay constexpr and above kDataFiles, which takes both names from it while compiling. The
// names carry no extension, unlike those in kBankFileName.
inline constexpr TextPair kGuidanceFile = {{"TOPAS", "TGUIDE"}};

// Every data file the program reads: the statement files and the guidance texts. The build's
// sample data is this list too (cmake/data_files.cmake reads the two tables above).
inline constexpr const char* kDataFiles[] = {kBankFileName[0].text[0], kBankFileName[0].text[1],
                                             kBankFileName[1].text[0], kBankFileName[1].text[1],
                                             kGuidanceFile.text[0],    kGuidanceFile.text[1]};
// Spells out the names held in kGuidanceFile instead of taking them from there, so a renamed
// guidance file needs a change here too.
inline constexpr TextPair kGuidanceMissing = {
    {"Opastustiedosto TOPAS puuttuu"_cp, "Handledningsfilen TGUIDE saknas"_cp}};

}  // namespace bank_text
