// The output channel of the paper series: the printer-or-file question, opening the destination,
// and printing one series document with its announcement.
#pragma once

#include "console/file_name_entry.h"
#include "documents/exam_document.h"
#include "platform/output_device.h"
#include "text/text_pair.h"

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
// Scrolls the window up (deleting its top line) until the cursor's row is at most highest_row;
// the cursor goes to column 1 of its row.
void make_room_below(int highest_row);
// Examiner hints: the lines in light red on the rows below the cursor's row, each cleared to its
// end when asked; the window scrolls first where they would not fit. The cursor returns to
// column 1 of its row.
void show_hints(const TextPair* lines, int count, bool clear_rest);
// The write-failure message with the name, in light magenta.
void report_write_failure(const char* name);
// Why the destination of that name could not be opened, in light magenta, after a beep.
void report_open_failure(const char* name);
// After a failed write: shows the failure with the name and asks whether to try again.
bool retry_after_write_failure(const char* name);
