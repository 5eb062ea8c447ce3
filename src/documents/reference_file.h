// Exam reference files: the writer that saves the set as reference numbers, and the reader that
// turns such a file back into the exam set after checking that the file names the loaded bank.
#pragma once

#include "platform/output_device.h"

inline constexpr int kReferenceLineMax = 30;

// Reads the exam set from a reference file the user names: 0 ready, 27 cancelled, -1 unusable.
int read_reference_file();
// module * 2 + language of the statement file named before the first blank, or -1.
int identify_bank_line(const char* text);
// The current module when the bank line names the loaded bank, else -1 after the message.
int check_bank_identity(const char* text);
// Adds the statement the line names to the set: 0 added, -1 failed after a message.
int add_reference_entry(const char* line);
// Writes the identification line, the bank line and one line per entry, and closes the file;
// false when a write or the close failed.
bool write_reference_file(OutputDevice* out);
