// The block reader of data files and statement files against a simple reference reader that takes
// the file a byte at a time: the fuzz corpora, the sample banks and files that put every special
// byte (NUL, CR, LF, FF, the Ctrl-Z and its trailer, a line over 350 characters) on a block
// boundary are read both ways, and the title, every body line and display line with its
// reference, the screen, the beeps, the clock, standard output, the cut-line flag and the
// read-only step must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bank/checksum.h"
#include "bank/data_file.h"
#include "bank/file_messages.h"
#include "bank/load_report.h"
#include "bank/statement_file.h"
#include "codec/cp437.h"
#include "console/screen_layout.h"
#include "data_fixture.h"
#include "documents/reference_file.h"
#include "state/program_state.h"
#include "test_support.h"
#include "text/bank_texts.h"

namespace {

// The reference: the file's bytes from memory one at a time, and the statement-file rules written
// out byte by byte. Messages go through the program's console, so that both readers draw alike.
namespace reference {

// The file held in memory and the state carried from byte to byte. The content ends once, at the
// Ctrl-Z or at the last byte; in_content is false from then on and read_byte gives -1.
struct Source {
    std::string bytes;
    size_t at = 0;
    bool in_content = false;
    // Set before the trailer is compared, so a file with a wrong sum sets it too. read_file
    // compares it with the read-only mode that the program's reader leaves on DATA.
    bool reached_marker = false;
    uint16_t sum = 0;
};
Source source;

void open(const std::string& bytes) { source = Source{bytes, 0, true, false, checksum_seed}; }

int read_byte() {
    if (!source.in_content) return -1;
    // Running out of bytes without a Ctrl-Z shows the not-official message once, because
    // in_content is already false when the next call comes.
    if (source.at == source.bytes.size()) {
        source.in_content = false;
        show_not_official(data_file_name().c_str(), false);
        return -1;
    }
    auto c = static_cast<uint8_t>(source.bytes[source.at++]);
    if (c != kEndOfData) {
        source.sum = static_cast<uint16_t>(source.sum + c);
        return c;
    }
    source.in_content = false;
    source.reached_marker = true;
    size_t rest = source.bytes.size() - source.at;
    auto high = rest > 0 ? static_cast<uint8_t>(source.bytes[source.at]) : 0;
    auto low = rest > 1 ? static_cast<uint8_t>(source.bytes[source.at + 1]) : 0;
    // The trailer must be exactly two bytes, high byte first: 0x12 0x34 matches the sum 0x1234. A
    // missing byte counts as 0, and a third byte fails the test even when the first two match.
    if (rest != 2 || (high << 8 | low) != source.sum) show_not_official(data_file_name().c_str(), false);
    return -1;
}

// A form feed ends a line as a line feed does, so "a\r\n\f" gives "a" and then an empty line with
// result 0. A last line without a line end is returned with its length, and the call after it
// gives -1.
int read_line(char* buffer, int maximum) {
    int count = 0;
    for (;;) {
        int c = read_byte();
        if (c == -1 || c == '\n' || c == '\f') {
            buffer[count] = 0;
            if (count > 0) return count;
            return c == -1 ? -1 : 0;
        }
        // Bytes beyond maximum are read and dropped, so the next call starts on the next line and
        // the sum still covers them. A NUL is stored and counted here, unlike in read_body_line.
        if (c != '\r' && count < maximum) buffer[count++] = static_cast<char>(c);
    }
}

// Text of a body line that did not fit the display line waits in raw for the next call of
// next_line, while pending keeps the last reference for lines that have none of their own.
RawLine raw;
PendingReference pending;
// The display line being filled, so that marker_of can check its number. It stays null when raw
// lines are read alone, and current() then gives 0.
const DisplayLine* active = nullptr;
int lines_lost = 0;

void diagnostic_key() {
    if (con_read_key() == 0) con_read_key();
}

// point names the calling step: 10 and 11 are before and after a new reference is stored, 0 and 1
// before and after a display line takes it over. Numbers within kExpectedMaxNumber print nothing.
void check_number(int point, int current) {
    if (pending.number <= kExpectedMaxNumber && current <= kExpectedMaxNumber) return;
    con_set_fg(kYellow);
    con_printf("%c%d: odoref=%d; ref=%d\r\n", 7, point, pending.number, current);
    diagnostic_key();
    con_set_fg(kLightGrey);
}

int current() { return active ? active->number : 0; }

// The closing NUL moves with the text: for length 10 and count 3 the 8 bytes are 7 characters and
// the NUL. count must not exceed length.
void drop_front(RawLine& line, int count) {
    std::memmove(line.text, line.text + count, static_cast<size_t>(line.length - count + 1));
    line.length -= count;
}

void trim(char* text, int& length) {
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
    text[length] = 0;
}

// Strips leading blanks, then looks for a reference such as "01002C-": five digits, a letter or
// blank, optional blanks and a marker. If a part is missing it returns ' ' and leaves the text in
// place as a continuation.
char marker_of(RawLine& line) {
    int i = 0;
    while (i < line.length && is_blank(static_cast<unsigned char>(line.text[i]))) ++i;
    drop_front(line, i);
    const auto* t = reinterpret_cast<const unsigned char*>(line.text);
    if (line.length < 6) return ' ';
    for (int d = 0; d < 5; ++d)
        if (t[d] < '0' || t[d] > '9') return ' ';
    // The letter is stored before the marker is looked for, so "01001B text" changes
    // pending.letter although the line counts as plain text. Readings by raw lines compare this
    // value.
    if (is_blank(t[5]))
        pending.letter = ' ';
    else if (t[5] >= 'A' && t[5] <= 'Z')
        pending.letter = static_cast<char>(t[5]);
    else
        return ' ';
    int p = 6;
    while (p < line.length && is_blank(t[p])) ++p;
    // The length test must come first: strchr also finds the NUL that closes its string, so the
    // end of the line would pass for a marker.
    if (p >= line.length || !std::strchr("+-!*%", t[p])) return ' ';
    char marker = static_cast<char>(t[p]);
    // A '!' line keeps the group and number of the statement before it; only the letter has been
    // replaced at this point.
    if (marker != '!') {
        check_number(10, current());
        // For "05002C-" the digits 0, 0 and 2 give the number 2, and the digits 0 and 5 give the
        // group 5.
        pending.number = (t[2] - '0') * 100 + (t[3] - '0') * 10 + (t[4] - '0');
        pending.group = (t[0] - '0') * 10 + (t[1] - '0');
        if (pending.number > kExpectedMaxNumber || current() > kExpectedMaxNumber) con_printf("%.5s ", line.text);
        check_number(11, current());
    }
    ++p;
    while (p < line.length && is_blank(t[p])) ++p;
    drop_front(line, p);
    return marker;
}

// Only a line feed ends a body line; a form feed stays in the text. Returns 1 for a cut line, -1
// at the end of the content with nothing to give, and 0 otherwise, also for an empty line.
int read_body_line() {
    RawLine& line = raw;
    line.length = 0;
    line.kind = ' ';
    bool cut = false;
    int c;
    while ((c = read_byte()) != -1 && c != '\n') {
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
            // The flag keeps the diagnostics and their wait for a key to once a line, while the
            // loop reads the surplus bytes up to the line end.
            cut = true;
            line.text[line.length] = 0;
            con_printf("odorivi='%s'\r\nmaxlen=%d\r\n", line.text, line.max_length);
            diagnostic_key();
        }
    }
    line.text[line.length] = 0;
    trim(line.text, line.length);
    if (line.length > 0) line.kind = marker_of(line);
    // The length is tested after marker_of, so a last line with nothing but "01001D-" counts as
    // the end too. A cut line is exempt, so its loss is reported even if only blanks were kept.
    if (line.length == 0 && c == -1 && !cut) {
        line.kind = kEndOfDataKind;
        return -1;
    }
    return cut ? 1 : 0;
}

void add_words(DisplayLine& display, RawLine& from) {
    if (from.length == 0) return;
    if (display.length == 0) {
        check_number(0, display.number);
        display.kind = from.kind;
        display.group = pending.group;
        display.number = pending.number;
        display.letter = pending.letter;
        check_number(1, display.number);
    }
    // The lower bound of 1 lets an empty display line take at least one character. With no room at
    // all, next_line would return 0 again and again with the same text still in raw.
    int width = std::clamp(display.width - (display.kind == '%' ? kStemIndent : 0), 1, kMaxWrapWidth);
    int hyphen = -1;
    // Two characters are needed so that one stands before the hyphen for hyphen_removable. The
    // separating blank may end up with no word after it; next_line trims it away.
    if (display.length >= 2 && display.text[display.length - 1] != ' ') {
        if (display.text[display.length - 1] == '-')
            hyphen = display.length - 1;
        else if (display.length < width)
            display.text[display.length++] = ' ';
    }
    int n = std::min(width - display.length, from.length);
    if (n <= 0) return;
    int take = 0;
    // With 10 places free, "alpha beta gamma" has a blank at 10 and gives "alpha beta". With 8
    // free, the search goes back to the blank at 5 and gives "alpha".
    if (n == from.length || from.text[n] == ' ') {
        take = n;
    } else {
        for (int i = n - 1; i >= 1 && take == 0; --i)
            if (from.text[i] == ' ') take = i;
        // A word too long for the width is broken only on an empty display line; otherwise it
        // waits in from for the next one.
        if (take == 0 && display.length == 0) take = n;
    }
    if (take == 0) return;
    std::memcpy(display.text + display.length, from.text, static_cast<size_t>(take));
    display.length += take;
    display.text[display.length] = 0;
    int rest = take < from.length && from.text[take] == ' ' ? take + 1 : take;
    drop_front(from, rest);
    // The rest of the text thus opens the next display line as kind ' ', under the same pending
    // reference.
    from.kind = ' ';
    // This has to wait until the character after the hyphen is in place. In "hyphen-ated" the
    // hyphen is at 6 of 11 characters, so removing it moves 5 bytes, the NUL included.
    if (hyphen >= 0 && hyphen_removable(static_cast<unsigned char>(display.text[hyphen - 1]),
                                         static_cast<unsigned char>(display.text[hyphen + 1]))) {
        std::memmove(display.text + hyphen, display.text + hyphen + 1, static_cast<size_t>(display.length - hyphen));
        --display.length;
    }
}

// Starts with the text left in raw, then joins body lines until some text stays over, because the
// width is full or a new statement begins, or until the content ends. Blank lines do not end a
// display line.
int next_line(DisplayLine& display) {
    active = &display;
    display.kind = ' ';
    display.length = 0;
    display.text[0] = 0;
    if (raw.length > 0) add_words(display, raw);
    bool any_cut = false;
    while (raw.length == 0) {
        int result = read_body_line();
        if (result == -1) break;
        if (result == 1) any_cut = true;
        if (display.length == 0 || raw.kind == ' ') {
            add_words(display, raw);
            // The message goes with a cut line joined here. A cut line that begins the next
            // statement stays in raw and only sets any_cut, which gives the beeps below.
            if (result == 1) {
                con_printf("\r\n%s\r\n", tr(bank_text::kLineTooLong));
                con_clear_eol();
                diagnostic_key();
            }
        }
    }
    if (display.length == 0 && raw.length == 0) return -1;
    if (any_cut) {
        for (int i = 0; i < 3; ++i) {
            beep();
            con_pause(50);
        }
        lines_lost = 1;
    }
    trim(display.text, display.length);
    return display.length;
}

// Needed before each reading: leftover text in raw would open the next file's first display line,
// and active would still point at the local line of an earlier read_file.
void start_body() {
    raw = RawLine{};
    pending = PendingReference{};
    active = nullptr;
    lines_lost = 0;
}

}  // namespace reference

