// ExamSet: the statements of the current run or paper series, in presentation order, and the
// group quotas of a drawn exam.
#pragma once

enum RunType { EveryStatement = 0, RandomBrowsing = 1, DrawnExam = 2, ExaminerChoice = 3, ExamFromFile = 4 };

inline constexpr int kExamBlocks = 15;
inline constexpr int kQuotaGroups = 15;
// Blocks a drawn exam takes from each group, by module and group index (position in the bank).
inline constexpr int group_quota[2][kQuotaGroups] = {
    {2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0},
    {1, 1, 2, 3, 3, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0},
};
