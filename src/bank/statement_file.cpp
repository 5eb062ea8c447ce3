// The statement file format: raw lines, line markers and re-wrapping.

#include "bank/statement_file.h"

#include <cstring>

#include "bank/data_file.h"
#include "codec/cp437.h"
#include "state/program_state.h"

int wrap_width = kScreenWrapWidth;
int long_lines_lost = 0;
RawLine raw_line;
PendingReference pending_reference;

namespace {

const DisplayLine* active_display = nullptr;  // the line next_display_line is assembling
StatementLineObserver* observer = nullptr;

// Whether what the lines meet is still told: not before a load names its observer, nor once the
// program is to end.
bool telling() { return observer && !program.fatal_end; }

// A developer diagnostic answered with the end of the program.
void end_if(bool end) {
    if (end) program.fatal_end = 3;
}

// The text of the body line being re-wrapped that is not yet taken: in the data block for a plain
// line (which stays there until the next line is read, once this one is taken), else in raw_line.
struct BodyText {
    const char* text = "";
    int length = 0;
    char kind = ' ';  // ' ' continuation or rest of a line, the marker, kEndOfDataKind at the end
};
BodyText body;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool is_marker(unsigned char c) { return c == '+' || c == '-' || c == '!' || c == '*' || c == '%'; }

void remove_prefix(RawLine& line, int count) {
    if (count == 0) return;
    std::memmove(line.text, line.text + count, static_cast<size_t>(line.length - count + 1));
    line.length -= count;
}

void trim_right(char* text, int& length) {
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
    text[length] = 0;
}

}  // namespace

bool is_blank(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

bool is_lowercase_letter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x86 || c == 0x81;
}

bool is_vowel(unsigned char c) {
    static constexpr const char* vowels = "aeiouyäöåü"_cp;
    return c != 0 && std::strchr(vowels, c) != nullptr;
}

bool hyphen_removable(unsigned char before, unsigned char after) {
    if (!is_lowercase_letter(before) || !is_lowercase_letter(after)) return false;
    return !(before == after && is_vowel(before));
}

void report_statement_number(int point, int current_number) {
    if (telling()) end_if(observer->number_diagnostic(point, pending_reference.number, current_number));
}

static int current_number() { return active_display ? active_display->number : 0; }

void end_statement_lines() {
    observer = nullptr;
    body = BodyText{};
    body.kind = 0;
    pending_reference = PendingReference{};
}

void start_statement_lines(StatementLineObserver& line_observer) {
    end_statement_lines();
    observer = &line_observer;
}

