// The documents of a paper examination: the exam paper, the answer stencil and the answered copy
// in pages of 60 lines, the particulars block and the answer table of the answers file, and the
// reference list of a reference file.
#pragma once

#include "platform/output_device.h"

inline constexpr int kLinesPerPage = 60;

enum BoxSource { kEmptyBoxes = 0, kCorrectAnswers = 1, kUserAnswers = 2 };

// Writes the whole document and its end marker, which closes the stream.
void write_exam_document(int automatic, OutputDevice*& stream, BoxSource boxes, const char* margin);
int estimate_group_lines(int entry);
int write_page_header(OutputDevice* stream, int page, int total_pages);
void write_answers_header(OutputDevice* stream, const char* margin, const char* location, const char* supervisor,
                          const char* examinee);
void write_answer_table(const char* margin, OutputDevice* stream);
void write_answer_cell(OutputDevice* stream, char answer, char kind);
