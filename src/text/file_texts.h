// Texts of the file-name entry and the exam reference files.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace file_text {

inline constexpr TextPair kPromptWord = {{"Nimeä"_cp, "Ge filnamn för"_cp}};
inline constexpr TextPair kInvalidName = {{"Kelvoton tiedoston nimi", "Invalid filnamn"}};
inline constexpr TextPair kFileExists = {{"Tiedosto löytyy ennestään."_cp, "Filen finns redan."}};
inline constexpr TextPair kWriteProtected = {{"Tiedosto on kirjoitussuojattu", "Filen är skyddad mot skrivet"_cp}};
inline constexpr TextPair kOverwrite = {{"Kirjoitanko päälle? K/E "_cp, "Skall jag skriva över? J/N "_cp}};

// Read together with kReferenceSuffix, which brings its own leading blank: "koeväittämien" and "
// viitetiedosto".
inline constexpr TextPair kReferenceWhat = {{"koeväittämien"_cp, "exampåståelsernas"_cp}};
inline constexpr TextPair kReferenceSuffix = {{" viitetiedosto", " referansfil"}};
inline constexpr TextPair kOfficialQuestion = {{"Virallinen tutkinto? K/E ", "Officiell exam? J/N "}};
// Here the outer index is the part of the sentence, not a module: element 0 comes before the file
// name and element 1 after it, as in "Tiedostoa KOE.TXT ei löydy".
inline constexpr TextPair kFileNotFound[2] = {{{"Tiedostoa", "Datafilen"}}, {{"ei löydy"_cp, "finns inte"}}};
inline constexpr TextPair kStatementFileWord = {{"Väittämätiedosto "_cp, "Påståelsefilen "_cp}};
inline constexpr TextPair kInvalidWord = {{"virheellinen", "felaktig"}};
inline constexpr TextPair kExamWord = {{"Tutkinto", "Exam"}};
// print_exam_series shows this when the entries of the set, looked up again in the other
// language's bank, differ in group, number, letter or kind from those noted before loading. It
// adds the exclamation mark itself, so the text has none.
inline constexpr TextPair kForeignBank = {{"Väittämät ovat eri tietopankista, en voi käyttää niitä"_cp,
                                           "Påståelserna är från annan databank, kan ej utnyttjas"_cp}};
inline constexpr TextPair kStatementWord = {{"Väittämää"_cp, "Påståelsen"_cp}};
inline constexpr TextPair kNotInBank = {{"ei löydy tietopankista!"_cp, "finns inte i datafilen"}};
inline constexpr TextPair kTooManyEntries = {{"Väittämiä on ylenmäärin!"_cp, "Påståelser finns i övermängd!"_cp}};
// Two parts around a count: "Luin ja hyväksyin 60 tenttiväitettä".
inline constexpr TextPair kReadAndAccepted[2] = {{{"Luin ja hyväksyin"_cp, "Läst och godkännt"_cp}},
                                                 {{"tenttiväitettä"_cp, "exampåståelser"_cp}}};

}  // namespace file_text