namespace {

// The marker of a line starting at t (its leading blanks already skipped): stores the pending
// reference and sets prefix to the length of the marker prefix with the blanks after it; ' ' and
// prefix 0 on a line without a marker.
char read_marker(const unsigned char* t, int length, int& prefix) {
    prefix = 0;
    // One test for the five digits: most lines are continuations, and a test per digit would
    // guess wrongly on many of them.
    if (length < 6 || !(is_digit(t[0]) & is_digit(t[1]) & is_digit(t[2]) & is_digit(t[3]) & is_digit(t[4])))
        return ' ';
    if (is_blank(t[5]))
        pending_reference.letter = ' ';
    else if (t[5] >= 'A' && t[5] <= 'Z')
        pending_reference.letter = static_cast<char>(t[5]);
    else
        return ' ';
    int p = 6;
    while (p < length && is_blank(t[p])) ++p;
    if (p >= length || !is_marker(t[p])) return ' ';
    char marker = static_cast<char>(t[p]);
    if (marker != '!') {
        check_statement_number(10, current_number());
        pending_reference.number = (t[2] - '0') * 100 + (t[3] - '0') * 10 + (t[4] - '0');
        pending_reference.group = (t[0] - '0') * 10 + (t[1] - '0');
        if ((pending_reference.number > kExpectedMaxNumber || current_number() > kExpectedMaxNumber) && telling()) {
            char digits[6];
            std::memcpy(digits, t, 5);
            digits[5] = 0;
            observer->large_reference(digits);
        }
        check_statement_number(11, current_number());
    }
    ++p;
    while (p < length && is_blank(t[p])) ++p;
    prefix = p;
    return marker;
}

// The marker of a line of text (leading blanks allowed); skip is set to the count of bytes before
// its text: the blanks, and on a marker line the marker prefix too.
char read_line_marker(const char* text, int length, int& skip) {
    int blanks = 0;
    while (blanks < length && is_blank(static_cast<unsigned char>(text[blanks]))) ++blanks;
    int prefix;
    char marker = read_marker(reinterpret_cast<const unsigned char*>(text + blanks), length - blanks, prefix);
    skip = blanks + prefix;
    return marker;
}

// Adds a run of one body line's bytes (no LF among them) to the line: a CR is dropped, a NUL
// dropped and reported when asked for, and what goes beyond the line's maximum is cut with one
// diagnostic per line. The runs between those bytes are copied whole.
void append_line_bytes(RawLine& line, const uint8_t* bytes, int count, bool& cut) {
    while (count > 0) {
        int run = count;
        if (const void* cr = std::memchr(bytes, '\r', static_cast<size_t>(run)))
            run = static_cast<int>(static_cast<const uint8_t*>(cr) - bytes);
        if (const void* nul = std::memchr(bytes, 0, static_cast<size_t>(run)))
            run = static_cast<int>(static_cast<const uint8_t*>(nul) - bytes);
        int room = line.max_length - line.length;
        int kept = run < room ? run : room;
        if (kept > 0) {
            std::memcpy(line.text + line.length, bytes, static_cast<size_t>(kept));
            line.length += kept;
        }
        if (run > kept && !cut) {
            // One diagnostic per cut line, not one per dropped character.
            cut = true;
            line.text[line.length] = 0;
            if (telling()) end_if(observer->line_cut(line.text, line.max_length));
        }
        if (run == count) return;
        if (bytes[run] == 0 && program.report_nul_bytes && telling()) {
            line.text[line.length] = 0;
            observer->nul_dropped(line.text);
        }
        bytes += run + 1;
        count -= run + 1;
    }
}

// The common body line: whole in the block up to its LF, no CR but one before the LF, no NUL and
// not too long. Its marker is read in the block and its text is taken from there. False, with
// nothing taken, for any other line.
bool read_plain_line() {
    const uint8_t* bytes;
    int count = peek_data_bytes(bytes);
    const void* lf = count > 0 ? std::memchr(bytes, '\n', static_cast<size_t>(count)) : nullptr;
    if (!lf) return false;
    int run = static_cast<int>(static_cast<const uint8_t*>(lf) - bytes);
    int length = run > 0 && bytes[run - 1] == '\r' ? run - 1 : run;
    if (length > raw_line.max_length || std::memchr(bytes, '\r', static_cast<size_t>(length)) ||
        data_bytes_before(0) < length)
        return false;
    take_data_bytes(run + 1);
    const char* text = reinterpret_cast<const char*>(bytes);
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
    // Only a line that starts with a digit or a blank can hold a marker or leading blanks.
    int skip = 0;
    auto first = static_cast<unsigned char>(text[0]);
    body.kind = length > 0 && (is_digit(first) || is_blank(first)) ? read_line_marker(text, length, skip) : ' ';
    body.text = text + skip;
    body.length = length - skip;
    return true;
}

// Any other body line, assembled in raw_line: CR and NUL dropped, cut at 350 characters.
int read_other_line() {
    RawLine& line = raw_line;
    line.length = 0;
    line.kind = ' ';
    bool cut = false;
    bool at_end = true;
    const uint8_t* bytes;
    for (int count; (count = peek_data_bytes(bytes)) > 0;) {
        const void* lf = std::memchr(bytes, '\n', static_cast<size_t>(count));
        int run = lf ? static_cast<int>(static_cast<const uint8_t*>(lf) - bytes) : count;
        append_line_bytes(line, bytes, run, cut);
        if (lf) {
            take_data_bytes(run + 1);
            at_end = false;
            break;
        }
        take_data_bytes(run);
    }
    line.text[line.length] = 0;
    trim_right(line.text, line.length);
    if (line.length > 0) line.kind = parse_line_marker(line);
    bool no_data = line.length == 0 && at_end && !cut;
    if (no_data) line.kind = kEndOfDataKind;
    body = BodyText{line.text, line.length, line.kind};
    return no_data ? -1 : cut ? 1 : 0;
}

// Reads the next body line into body: 0 read (possibly blank), 1 cut at 350 characters, -1 no
// data left.
int read_body_line() { return read_plain_line() ? 0 : read_other_line(); }

// Moves as many whole words from the body text to the display line as fit.
void append_words(DisplayLine& display, BodyText& from) {
    if (from.length == 0) return;
    if (display.length == 0) {
        check_statement_number(0, display.number);
        display.kind = from.kind;
        display.group = pending_reference.group;
        display.number = pending_reference.number;
        display.letter = pending_reference.letter;
        check_statement_number(1, display.number);
    }
    int width = display.width - (display.kind == '%' ? kStemIndent : 0);
    if (width > kMaxWrapWidth) width = kMaxWrapWidth;
    if (width < 1) width = 1;
    int hyphen = -1;
    if (display.length >= 2 && display.text[display.length - 1] != ' ') {
        if (display.text[display.length - 1] == '-')
            hyphen = display.length - 1;
        else if (display.length < width)
            display.text[display.length++] = ' ';
    }
    int room = width - display.length;
    int n = room < from.length ? room : from.length;
    if (n <= 0) return;
    int take = 0;
    if (n == from.length || from.text[n] == ' ') {
        take = n;
    } else {
        for (int i = n - 1; i >= 1; --i)
            if (from.text[i] == ' ') {
                take = i;
                break;
            }
        // A word longer than the whole line is broken at the width, so re-wrapping always
        // advances.
        if (take == 0 && display.length == 0) take = n;
    }
    if (take == 0) return;
    std::memcpy(display.text + display.length, from.text, static_cast<size_t>(take));
    display.length += take;
    display.text[display.length] = 0;
    int rest = take;
    if (rest < from.length && from.text[rest] == ' ') ++rest;
    from.text += rest;
    from.length -= rest;
    from.kind = ' ';
    if (hyphen >= 0 && hyphen_removable(static_cast<unsigned char>(display.text[hyphen - 1]),
                                         static_cast<unsigned char>(display.text[hyphen + 1]))) {
        std::memmove(display.text + hyphen, display.text + hyphen + 1, static_cast<size_t>(display.length - hyphen));
        --display.length;
    }
}

// A cut line reaches the display line.
void report_long_line() {
    if (telling()) end_if(observer->cut_line_shown());
}

}  // namespace