// What a reading shows and leaves behind.
struct Outcome {
    std::vector<std::string> lines;  // the title or line results, then the display lines
    std::string screen;
    int beeps = 0;
    long clock = 0;
    std::string out;
    int lines_lost = 0;
    bool read_only = false;
    bool operator==(const Outcome&) const = default;
};

// A claim C of stem 2 in group 1 with the text "abc" reads "+ 01002C 3|abc".
std::string describe(const DisplayLine& line) {
    char head[48];
    std::snprintf(head, sizeof head, "%c %02d%03d%c %d|", line.kind, line.group, line.number, line.letter, line.length);
    return head + std::string(line.text);
}

std::string line_result(int result, const char* text) { return std::to_string(result) + "|" + text; }

std::string screen_cells() {
    std::string cells;
    for (const auto& row : screen.cells)
        for (const auto& cell : row) cells += {static_cast<char>(cell.ch), static_cast<char>(cell.attr)};
    return cells;
}

// A clear screen and keys for the diagnostics that wait (a cut line waits twice); '*' would end
// the program.
void start_reading() {
    static const std::vector<ScriptEvent> keys(400, ScriptEvent{'x', "", false});
    // The same window and attribute before the clearing give both readings equal cells to start
    // from, since the screens are compared with their colours.
    con_window(1, 1, kScreenCols, kScreenRows);
    con_set_attr(0x07);
    con_clear();
    script_set_keys(keys);
}

