// Texts of the practice history: the weak-claims run, the progress page and its forecast, the
// clearing of the history and the messages about the history file.
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace history_text {

// The messages about the history file are followed by its name on a row of their own.
inline constexpr TextPair kSetAside = {
    {"Harjoitushistoriaa ei voitu lukea. Se on tallessa uudella nimellä:"_cp,
     "Övningshistoriken kunde inte läsas. Den finns kvar under ett nytt namn:"_cp}};
inline constexpr TextPair kNotSetAside = {
    {"Harjoitushistoriaa ei voi lukea eikä nimetä uudelleen, joten sitä ei päivitetä:"_cp,
     "Övningshistoriken kan inte läsas eller byta namn och uppdateras därför inte:"_cp}};
inline constexpr TextPair kNoPlace = {
    {"Harjoitushistorialle ei saatu kansiota: mitään ei tallenneta."_cp,
     "Övningshistoriken fick ingen mapp: ingenting sparas."_cp}};
inline constexpr TextPair kNoHistory = {
    {"Harjoitushistoriaa ei vielä ole: tämä kierros on satunnaista selailua."_cp,
     "Ingen övningshistorik ännu: denna omgång är bläddring på slump."_cp}};
inline constexpr TextPair kNotSaved = {
    {"Harjoitushistoriaa ei voitu tallentaa:"_cp, "Övningshistoriken kunde inte sparas:"_cp}};

inline constexpr TextPair kProgressTitle = {{"EDISTYMINEN"_cp, "FRAMSTEG"_cp}};
inline constexpr TextPair kGroupHeading = {{"Ryhmä"_cp, "Grupp"_cp}};
inline constexpr TextPair kSeenHeading = {{"Nähty"_cp, "Sedda"_cp}};
inline constexpr TextPair kRightHeading = {{"Oikein"_cp, "Rätt"_cp}};
inline constexpr TextPair kDueHeading = {{"Kerrattava"_cp, "Repeteras"_cp}};
inline constexpr TextPair kTotalLabel = {{"Yhteensä"_cp, "Totalt"_cp}};
inline constexpr TextPair kNoExams = {{"Tehdyt tentit: ei vielä yhtään."_cp, "Gjorda tentamina: inga ännu."_cp}};
// Exams on screen: count, then the last one's correct and total claims and its date.
inline constexpr TextPair kExams = {{"Tehdyt tentit: %d, viimeisin %d/%d oikein (%s)."_cp,
                                     "Gjorda tentamina: %d, den senaste %d/%d rätt (%s)."_cp}};
// The chance in percent that a drawn exam passes.
inline constexpr TextPair kForecast = {{"Arvio: arvotun tentin läpäisee %d %%:n todennäköisyydellä."_cp,
                                        "Prognos: en lottad tentamen godkänns med %d %% sannolikhet."_cp}};
// How the figure was made: the number of exams drawn.
inline constexpr TextPair kForecastMethod = {
    {"(%d arvontaa: viimeksi oikein = osaa, väärin = ei osaa, uusi = arvaus 50/50)"_cp,
     "(%d lottningar: senast rätt = kan, fel = kan inte, ny = gissning 50/50)"_cp}};
inline constexpr TextPair kClearQuestion = {{"Tyhjennetäänkö koko harjoitushistoria? K/E "_cp,
                                             "Skall hela övningshistoriken tömmas? J/N "_cp}};
inline constexpr TextPair kClearAgain = {{"Oletko varma? Historiaa ei voi palauttaa. K/E "_cp,
                                          "Är Du säker? Historiken kan inte återställas. J/N "_cp}};
inline constexpr TextPair kCleared = {{"Harjoitushistoria tyhjennetty."_cp, "Övningshistoriken har tömts."_cp}};
// The keys of the progress page: Enter, the clearing letter, Esc.
inline constexpr TextPair kProgressKeys = {{"\rT\x1B", "\rT\x1B"}};

}  // namespace history_text
