// The pass forecast: the chance that a drawn exam of the loaded module would pass, from what the
// history knows of each claim, by drawing exams with the program's own draw and grading them.
#pragma once

#include <string>
#include <vector>

#include "history/history_file.h"

// What the history says of a claim: never seen (or its text changed), last answered right or wrong.
enum ClaimKnowledge : char { kClaimUnseen = 0, kClaimRight = 1, kClaimWrong = 2 };

// The knowledge of every statement of the loaded bank, by statement index (stems are unseen).
std::vector<char> claim_knowledge(const History& history, const std::string& bank);

// Drawn exams the forecast is averaged over.
inline constexpr int kForecastDraws = 400;
// The chance that an exam passes when `right` of its `total` claims are known right and `unseen`
// are guessed with even odds (the rest are known wrong): the grade at the pass level or above.
double pass_chance(int right, int unseen, int total);
// The chance in per cent (0-100, rounded) over kForecastDraws drawn exams. The program's random
// sequence and nothing else of a later run is changed by it; the exam set is drawn over.
int pass_forecast(const std::vector<char>& knowledge);