enum ReadAs { Statements, RawLines, Lines30, Lines80 };

std::string describe(int result, const RawLine& line, const PendingReference& reference) {
    char head[48];
    std::snprintf(head, sizeof head, "%d %c %02d%03d%c %d|", result, line.kind, reference.group, reference.number,
                  reference.letter, line.length);
    return head + std::string(line.text);
}

// Reads the file DATA of dir with the program's reader (reference false) or the reference.
Outcome read_file(const DataDir& dir, const std::string& bytes, ReadAs as, int width, bool reference_reader) {
    Outcome o;
    // An earlier reading can leave the file read-only. The mode is set back so that the test for
    // 0444 at the end tells about this reading alone.
    chmod(dir.file("DATA").c_str(), 0644);
    long_lines_lost = 0;
    reference::start_body();
    start_reading();
    testing::internal::CaptureStdout();
    // An ASSERT macro cannot be used in a function that returns a value, and going on also reaches
    // the call that ends the capture of standard output.
    EXPECT_EQ(open_data_file("DATA", 0, screen_line_messages()), 0);
    if (reference_reader) {
        close_data_file();  // the name and the strictness stay for the not-official message
        reference::open(bytes);
    }
    auto read_line = [&](char* buffer, int maximum) {
        return reference_reader ? reference::read_line(buffer, maximum) : read_data_line(buffer, maximum);
    };
    // A line of maximum characters puts its NUL at buffer[maximum], so no maximum passed below may
    // exceed kRawLineMax.
    char buffer[kRawLineMax + 1];
    if (as == Statements || as == RawLines) {
        int result = read_line(buffer, kTitleLineMax);
        o.lines.push_back(line_result(result, buffer));
        start_statement_lines(screen_line_messages());
        DisplayLine line;
        line.width = width;
        if (as == Statements) {
            while ((reference_reader ? reference::next_line(line) : next_display_line(line)) != -1)
                o.lines.push_back(describe(line));
        } else {
            do {
                result = reference_reader ? reference::read_body_line() : read_raw_line();
                // The final -1 is recorded as well, so the kind and reference left at the end are
                // compared.
                o.lines.push_back(reference_reader ? describe(result, reference::raw, reference::pending)
                                                   : describe(result, raw_line, pending_reference));
            } while (result != -1);
        }
    } else {
        int maximum = as == Lines30 ? kReferenceLineMax : 80;
        for (int result = 0; result != -1;) {
            result = read_line(buffer, maximum);
            o.lines.push_back(line_result(result, buffer));
        }
    }
    close_data_file();
    o.out = testing::internal::GetCapturedStdout();
    o.screen = screen_cells();
    o.beeps = script_beep_count();
    o.clock = script_clock_ms();
    o.lines_lost = reference_reader ? reference::lines_lost : long_lines_lost;
    o.read_only = reference_reader ? reference::source.reached_marker : dir.mode("DATA") == 0444;
    return o;
}

