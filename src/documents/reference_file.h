// Exam reference files: the reader that turns a file of reference numbers back into the exam set,
// after checking that the file names the loaded bank.
#pragma once

inline constexpr int kIdentificationMax = 40;
inline constexpr int kIdentificationKept = 16;
inline constexpr int kReferenceLineMax = 30;

// Set while the exam read from a reference file is official; cleared by the main menu.
extern int official_exam;
// Line 1 of the reference file read last (or the identification typed for a paper series).
extern char exam_identification[kIdentificationMax + 1];

// Reads the exam set from a reference file the user names: 0 ready, 27 cancelled, -1 unusable.
int read_reference_file();
// module * 2 + language of the statement file named before the first blank, or -1.
int identify_bank_line(const char* text);
// The current module when the bank line names the loaded bank, else -1 after the message.
int check_bank_identity(const char* text);
// Adds the statement the line names to the set: 0 added, -1 failed after a message.
int add_reference_entry(const char* line);
