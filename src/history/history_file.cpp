// The history file: a header line, then one tab-separated line per claim and per exam run, in
// UTF-8 so that a user can read it. Written whole through the output device, which gives it its
// name only once it is complete.

#include "history/history_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/output_device.h"
#include "platform/user_data.h"
#include "codec/cp437.h"

namespace {

// Turns a History into text and back, and keeps that text on disk. Saving formats everything in
// memory and hands it to the output device in a single write. Loading reads the whole file within
// a size limit and parses it strictly: one bad line rejects the file, and load_history then tries
// to rename it so that a later save does not replace it. Bank names are CP437 in memory and UTF-8
// in the file; dates are day numbers in memory and year-month-day in the file. The fields written
// by format_history and those read by parse_claim and parse_exam must keep the same order and
// number.
constexpr const char* kHeader = "ratko practice history 1";
constexpr const char* kFileName = "history.txt";
constexpr long kLargestHistory = 16L * 1024 * 1024;

std::string utf8_of(const std::string& cp437_text) {
    std::string out;
    for (unsigned char c : cp437_text) {
        char bytes[4];
        int n = cp437::encode_utf8(cp437::kToUnicode[c], bytes);
        out.append(bytes, static_cast<size_t>(n));
    }
    return out;
}

std::string date_text(int day) {
    int y, m, d;
    civil_date(day, &y, &m, &d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// The fourth conversion is there to catch trailing characters: "2024-03-05" converts three items,
// "2024-03-05x" four, and only exactly three pass. The count is tested first because a failed
// conversion leaves y, m or d unset.
bool parse_date(const std::string& text, int* day) {
    int y, m, d;
    char rest;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3) return false;
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    *day = day_number(y, m, d);
    return true;
}

// Nine digits at most keep the value below 1,000,000,000, so atoi cannot overflow an int. Signs
// and blanks are refused as non-digits.
bool parse_count(const std::string& text, int* value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *value = std::atoi(text.c_str());
    return true;
}

// Empty fields are kept, and a line without tabs gives one field, so the result has at least one
// element and parse_history may read fields[0] even for an empty line.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

bool parse_claim(const std::vector<std::string>& f, ClaimHistory* c) {
    if (f.size() != 12 || f[2].empty() || f[2].size() > 7 || f[3].size() != 8) return false;
    if (!cp437::from_utf8_exactly(f[1], c->bank) || c->bank.empty()) return false;
    c->reference = f[2];
    char* end = nullptr;
    // Eight hexadecimal digits fill 32 bits exactly. The test of end below refuses a field such as
    // "1234567g", where the conversion stops early.
    c->text_hash = static_cast<uint32_t>(std::strtoul(f[3].c_str(), &end, 16));
    if (*end != 0 || f[5].size() != 1 || (f[5][0] != 'R' && f[5][0] != 'W')) return false;
    c->last = f[5][0];
    return parse_count(f[4], &c->step) && c->step <= 9 && parse_date(f[6], &c->due_day) &&
           parse_date(f[7], &c->last_day) && parse_count(f[8], &c->practice_right) &&
           parse_count(f[9], &c->practice_wrong) && parse_count(f[10], &c->exam_right) &&
           parse_count(f[11], &c->exam_wrong);
}

bool parse_exam(const std::vector<std::string>& f, ExamHistory* e) {
    if (f.size() != 5 || !cp437::from_utf8_exactly(f[1], e->bank) || e->bank.empty()) return false;
    return parse_date(f[2], &e->day) && parse_count(f[3], &e->correct) && parse_count(f[4], &e->total) &&
           e->correct <= e->total;
}

// The whole file, or false when it cannot be read or is larger than any history can grow.
bool read_whole_file(const std::string& path, std::string* text) {
    int handle = file_open_read(path);
    if (handle < 0) return false;
    long length = file_length(handle);
    bool ok = length >= 0 && length <= kLargestHistory;
    char block[4096];
    for (long n; ok && (n = file_read(handle, block, sizeof block)) != 0;) {
        // The total is checked again while reading, so the limit holds even if more bytes arrive
        // than file_length announced. A failure may leave part of the file in text.
        if (n < 0 || static_cast<long>(text->size()) + n > kLargestHistory) ok = false;
        else text->append(block, static_cast<size_t>(n));
    }
    file_close(handle);
    return ok;
}

}  // namespace

// Howard Hinnant's days-from-civil: exact for every Gregorian date.
int day_number(int year, int month, int day) {
    // The year is made to start in March, so that a leap day falls at its end and the month
    // formula needs no leap-year case. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy
    // 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2;
    int era = (year >= 0 ? year : year - 399) / 400;
    int yoe = year - era * 400;
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_date(int z, int* year, int* month, int* day) {
    z += 719468;
    int era = (z >= 0 ? z : z - 146096) / 146097;
    int doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 0 gives doe 135080, and (135080 - 92 + 3
    // - 0) / 365 is 369; with era 4 and the step back from a March year this returns 1970.
    int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = yoe + era * 400 + (*month <= 2);
}

std::string format_history(const History& history) {
    std::string text = std::string(kHeader) + "\n";
    char numbers[96];
    for (const ClaimHistory& c : history.claims) {
        // The hash is padded to eight digits because parse_claim refuses any other length.
        std::snprintf(numbers, sizeof numbers, "\t%08x\t%d\t%c\t", static_cast<unsigned>(c.text_hash), c.step, c.last);
        text += "claim\t" + utf8_of(c.bank) + "\t" + c.reference + numbers + date_text(c.due_day) + "\t" +
                date_text(c.last_day);
        std::snprintf(numbers, sizeof numbers, "\t%d\t%d\t%d\t%d\n", c.practice_right, c.practice_wrong, c.exam_right,
                      c.exam_wrong);
        text += numbers;
    }
    for (const ExamHistory& e : history.exams) {
        std::snprintf(numbers, sizeof numbers, "\t%d\t%d\n", e.correct, e.total);
        text += "exam\t" + utf8_of(e.bank) + "\t" + date_text(e.day) + numbers;
    }
    return text;
}

bool parse_history(const std::string& text, History* history) {
    history->claims.clear();
    history->exams.clear();
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) return false;  // a cut last line
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A file whose lines end in CR LF, as after saving in some editors, is read the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        std::vector<std::string> fields = split_tabs(line);
        if (fields[0] == "claim") {
            ClaimHistory c;
            if (!parse_claim(fields, &c)) return false;
            history->claims.push_back(c);
        } else if (fields[0] == "exam") {
            ExamHistory e;
            if (!parse_exam(fields, &e)) return false;
            history->exams.push_back(e);
        } else {
            return false;
        }
    }
    // Text without a header line, an empty file included, is a fault and not an empty history.
    return !first;
}

std::string history_path() {
    std::string folder = user_data_directory();
    if (folder.empty()) return "";
    return folder + (folder.find('\\') != std::string::npos ? "\\" : "/") + kFileName;
}

int load_history(History* history, std::string* set_aside) {
    history->claims.clear();
    history->exams.clear();
    std::string path = history_path();
    if (path.empty()) return kHistoryNoPlace;
    if (!entry_exists(path)) return kHistoryMissing;
    std::string text;
    if (read_whole_file(path, &text) && parse_history(text, history)) return kHistoryRead;
    // Parsing may have stored the lines before the faulty one; they must not pass for a complete
    // history.
    history->claims.clear();
    history->exams.clear();
    return file_set_aside(path, set_aside) ? kHistorySetAside : kHistoryDamaged;
}

bool save_history(const History& history) {
    std::string path = history_path();
    if (path.empty()) return false;
    OutputDevice* out = output_open(path, kOutputFile);
    if (!out) return false;
    std::string text = format_history(history);
    output_write(out, text.data(), text.size());
    // Success is what the close reports; the text has its final name only after it.
    return output_close(out);
}
