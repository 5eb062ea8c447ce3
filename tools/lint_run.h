// One run of ratko-seal --lint and what its checks share: the file's lines as the program's
// statement-file reader took them, which of them became the loader's records, and the findings.
#pragma once

#include <string>
#include <vector>

#include "bank/statement_file.h"
#include "official_file.h"

namespace bank_lint {

struct Finding {
    int line;               // 0: the file as a whole
    std::string reference;  // "01002A", "01002", "group 01" or ""
    std::string message;    // UTF-8
};

// One body line as the statement-file reader took it.
struct SourceLine {
    int line = 0;
    char kind = ' ';  // the marker, or ' ' for a continuation or blank line
    bool cut = false;
    PendingReference reference;  // after the line was read
    std::string text;            // without leading blanks and the marker prefix
};

struct Lint {
    std::string path, bank_name;
    int module = 0;
    Bytes content;                         // CP437: what the reader delivers before the Ctrl-Z
    std::vector<std::string> physical;     // the content's lines (LF ends one), CR and NUL dropped
    std::vector<int> nul_bytes;            // per physical line
    std::vector<SourceLine> lines;         // body lines
    std::vector<int> items;                // lines that start an item (a marker line with text)
    std::vector<int> records;              // the items that are statements: the loader's records
    std::vector<int> owner;                // per body line: the item it belongs to, or -1
    std::vector<bool> refused_short_stem;  // per record: the loader named it "puuttuu vaihtoehtoja"
    std::vector<Finding> findings;
};

std::string text_of(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// CP437 text for a message: UTF-8, its line breaks as spaces.
std::string utf8(const std::string& cp437_text);
// A stored text with its display lines joined by spaces.
std::string one_line(const char* text);
// "01002A" for a claim, "01002" for a stem, "group 01" for a title.
std::string reference_text(const SourceLine& s);
// A finding at the body line (the file as a whole when it is -1), named by the item it is in.
void add(Lint& lint, int body_line, const std::string& message);
// The body line of the loader's record, or -1.
int record_line(const Lint& lint, int record);
int file_line(const Lint& lint, int body_line);
std::string record_reference(const Lint& lint, int record);

// Checks of the lines as read (lint_source_checks.cpp).
void check_title_line(Lint& lint);
void check_bytes_and_lengths(Lint& lint);
void check_markers(Lint& lint);
void check_explanation_references(Lint& lint);
void check_line_breaks(Lint& lint);

// A claim of the loaded bank as the repeat checks compare it: its truth, its text with case,
// blanks and the final stop ignored, and its numbers with their units in order.
struct ClaimFacts {
    int line = 0;
    std::string reference;
    char truth = '+';
    std::string text;
    std::vector<std::string> numbers;
};

// Checks of the bank the loader left (lint_bank_checks.cpp).
std::vector<ClaimFacts> claim_facts(const Lint& lint);
void check_stems(Lint& lint);
// The same claim text, or the same numbers with the same truth, twice in the bank.
void check_repeated_claims(Lint& lint);
// Claims that repeat a claim of the other module's bank, read from other_path.
void check_claims_against(Lint& lint, const std::string& other_path, const std::vector<ClaimFacts>& other);
void check_explanations(Lint& lint);
void check_block_heights(Lint& lint);
void check_groups(Lint& lint);
void check_titles(Lint& lint);

}  // namespace bank_lint
