// Texts of the file-name entry and the exam reference files.
#pragma once

#include "text/cp437.h"
#include "text/text_pair.h"

namespace file_text {

inline constexpr TextPair kPromptWord = {{"Nimeä"_cp, "Ge filnamn för"_cp}};
inline constexpr TextPair kInvalidName = {{"Kelvoton tiedoston nimi", "Invalid filnamn"}};
inline constexpr TextPair kFileExists = {{"Tiedosto löytyy ennestään."_cp, "Filen finns redan."}};
inline constexpr TextPair kWriteProtected = {{"Tiedosto on kirjoitussuojattu", "Filen är skyddad mot skrivet"_cp}};
inline constexpr TextPair kOverwrite = {{"Kirjoitanko päälle? K/E "_cp, "Skall jag skriva över? J/N "_cp}};

inline constexpr TextPair kReferenceWhat = {{"koeväittämien"_cp, "exampåståelsernas"_cp}};
inline constexpr TextPair kReferenceSuffix = {{" viitetiedosto", " referansfil"}};
inline constexpr TextPair kOfficialQuestion = {{"Virallinen tutkinto? K/E ", "Officiell exam? J/N "}};
inline constexpr TextPair kFileNotFound[2] = {{{"Tiedostoa", "Datafilen"}}, {{"ei löydy"_cp, "finns inte"}}};
inline constexpr TextPair kStatementFileWord = {{"Väittämätiedosto "_cp, "Påståelsefilen "_cp}};
inline constexpr TextPair kInvalidWord = {{"virheellinen", "felaktig"}};
inline constexpr TextPair kExamWord = {{"Tutkinto", "Exam"}};
inline constexpr TextPair kForeignBank = {{"Väittämät ovat eri tietopankista, en voi käyttää niitä"_cp,
                                           "Påståelserna är från annan databank, kan ej utnyttjas"_cp}};
inline constexpr TextPair kStatementWord = {{"Väittämää"_cp, "Påståelsen"_cp}};
inline constexpr TextPair kNotInBank = {{"ei löydy tietopankista!"_cp, "finns inte i datafilen"}};
inline constexpr TextPair kTooManyEntries = {{"Väittämiä on ylenmäärin!"_cp, "Påståelser finns i övermängd!"_cp}};
inline constexpr TextPair kReadAndAccepted[2] = {{{"Luin ja hyväksyin"_cp, "Läst och godkännt"_cp}},
                                                 {{"tenttiväitettä"_cp, "exampåståelser"_cp}}};

}  // namespace file_text