// Both readers on the bytes as the file DATA of dir; the failure names the case and the first line
// that differs.
void expect_same(const DataDir& dir, const std::string& label, const std::string& bytes, ReadAs as,
                 int width = kScreenWrapWidth) {
    dir.write("DATA", bytes);
    Outcome mine = read_file(dir, bytes, as, width, false);
    Outcome expected = read_file(dir, bytes, as, width, true);
    ASSERT_FALSE(expected.lines.empty()) << label;
    if (mine == expected) return;
    size_t i = 0;
    while (i < mine.lines.size() && i < expected.lines.size() && mine.lines[i] == expected.lines[i]) ++i;
    // When the lines agree throughout, i is past the end and both sides show "(none)"; the words
    // after them then name what differs.
    ADD_FAILURE() << label << ": line " << i << " is '" << (i < mine.lines.size() ? mine.lines[i] : "(none)")
                  << "', the reference has '" << (i < expected.lines.size() ? expected.lines[i] : "(none)") << "'"
                  << (mine.screen != expected.screen ? "; the screens differ" : "")
                  << (mine.out != expected.out ? "; standard output differs" : "")
                  << (mine.beeps != expected.beeps || mine.clock != expected.clock ? "; beeps or clock differ" : "")
                  << (mine.lines_lost != expected.lines_lost ? "; the cut-line flag differs" : "")
                  << (mine.read_only != expected.read_only ? "; the read-only step differs" : "");
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The content up to its first Ctrl-Z, sealed.
std::string sealed_to_marker(const std::string& bytes) { return sealed(bytes.substr(0, bytes.find('\x1A'))); }

std::vector<std::filesystem::path> corpus(const char* name) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RATKO_SOURCE_DIR) + "/tests/fuzz/corpus/" + name))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ReaderReference, StatementFileCorpusAsTheFuzzTargetReadsIt) {
    auto files = corpus("statement_file");
    ASSERT_FALSE(files.empty());
    DataDir dir;
    for (const auto& path : files) {
        std::string input = file_bytes(path);
        // The first byte chooses the variant, as in the fuzz target: 7 in the low bits gives the
        // bytes as they are, bit 3 the paper width, bit 4 the NUL report.
        auto mode = static_cast<uint8_t>(input.empty() ? 0 : input[0]);
        program.report_nul_bytes = (mode & 16) ? 1 : 0;
        // A first byte of 15 gives the bytes as they are, the paper width and no NUL report. That
        // byte is also read as part of the data.
        std::string bytes = (mode & 7) == 7 ? input : sealed_to_marker(input);
        expect_same(dir, path.filename().string(), bytes, Statements, (mode & 8) ? 62 : kScreenWrapWidth);
        expect_same(dir, path.filename().string() + " by raw lines", bytes, RawLines);
        expect_same(dir, path.filename().string() + " by lines", bytes, Lines80);
    }
    program.report_nul_bytes = 0;
}

