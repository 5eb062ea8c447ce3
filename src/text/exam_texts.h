// Texts of exam composition and the on-screen runs.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace exam_text {

inline constexpr TextPair kExamIsDrawn = {{"Arvon tentin!"_cp, "Examinationen lottas!"_cp}};
inline constexpr TextPair kNothingFound = {{"En löydä haluttuja väittämiä!"_cp, "Jag saknar önskade påståenden!"_cp}};
inline constexpr TextPair kProgrammingError = {{"Ohjelmointivirhe!"_cp, "Ohjelmointivirhe!"_cp}};

}  // namespace exam_text

namespace run_text {

// paper_text::kPageWord holds the same words separately for the printed documents; a change here
// does not reach them.
inline constexpr TextPair kPageWord = {{"sivu", "sida"}};
inline constexpr TextPair kStatementTrue = {{"Väite pitää paikkansa!"_cp, "Påståendet stämmer!"_cp}};
inline constexpr TextPair kStatementFalse = {{"Väite on väärä!"_cp, "Det stämmer inte!"_cp}};
inline constexpr TextPair kReferenceIs = {{"Väittämän viitenumero on"_cp, "Påståendets referensnummer är"_cp}};

// One array element for each row on the screen. The X named here is the mark that
// keep_selected_entries tests: an entry stays in the set only while its answer is 'X', so
// replacing it with ? drops the entry. The limit of 4 in the last row is plain text and does not
// follow any constant.
inline constexpr TextPair kSelectionInstructions[4] = {
    {{"Merkitse merkillä X kokeeseen haluamasi osaväittämä."_cp,
      "Teckna med X det delpåstående Du vill ha i examinationen."_cp}},
    {{"Myös muut rinnakkaiset osaväittämät tulevat tällöin valituiksi."_cp,
      "Även andra vidhörande delpåståendena blir då valda."_cp}},
    {{"Ylimääräiset voit poistaa vaihtamalla merkin X merkkiin ?"_cp,
      "De överflödiga kan Du avta genom att ersätta X med ?"_cp}},
    {{"Kun jäljellä jää vähemmän kuin 4 kpl X, poistaa ohjelma loputkin"_cp,
      "Då det kvarstår färre än 4 st X, avlägsnar programmet även resten"_cp}},
};
inline constexpr TextPair kLocationLabel = {{"Tutkintopaikkakunta", "Examensort"}};
inline constexpr TextPair kSupervisorLabel = {{"Valvoja", "Övervakare"_cp}};
inline constexpr TextPair kExamineeLabel = {{"Tutkittavan nimi", "Examinandens namn"}};
// Begins with CR and LF so that the prompt starts at the left edge of a new row, whatever was
// written before it.
inline constexpr const char* kConfirmPrompt = "\r\nok? K/E";

inline constexpr TextPair kResultsTitle = {{"Tuloksesi on kohta kohdalta", "Ditt resultat är punkt efter punkt"_cp}};
inline constexpr TextPair kItemWord = {{"Kohta", "Punkt"}};
inline constexpr TextPair kYouAnswered = {{"Vastasit", "Du svarade"}};
// The Swedish member already contains "av" (of), while Finnish expresses the same with an ending
// on the total, kept in kOfEnding.
inline constexpr TextPair kCorrectOf = {{"oikein", "rätt av"_cp}};
// Joins directly to a number, as in "60:sta" (out of 60), so no blank may come between them.
inline constexpr TextPair kOfEnding = {{":sta", ""}};
inline constexpr TextPair kOverall = {{"Kokonaisarvio on", "Totalvärdering är"_cp}};
// The letters shown match console_text::kYesNoKeys, K and E in Finnish, J and N in Swedish; change
// the two together.
inline constexpr TextPair kReviewQuestion = {
    {"Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E "_cp,
     "Skall jag visa påståendena, som Du svarade fel? J/N "_cp}};

// Also the size of kGrades: an extra grade there does not compile, but a missing one does and
// leaves an empty pair at the end.
inline constexpr int kGradeLevels = 7;
// Runs from the weakest grade at index 0 to the best at index 6, so the position carries the
// meaning and rows must not be reordered.
inline constexpr TextPair kGrades[kGradeLevels] = {
    {{"heikko", "svagt"}},
    {{"lisää opiskelua vaativa"_cp, "mera studier fordras"}},
    {{"oikeansuuntainen", "Du är på rätt väg"_cp}},
    {{"lähes tyydyttävä"_cp, "nästan nöjaktigt"_cp}},
    {{"tyydyttävä"_cp, "nöjaktigt"_cp}},
    {{"hyvä"_cp, "bra"}},
    {{"erinomainen", "utmärkt"_cp}},
};

}  // namespace run_text
