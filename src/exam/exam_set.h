// ExamSet: the statements of the current run or paper series, in presentation order.
#pragma once

enum RunType { EveryStatement = 0, RandomBrowsing = 1, DrawnExam = 2, ExaminerChoice = 3, ExamFromFile = 4 };
