// The output channel of the paper series: the printer-or-file question, opening the destination,
// and printing one series document with its announcement.
#pragma once

#include "console/file_name_entry.h"
#include "documents/exam_document.h"
#include "platform/output_device.h"

enum SeriesDocument { ExamPaper = 0, AnswerStencil = 1 };

inline constexpr int kChannelFailed = -1;

struct OutputChannel {
    OutputDevice* stream;
    char path[kFileNameMax + 1];
};
extern OutputChannel output_channel;

// -1 the destination could not be opened, 27 Esc, or the OutputKind opened.
int choose_output_channel(int automatic, SeriesDocument document);
// -1 cancelled or not opened (then the reason has been shown and path holds the name), else the
// OutputKind of the entered name.
int open_output_file(OutputDevice*& out, const char* what, const char* what2, char* path);
void print_series_document(int automatic, SeriesDocument document, const char* margin);
