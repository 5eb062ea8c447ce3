// The documents of a paper examination: the exam paper, the answer stencil and the answered copy
// in pages of 60 lines.
#pragma once

#include "platform/output_device.h"

inline constexpr int kLinesPerPage = 60;

enum BoxSource { kEmptyBoxes = 0, kCorrectAnswers = 1, kUserAnswers = 2 };

// Writes the whole document and its end marker, which closes the stream.
void write_exam_document(int automatic, OutputDevice*& stream, BoxSource boxes, const char* margin);
int estimate_group_lines(int entry);
int write_page_header(OutputDevice* stream, int page, int total_pages);
