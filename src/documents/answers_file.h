// The answers file of an official exam: the examinee's answers with the particulars, written at
// the end of the exam under the first free name of the day (Eyymmdd.nnn). Its answer table without
// a margin is also the entry list of a reference file.
#pragma once

#include "platform/output_device.h"

// Writes the answers file in the current directory and announces its name; a failed write is
// offered again or given up, never announced.
void write_answers_file();
// The identification line; with a margin, also the title, place and date, supervisor and examinee.
void write_answers_header(OutputDevice* stream, const char* margin, const char* location, const char* supervisor,
                          const char* examinee);
// The result and the answers in seven columns per module; without a margin, a bank line per module
// and one reference number a line.
void write_answer_table(const char* margin, OutputDevice* stream);