TEST(ReaderReference, GuidanceAndReferenceCorpora) {
    DataDir dir;
    for (const char* name : {"guidance", "reference_file"})
        for (const auto& path : corpus(name)) {
            std::string input = file_bytes(path);
            for (const std::string& bytes : {input, sealed_to_marker(input)}) {
                expect_same(dir, path.filename().string() + " by lines of 30", bytes, Lines30);
                expect_same(dir, path.filename().string() + " by lines of 80", bytes, Lines80);
                expect_same(dir, path.filename().string() + " as a statement file", bytes, Statements);
            }
        }
}

TEST(ReaderReference, SampleBanksAndGuidanceTexts) {
    DataDir dir;
    program.report_nul_bytes = 1;
    for (const char* name : {"T1.TXT", "T1S.TXT", "T2.TXT", "T2S.TXT", "TGUIDE", "TOPAS"}) {
        std::string text = file_bytes(std::string(RATKO_SOURCE_DIR) + "/data/" + name), crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::string bytes = sealed(cp437::from_utf8(crlf));
        // file_bytes gives an empty string for a file it cannot open, so the size test also
        // catches a missing sample.
        ASSERT_GT(bytes.size(), 1000u) << name;
        expect_same(dir, name, bytes, Statements);
        expect_same(dir, std::string(name) + " on paper", bytes, Statements, 62);
        expect_same(dir, std::string(name) + " by lines", bytes, Lines80);
        expect_same(dir, std::string(name) + " by raw lines", bytes, RawLines);
    }
    program.report_nul_bytes = 0;
}