namespace paper_text {

inline constexpr TextPair kDocumentTitle = {{"Radioamatööritutkinto"_cp, "Radioamatörexam"_cp}};
// Indexed by module like bank_text::kModuleTitle, but with different wording, so the two tables
// cannot replace each other.
inline constexpr TextPair kModuleTitle[2] = {{{"T1-moduli", "T1-modul"}}, {{"T2-moduli", "T2-modul"}}};
inline constexpr TextPair kPageWord = {{"sivu", "sida"}};
inline constexpr TextPair kNameLabel = {{"Suku- ja etunimet", "Släkt- och förnamn"_cp}};
inline constexpr TextPair kPlaceLabel = {{"Tutkintopaikkakunta", "Examensort"}};
inline constexpr TextPair kSupervisorLabel = {{"Tutkinnon valvoja", "Examinationens övervakare"_cp}};
inline constexpr TextPair kExamineeLabel = {{"Tutkittavan nimi", "Examinandens namn"}};
inline constexpr TextPair kGroupLabel = {{"Väiteryhmä"_cp, "Påståendegrupp"_cp}};
inline constexpr TextPair kResultLabel = {{"Tulos", "Resultat"}};

// The output channel.
inline constexpr TextPair kChannelHint = {{"Pätevyystutkija: Valitse aina K!"_cp, "Kompetenstentator: Välj alltid S!"_cp}};
inline constexpr TextPair kChannelQuestion = {{"Kirjoittimelle vai Tiedostoksi? K/T ", "På Skrivaren eller till Fil? S/F "_cp}};
// The position of a key is the answer, so the order is fixed by choose_output_channel: 0 takes the
// printer, 3 (Esc) leaves, and both 1 and 2 go on to the file name. In Swedish S gives 0 and F
// gives 1.
inline constexpr TextPair kChannelKeys = {{"KT\x17\x1B", "SF\x17\x1B"}};
// Indexed by SeriesDocument: 0 the exam paper, 1 the answer stencil. The chosen word goes with
// kDocumentWhat2 to open_output_file to tell which file is being named.
inline constexpr TextPair kDocumentWhat[2] = {{{"koe", "exam"}}, {{"kaavain", "schablon"}}};
inline constexpr TextPair kDocumentWhat2 = {{"tekstin tiedosto", "texten"}};
// print_series_document joins this, kDocumentName and kDestination with single blanks, so none of
// them carries its own: "Kirjoitan koeväittämät paperille". For a file or a port the path is added
// at the end.
inline constexpr TextPair kWriting = {{"Kirjoitan", "Jag skriver"}};
// Indexed by SeriesDocument like kDocumentWhat, but in the form the word takes as the object of
// "Kirjoitan": "kaavaimen" here, "kaavain" there.
inline constexpr TextPair kDocumentName[2] = {{{"koeväittämät"_cp, "tentamens påståenden"_cp}},
                                              {{"kaavaimen", "schablon"}}};
// Indexed directly by the OutputKind that was opened, so the rows must keep the order of that
// enumeration. Failure (-1) and Esc (27) are dealt with before the lookup and never reach it.
inline constexpr TextPair kDestination[4] = {{{"tiedostoon", "i fil"}},
                                             {{"portille", "på porten"_cp}},
                                             {{"paperille", "på papper"_cp}},
                                             {{"näyttöruutuun"_cp, "på bildskärmen"_cp}}};

// The series.
inline constexpr TextPair kCompositionQuestion = {
    {"Arvonko väittämät, Luenko tiedostosta vai Valitsetko? A/L/V "_cp,
     "Skall jag Lotta påståenden, läsa av Filen eller Väljer du? L/F/V "_cp}};
// The position is the choice handed to compose_series_set: 0 draws the exam, 1 reads it from a
// file, 2 lets the examiner pick, and 3 is kCompositionKeyEsc, which ends the series. Both
// languages need the same order although the letters differ.
inline constexpr TextPair kCompositionKeys = {{"ALV\x1B", "LFV\x1B"}};
inline constexpr TextPair kCompositionHint = {{"Pätevyystutkija: Valitse aina A"_cp, "Kompetenstentator: Välj alltid L"_cp}};
// The colon and the blank after it are added when the prompt is printed.
inline constexpr TextPair kIdentificationPrompt = {{"Tutkinnon viite", "Tentamens identifikation"}};
// enter_exam_identification passes the number of rows, 4, both to show the hint and to clear it
// afterwards; with another row here, both calls have to change.
inline constexpr TextPair kIdentificationHint[4] = {
    {{"Pätevyystutkija: Merkitse tähän tunnistenumerosi, tutkinnon pvm sekä"_cp,
      "Kompetenstentator: Skriv här ditt id-nummer, examens datum samt"_cp}},
    {{"järjestysnumero, jos samana päivänä on useampia tutkintoja."_cp,
      "ordningsnummer, om flera examtillställningar äger rum på samma dag."_cp}},
    {{"Esim. 007 1.1.2000 /5, jos kyseessä on viides tutkintotilaisuus"_cp,
      "T.ex. 007 1.1.2000 /5, om examtillställningen är den femte på den"_cp}},
    {{"merkittynä päivänä."_cp, "angivan dagen."}},
};
inline constexpr TextPair kStencilQuestion = {{"Haluatko oikeiden vastausten kaavaimen? K/E ",
                                              "Vill Du ha schablon för de rätta svaren? J/N "_cp}};
// Has to remain a single row: ask_with_hint shows one hint and clears just one row below the
// question.
inline constexpr TextPair kStencilHint = {{"Pätevyystutkija: Valitse aina K"_cp, "Kompetenstentator: Välj alltid J"_cp}};
// Each member names the opposite language, Swedish in the Finnish text and Finnish in the Swedish
// one, in step with print_exam_series, which loads the bank of language 1 - program.language after
// a yes.
inline constexpr TextPair kOtherLanguageQuestion = {{"Haluatko väittämät myös ruotsiksi? K/E "_cp,
                                                    "Vill Du ha påståendena även på finska? J/N "_cp}};
// Two rows, shown and cleared by that count in print_exam_series.
inline constexpr TextPair kOtherLanguageHint[2] = {
    {{"Pätevyystutkija: Valitse K vain, jos tarvitset myös ruotsinkielisen"_cp,
      "Kompetenstentator: Välj J endast, om du behöver exampapperserien även"_cp}},
    {{"koepaperisarjan.", "på finska."_cp}},
};
// Only a yes leads to the file name. Another answer sets skip_reference_save, so the question does
// not return after the copy in the other language.
inline constexpr TextPair kReferenceSaveQuestion = {{"Talletanko väittämien viitteet?  K/E "_cp,
                                                    "Skall påståelsernas referanser lagras? J/N "_cp}};
inline constexpr TextPair kReferenceSaveHint = {
    {"Pätevyystutkija: Valitse E, jos et ole saanut poikkeusohjetta Vantro:lta."_cp,
     "Kompetenstentator: Välj N, om du inte har fått undantagsinstruktion av Vantro."_cp}};
inline constexpr TextPair kReferenceFileWhat = {{"väittämien viitetiedosto"_cp, "påståelsernas referansfil"_cp}};
// Breaks off where the name of the file belongs, as does kAnswersWritten.
inline constexpr TextPair kWriteFailure = {{"kirjoittaminen ei onnistu tiedostoon", "Det lyckas inte att skriva filen"}};
inline constexpr TextPair kRetryQuestion = {{"Tarkista, onko levyke kirjoitussuojattu",
                                            "Kontrollera, om disketten är skrivskyddad"_cp}};
// Why a destination cannot be opened, shown with its name; in the order of OpenFailure.
inline constexpr TextPair kOpenFailure[] = {
    {{"Ei voi avata", "Kan inte öppnas"_cp}},
    {{"Laite ei ole käytettävissä"_cp, "Enheten är inte tillgänglig"_cp}},
    {{"Nimi on hakemisto, ei tiedosto", "Namnet är en katalog, inte en fil"_cp}},
    {{"Hakemistoa ei löydy"_cp, "Katalogen finns inte"}},
    {{"Levy on kirjoitussuojattu", "Disken är skrivskyddad"_cp}},
    {{"Ei kirjoitusoikeutta", "Skrivrättighet saknas"_cp}},
    {{"Levy on täynnä"_cp, "Disken är full"_cp}},
    {{"Tulostusohjelma lp ei käynnisty"_cp, "Utskriftsprogrammet lp startar inte"}},
    {{"Kirjoitinta ei löydy"_cp, "Skrivaren hittas inte"}},
};
inline constexpr TextPair kAnswersWritten = {{"Tentin vastaukset ovat nyt tiedostossa", "Examens svaren är nu i filen"_cp}};

}  // namespace paper_text
