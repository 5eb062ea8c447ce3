// The document writer: formatted output that holds back line ends and tabs until the next visible
// character and ends a document at the byte 0xFF; the statement block of a paper or stencil; the
// reference number of a statement.
#pragma once

#include "bank/bank_loader.h"
#include "platform/output_device.h"

inline constexpr char kEndOfDocument = static_cast<char>(0xFF);
inline constexpr const char* kPaperMargin = "      ";

// Formats and writes through the writer. The end marker writes "\r\n\f", closes the stream and
// sets it to null; its result is kept for document_closed_ok.
void write_text(OutputDevice*& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A text of the bank through the writer, its 0xFF bytes (the code page's no-break space) written
// as spaces so that they are never taken for the end marker.
void write_bank_text(OutputDevice*& stream, const char* text);
// Formatted output straight to the stream, past the writer's pending line ends and tabs.
void write_raw(OutputDevice* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Whether every write of the document last ended by the end marker, and its close, succeeded.
bool document_closed_ok();

// Lays out one entry (a claim, or a stem as a numbered heading) and returns its line count; with
// print false nothing is written.
int write_statement_block(OutputDevice*& stream, bool print, bool stencil, char box, int record, int stem_number);
void write_continuation_indent(OutputDevice*& stream);
const char* format_reference_number(const Statement& s);
