// The grade phrases of the seven-step scale, and how much of a phrase the results screen has room
// for. Nothing here is shown: ratko-seal --lint measures group titles with it too.
#pragma once

inline constexpr int kPassMark[2] = {75, 75};  // per module, percent
inline constexpr int kGradeBufferSize = 27;
// A group's line on the results screen gives its grade this many characters less the label's.
inline constexpr int kGroupLineRoom = 38;

// The level 0-6 of the seven-step scale for correct out of total (total > 0); a drawn exam
// passes at kPassLevel ("tyydyttävä" at the pass mark) and above.
int grade_level(int correct, int total);
inline constexpr int kPassLevel = 4;
// The grade for correct out of total, cut to its first word when longer than width.
const char* grade_phrase(int width, int correct, int total);