int read_raw_line() {
    int result = read_body_line();
    if (body.text != raw_line.text) {
        std::memcpy(raw_line.text, body.text, static_cast<size_t>(body.length));
        raw_line.text[body.length] = 0;
        raw_line.length = body.length;
        raw_line.kind = body.kind;
        body.text = raw_line.text;
    }
    return result;
}

char parse_line_marker(RawLine& line) {
    int skip;
    char marker = read_line_marker(line.text, line.length, skip);
    remove_prefix(line, skip);
    return marker;
}

// next_display_line without the pointer to the line being assembled.
static int assemble_display_line(DisplayLine& display) {
    display.kind = ' ';
    display.length = 0;
    display.text[0] = 0;
    // The rest of the last body line first, then body lines until one is left over: a marker line
    // starts a display line of its own.
    bool any_cut = false;
    bool append = body.length > 0;
    for (int result = 0;;) {
        if (append) {
            append_words(display, body);
            if (result == 1) report_long_line();
        }
        if (body.length > 0) break;
        result = read_body_line();
        if (result == -1) break;
        if (result == 1) any_cut = true;
        append = display.length == 0 || body.kind == ' ';
    }
    if (display.length == 0 && body.length == 0) return -1;
    if (any_cut) {
        if (telling()) observer->text_lost();
        long_lines_lost = 1;
    }
    trim_right(display.text, display.length);
    return display.length;
}

int next_display_line(DisplayLine& display) {
    active_display = &display;
    int length = assemble_display_line(display);
    // The caller's line may be gone by the next call: a marker read outside it sees no line.
    active_display = nullptr;
    return length;
}
