// The statement file format: raw body lines, line markers and re-wrapping into display lines of
// the bank's display width.
#pragma once

#include <cstdint>

#include "bank/data_file.h"

// Display width of stored texts: 67 on screen, 62 for paper.
extern int wrap_width;
inline constexpr int kScreenWrapWidth = 67;
inline constexpr int kMaxWrapWidth = 80;
// Set once a text line was too long and cut; never cleared.
extern int long_lines_lost;

inline constexpr int kRawLineMax = 350;
inline constexpr int kTitleLineMax = 30;
inline constexpr int kStemIndent = 8;           // a stem's first display line is this much narrower
inline constexpr int kExpectedMaxNumber = 150;  // larger statement numbers get a diagnostic
inline constexpr char kEndOfDataKind = static_cast<char>(0xFF);

// One body line as read, up to 350 characters.
struct RawLine {
    int max_length = kRawLineMax;
    int length = 0;
    char kind = ' ';  // ' ' continuation or rest of a line, the marker, kEndOfDataKind at the end
    char text[kRawLineMax + 1] = {};
};

// One line of stored text.
struct DisplayLine {
    int width = kScreenWrapWidth;
    int length = 0;
    int kind = ' ';  // ' ' continues an item, else the marker of the line it starts with
    int group = 0, number = 0;
    char letter = ' ';
    char text[kMaxWrapWidth + 1] = {};
};

// The reference of the last marker line read.
struct PendingReference {
    int group = 0, number = 0;
    char letter = ' ';
};

extern RawLine raw_line;
extern PendingReference pending_reference;

// What reading the statement lines meets besides the lines, told as it meets it: the developer
// diagnostics (a statement number above 150, a line cut at 350 characters), NUL bytes and lost
// text. A diagnostic that answers true ends the program (program.fatal_end becomes 3); once the
// program is to end, nothing more is told.
struct StatementLineObserver : DataFileObserver {
    // A statement number above the expected maximum at a check point: the pending number and the
    // current one.
    virtual bool number_diagnostic(int point, int pending_number, int current_number) = 0;
    // The five digits of a marker line whose statement number is above the expected maximum.
    virtual void large_reference(const char* digits) = 0;
    // A body line was cut at `maximum` characters; `kept` is what is left of it.
    virtual bool line_cut(const char* kept, int maximum) = 0;
    // The display line being assembled takes words of a cut body line.
    virtual bool cut_line_shown() = 0;
    // A NUL byte dropped from a body line whose text before it is `so_far` (when NUL bytes are
    // reported, program.report_nul_bytes).
    virtual void nul_dropped(const char* so_far) = 0;
    // A display line was assembled from a cut body line: text is lost (long_lines_lost is set).
    virtual void text_lost() = 0;

  protected:
    ~StatementLineObserver() = default;
};

// Empties the body line being re-wrapped and the pending reference before a load; the observer
// hears what the lines meet from here on.
void start_statement_lines(StatementLineObserver& observer);
// Empties them again after the reading; nobody is told any more.
void end_statement_lines();
// Reads the next body line into raw_line, where re-wrapping takes it from: 0 read (possibly
// blank), 1 cut at 350 characters, -1 no data left.
int read_raw_line();
// Removes leading blanks; on a marker line stores the pending reference, removes the prefix and
// returns the marker, otherwise returns ' '.
char parse_line_marker(RawLine& line);
// Assembles the next display line from the body lines of the open data file, re-wrapped to its
// width; returns its length, or -1 when no text is left.
int next_display_line(DisplayLine& display);

bool is_blank(unsigned char c);
bool is_lowercase_letter(unsigned char c);
bool is_vowel(unsigned char c);
bool hyphen_removable(unsigned char before, unsigned char after);

// The statement-number diagnostic at a check point: told when the pending number or the current
// one is above the expected maximum. Checked inline, as it is on every line loaded.
void report_statement_number(int point, int current_number);
inline void check_statement_number(int point, int current_number) {
    if (pending_reference.number > kExpectedMaxNumber || current_number > kExpectedMaxNumber)
        report_statement_number(point, current_number);
}