// A body holding every case a rule applies to.
std::string tricky_body() {
    std::string body = "01001 % Stem with a NUL";
    // Added as a single character, because a string literal would end at the NUL.
    body += '\0';
    body += " inside and a lone CR\r here\r\n";
    body += "01001A+ Claim\twith a tab and trailing blanks  \t \r\n";
    body += "01001A! Explanation with a hyphen-\r\nated word and k\x84\x84-\r\n\x94ljy\r\n";
    // 350 characters after the blanks are kept whole, 351 are cut.
    body += "  01001B- " + std::string(342, 'w') + "\r\n" + std::string(343, 'v') + "\t\r\n";
    body += std::string(351, 'u') + "\r\n01001B- " + std::string(360, 'w') + " after the cut\r\n";
    body += "\r\n   \t\r\n01001C+ form\ffeed and an LF alone\n";
    // The empty claim gives no display line of its own, and the last line has no line end, so the
    // Ctrl-Z or the end of the file follows its text directly.
    body += "01001D-\r\n01001D- CR twice\r\r\n01001E+ last";
    return body;
}

TEST(ReaderReference, SpecialBytesOnEveryBlockBoundary) {
    program.report_nul_bytes = 1;
    DataDir dir;
    const std::string body = tricky_body();
    const int size = static_cast<int>(body.size());
    // Filler lines push each byte of the body over the end of the first block in turn.
    for (int shift = 0; shift <= size + 3; ++shift) {
        // The offset meant for the body's first byte. With the three bytes from the Ctrl-Z on,
        // shift 0 aims the file's end one byte short of the block, shift 4 aims the Ctrl-Z at the
        // next block's first byte, and the last shift leaves one body byte in the first block.
        int filler = kBlockSize - size + shift - 4;
        std::string content = "Otsikko\"1\r\n";
        while (static_cast<int>(content.size()) + 62 < filler) content += "01001 % " + std::string(50, 's') + " ok\r\n";
        // Pads to two bytes before the offset, which the line end then fills. The lower bound of 0
        // covers the case where fewer than two bytes are left.
        content += std::string(static_cast<size_t>(std::max(0, filler - static_cast<int>(content.size()) - 2)), 'p');
        content += "\r\n" + body;
        std::string label = "shift " + std::to_string(shift);
        expect_same(dir, label, sealed(content), Statements);
        if (shift % 4 == 0) expect_same(dir, label + " by raw lines", sealed(content), RawLines);
        if (shift % 8 == 0) expect_same(dir, label + " by lines", sealed(content), Lines30);
        if (shift % 32 == 0) {
            expect_same(dir, label + " without a trailer", content, Statements);
            // The cases here end the content in the other ways read_byte tells apart: no Ctrl-Z,
            // two bytes of another sum, three bytes after the Ctrl-Z, and none.
            expect_same(dir, label + " with a wrong sum", content + "\x1A\x01\x02", Statements);
            expect_same(dir, label + " with a byte after the trailer", sealed(content) + "x", Statements);
            expect_same(dir, label + " ending at the Ctrl-Z", content + "\x1A", Lines80);
        }
    }
    program.report_nul_bytes = 0;
}

}  // namespace
