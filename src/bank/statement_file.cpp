// The statement file format: raw lines, line markers and re-wrapping.

#include "bank/statement_file.h"

#include <cstring>

#include "app/program_state.h"
#include "bank/data_file.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "text/bank_texts.h"
#include "text/cp437.h"

int wrap_width = kScreenWrapWidth;
int long_lines_lost = 0;
RawLine raw_line;
PendingReference pending_reference;

namespace {

const DisplayLine* active_display = nullptr;  // the line next_display_line is assembling

// Waits for a key after a developer diagnostic; '*' ends the program.
void diagnostic_key() {
    int key = con_read_key();
    if (key == 0) con_read_key();
    if (key == '*') fatal_exit(3);
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

void remove_prefix(RawLine& line, int count) {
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

void check_statement_number(int point, int current_number) {
    if (pending_reference.number <= kExpectedMaxNumber && current_number <= kExpectedMaxNumber) return;
    con_set_fg(kYellow);
    con_printf("%c%d: odoref=%d; ref=%d\r\n", 7, point, pending_reference.number, current_number);
    diagnostic_key();
    con_set_fg(kLightGrey);
}

static int current_number() { return active_display ? active_display->number : 0; }

void clear_raw_line() {
    raw_line = RawLine{};
    raw_line.kind = 0;
    pending_reference = PendingReference{};
}

int read_raw_line() {
    RawLine& line = raw_line;
    line.length = 0;
    line.kind = ' ';
    bool cut = false;
    int c;
    while ((c = read_data_byte()) != -1 && c != '\n') {
        if (c == '\r') continue;
        if (c == 0) {
            if (program.report_nul_bytes) {
                line.text[line.length] = 0;
                std_out_printf("NULL tekstissä: %s\r\n"_cp, line.text);
            }
            continue;
        }
        if (line.length < line.max_length) {
            line.text[line.length++] = static_cast<char>(c);
        } else if (!cut) {
            // One diagnostic per cut line, not one per dropped character.
            cut = true;
            line.text[line.length] = 0;
            con_printf("odorivi='%s'\r\nmaxlen=%d\r\n", line.text, line.max_length);
            diagnostic_key();
        }
    }
    line.text[line.length] = 0;
    trim_right(line.text, line.length);
    if (line.length > 0) {
        line.kind = parse_line_marker(line);
        line.length = static_cast<int>(std::strlen(line.text));
    }
    if (line.length == 0 && c == -1 && !cut) {
        line.kind = kEndOfDataKind;
        return -1;
    }
    return cut ? 1 : 0;
}

char parse_line_marker(RawLine& line) {
    int i = 0;
    while (i < line.length && is_blank(static_cast<unsigned char>(line.text[i]))) ++i;
    remove_prefix(line, i);
    const unsigned char* t = reinterpret_cast<const unsigned char*>(line.text);
    if (line.length < 6) return ' ';
    for (int d = 0; d < 5; ++d)
        if (!is_digit(t[d])) return ' ';
    if (is_blank(t[5]))
        pending_reference.letter = ' ';
    else if (t[5] >= 'A' && t[5] <= 'Z')
        pending_reference.letter = static_cast<char>(t[5]);
    else
        return ' ';
    int p = 6;
    while (p < line.length && is_blank(t[p])) ++p;
    if (p >= line.length || !std::strchr("+-!*%", t[p])) return ' ';
    char marker = static_cast<char>(t[p]);
    if (marker != '!') {
        check_statement_number(10, current_number());
        pending_reference.number = (t[2] - '0') * 100 + (t[3] - '0') * 10 + (t[4] - '0');
        pending_reference.group = (t[0] - '0') * 10 + (t[1] - '0');
        if (pending_reference.number > kExpectedMaxNumber || current_number() > kExpectedMaxNumber)
            con_printf("%.5s ", line.text);
        check_statement_number(11, current_number());
    }
    ++p;
    while (p < line.length && is_blank(t[p])) ++p;
    remove_prefix(line, p);
    return marker;
}

void append_words(DisplayLine& display, RawLine& raw) {
    if (raw.length == 0) return;
    if (display.length == 0) {
        check_statement_number(0, display.number);
        display.kind = raw.kind;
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
    int n = room < raw.length ? room : raw.length;
    if (n <= 0) return;
    int take = 0;
    if (n == raw.length || raw.text[n] == ' ') {
        take = n;
    } else {
        for (int i = n - 1; i >= 1; --i)
            if (raw.text[i] == ' ') {
                take = i;
                break;
            }
        // A word longer than the whole line is broken at the width, so re-wrapping always
        // advances.
        if (take == 0 && display.length == 0) take = n;
    }
    if (take == 0) return;
    std::memcpy(display.text + display.length, raw.text, static_cast<size_t>(take));
    display.length += take;
    display.text[display.length] = 0;
    int rest = take;
    if (rest < raw.length && raw.text[rest] == ' ') ++rest;
    remove_prefix(raw, rest);
    raw.kind = ' ';
    if (hyphen >= 0 && hyphen_removable(static_cast<unsigned char>(display.text[hyphen - 1]),
                                         static_cast<unsigned char>(display.text[hyphen + 1]))) {
        std::memmove(display.text + hyphen, display.text + hyphen + 1, static_cast<size_t>(display.length - hyphen));
        --display.length;
    }
}

// The message for a cut line once it reaches the display; '*' ends the program.
static void report_long_line() {
    con_printf("\r\n%s\r\n", tr(bank_text::kLineTooLong));
    con_clear_eol();
    diagnostic_key();
}

int next_display_line(DisplayLine& display) {
    active_display = &display;
    display.kind = ' ';
    display.length = 0;
    display.text[0] = 0;
    if (raw_line.length > 0) append_words(display, raw_line);
    bool any_cut = false;
    while (raw_line.length == 0) {
        int result = read_raw_line();
        if (result == -1) break;
        if (result == 1) any_cut = true;
        if (display.length == 0 || raw_line.kind == ' ') {
            append_words(display, raw_line);
            if (result == 1) report_long_line();
        }
    }
    if (display.length == 0 && raw_line.length == 0) return -1;
    if (any_cut) {
        for (int i = 0; i < 3; ++i) {
            beep();
            con_pause(50);
        }
        long_lines_lost = 1;
    }
    trim_right(display.text, display.length);
    return display.length;
}
