// ratko-seal --lint. The bank is sealed into a private directory and read twice with the
// program's own code: line by line with the statement-file reader (so that every line keeps its
// number and marker), then by the bank loader, whose messages are watched on the console. The
// loaded bank is then measured against the results screen, the page header, the paging and the
// drawing of an exam, and its texts against what a writer most often gets wrong.

#include "bank_lint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "app/program_state.h"
#include "bank/bank_loader.h"
#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "exam/composition.h"
#include "exam/exam_set.h"
#include "lint_backend.h"
#include "official_file.h"
#include "platform/console.h"
#include "run/scoring.h"
#include "run/statement_page.h"
#include "seal_files.h"
#include "text/bank_texts.h"
#include "text/cp437.h"

namespace {

constexpr int kMaxExplanationLines = 2;
constexpr int kDrawnClaims = 4;  // claims of a stem in a drawn block

// Units that stand after a number. A unit matches as a whole word: what follows it is no letter
// or digit, so "12 V:n", "1 A·s" and "10 m-bandet" match while "2 AM" and "15 ryhmää" do not.
constexpr const char* kUnits[] = {
    // voltage, current, power, resistance, conductance, charge, energy
    "V", "mV", "kV", "µV"_cp, "A", "mA", "µA"_cp, "kA", "W", "mW", "kW", "MW", "µW"_cp, "VA", "kVA",
    "Ω"_cp, "mΩ"_cp, "kΩ"_cp, "MΩ"_cp, "S", "mS", "µS"_cp, "C", "Ah", "mAh", "J", "mJ", "kJ", "MJ", "Wh",
    "kWh",
    // frequency, levels, data rates
    "Hz", "kHz", "MHz", "GHz", "dB", "dBm", "dBW", "dBi", "dBd", "dBc", "dBµV"_cp, "bit", "kbit", "Mbit",
    "baud", "Bd",
    // capacitance, inductance
    "F", "mF", "µF"_cp, "nF", "pF", "H", "mH", "µH"_cp, "nH",
    // length, time, temperature, share
    "m", "mm", "cm", "km", "µm"_cp, "nm", "s", "ms", "µs"_cp, "ns", "ps", "min", "h", "K", "°C"_cp, "%",
};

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

// A line of the loader's console output, with the record count at each of its characters.
struct ConsoleLine {
    std::string text;
    std::vector<int> records;
};

std::vector<ConsoleLine> console_lines(1);

void watch_console(uint8_t ch) {
    if (ch == '\n') {
        console_lines.emplace_back();
    } else if (ch != '\r') {
        console_lines.back().text += static_cast<char>(ch);
        console_lines.back().records.push_back(statement_count);
    }
}

struct Lint {
    std::string path, bank_name;
    int module = 0;
    Bytes content;                       // CP437: what the reader delivers before the Ctrl-Z
    std::vector<std::string> physical;   // the content's lines (LF ends one), CR and NUL dropped
    std::vector<int> nul_bytes;          // per physical line
    std::vector<SourceLine> lines;       // body lines
    std::vector<int> items;              // lines that start an item (a marker line with text)
    std::vector<int> records;            // the items that are statements: the loader's records
    std::vector<int> owner;              // per body line: the item it belongs to, or -1
    std::vector<bool> refused_short_stem;  // per record: the loader named it "puuttuu vaihtoehtoja"
    int loader_exit = 0;
    std::vector<Finding> findings;
};

std::string text_of(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string text_of(const char* fmt, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return text;
}

// CP437 text for a message: UTF-8, its line breaks as spaces.
std::string utf8(const std::string& cp437_text) {
    std::string out;
    for (size_t i = 0; i < cp437_text.size(); ++i) {
        auto b = static_cast<uint8_t>(cp437_text[i]);
        if (b == '\r') continue;
        char bytes[4];
        int n = b < 0x20 || b == 0x7F ? (bytes[0] = ' ', 1) : cp437::encode_utf8(cp437::kToUnicode[b], bytes);
        out.append(bytes, static_cast<size_t>(n));
    }
    return out;
}

std::string one_line(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') continue;
        out += *p == '\n' ? ' ' : *p;
    }
    return out;
}

std::string reference_text(const SourceLine& s) {
    if (s.kind == '*') return text_of("group %02d", s.reference.group);
    std::string r = text_of("%02d%03d", s.reference.group, s.reference.number);
    if (s.kind != '%' && s.reference.letter != ' ') r += s.reference.letter;
    return r;
}

void add(Lint& lint, int body_line, const std::string& message) {
    if (body_line < 0) {
        lint.findings.push_back({0, "", message});
        return;
    }
    int item = lint.owner[static_cast<size_t>(body_line)];
    std::string reference = item < 0 ? "" : reference_text(lint.lines[static_cast<size_t>(item)]);
    lint.findings.push_back({lint.lines[static_cast<size_t>(body_line)].line, reference, message});
}

int record_line(const Lint& lint, int record) {
    if (record < 0 || record >= static_cast<int>(lint.records.size())) return -1;
    return lint.records[static_cast<size_t>(record)];
}

int file_line(const Lint& lint, int body_line) { return body_line < 0 ? 0 : lint.lines[static_cast<size_t>(body_line)].line; }

std::string record_reference(const Lint& lint, int record) {
    int line = record_line(lint, record);
    return line < 0 ? "" : reference_text(lint.lines[static_cast<size_t>(line)]);
}

// --- reading -------------------------------------------------------------------------------

void split_physical_lines(Lint& lint) {
    lint.physical.assign(1, "");
    lint.nul_bytes.assign(1, 0);
    for (uint8_t b : lint.content) {
        if (b == '\n') {
            lint.physical.emplace_back();
            lint.nul_bytes.push_back(0);
        } else if (b == 0) {
            ++lint.nul_bytes.back();
        } else if (b != '\r') {
            lint.physical.back() += static_cast<char>(b);
        }
    }
}

// The body lines through the program's reader: the title line as the loader reads it, then one
// raw line per call, each a line of the file.
bool read_body_lines(Lint& lint) {
    if (open_data_file(lint.bank_name.c_str(), 0) != 0) return false;
    char title[kTitleLineMax + 1];
    read_data_line(title, kTitleLineMax);
    // A form feed ends the title line early; the rest of that line is then the first body line.
    const std::string& first = lint.physical[0];
    int line = first.find('\f') != std::string::npos ? 1 : 2;
    clear_raw_line();
    for (;; ++line) {
        int result = read_raw_line();
        if (result == -1) break;
        SourceLine s;
        s.line = line;
        s.kind = raw_line.kind;
        s.cut = result == 1;
        s.reference = pending_reference;
        s.text.assign(raw_line.text, static_cast<size_t>(raw_line.length));
        lint.lines.push_back(s);
    }
    close_data_file();
    int item = -1;
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        if (s.kind != ' ' && !s.text.empty()) {
            item = static_cast<int>(i);
            lint.items.push_back(item);
            if (std::strchr("%+-", s.kind)) lint.records.push_back(item);
        }
        lint.owner.push_back(item);
    }
    return true;
}

// --- what the reader alone shows -------------------------------------------------------------

void check_title_line(Lint& lint) {
    std::string title = lint.physical[0].substr(0, lint.physical[0].find('\f'));
    size_t quote = title.find('"');
    std::string name = title.substr(0, quote);
    if (title.size() > static_cast<size_t>(kTitleLineMax))
        lint.findings.push_back({1, "title", text_of("the title line has %zu characters; the program keeps the first %d",
                                                    title.size(), kTitleLineMax)});
    if (quote != std::string::npos && title.size() - quote - 1 > static_cast<size_t>(kSubtitleMax))
        lint.findings.push_back({1, "title", text_of("the version after the quote has %zu characters; the program "
                                                    "keeps the first %d", title.size() - quote - 1, kSubtitleMax)});
}

void check_bytes_and_lengths(Lint& lint) {
    for (size_t p = 0; p < lint.physical.size(); ++p)
        if (lint.nul_bytes[p] > 0)
            lint.findings.push_back({static_cast<int>(p + 1), "", text_of("%d NUL byte%s; the loader drops them",
                                                                        lint.nul_bytes[p], lint.nul_bytes[p] > 1 ? "s" : "")});
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        if (s.cut) {
            size_t length = static_cast<size_t>(s.line - 1) < lint.physical.size() ? lint.physical[static_cast<size_t>(s.line - 1)].size() : 0;
            add(lint, static_cast<int>(i), text_of("the line has %zu characters; the loader keeps the first %d and stops "
                                                  "at a diagnostic", length, kRawLineMax));
        }
    }
}

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_marker(uint8_t c) { return c != 0 && std::strchr("%+-!*", c) != nullptr; }

// Why a continuation line looks like a mistyped marker line, or nullptr.
const char* mistyped_marker(const std::string& text) {
    auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
    size_t digits = 0;
    while (is_digit(at(digits))) ++digits;
    auto marker_after = [&](size_t i, bool blanks) {
        while (blanks && is_blank(at(i))) ++i;
        return is_marker(at(i));
    };
    if (digits == 5) {
        if (at(5) >= 'a' && at(5) <= 'z' && marker_after(6, true)) return "a lower-case claim letter";
        size_t i = 5;
        while (is_blank(at(i))) ++i;
        if (i > 5 && at(i) >= 'A' && at(i) <= 'Z' && marker_after(i + 1, true)) return "a blank before the claim letter";
        if (at(5) >= 'A' && at(5) <= 'Z') return "no marker (% + - ! *) after the reference";
        return nullptr;
    }
    if (digits == 4 || digits == 6) {
        size_t i = digits;
        if (at(i) >= 'A' && at(i) <= 'Z') return marker_after(i + 1, true) ? "a reference has five digits" : nullptr;
        if (is_marker(at(i))) return "a reference has five digits";
    }
    return nullptr;
}

void check_markers(Lint& lint) {
    bool item_seen = false;
    int open_group = -1;
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        int here = static_cast<int>(i);
        if (s.kind != ' ' && s.kind != kEndOfDataKind && s.text.empty()) {
            add(lint, here, "a marker line without text: the loader skips it");
            continue;
        }
        if (s.kind == ' ') {
            if (s.text.empty()) continue;
            if (const char* why = mistyped_marker(s.text))
                add(lint, here, text_of("looks like a marker line but is read as text of the item before it (%s)", why));
            else if (!item_seen)
                add(lint, here, "text before the first marker line belongs to no item; the loader drops it");
            continue;
        }
        item_seen = true;
        if (s.kind != '!' && s.reference.number > kExpectedMaxNumber)
            add(lint, here, text_of("statement number %d is above %d: the program stops at a diagnostic while loading",
                                   s.reference.number, kExpectedMaxNumber));
        if (s.kind == '*' && s.reference.group == open_group)
            add(lint, here, text_of("a second title for group %02d: the loader keeps the first", s.reference.group));
        if (s.kind != '!') open_group = s.reference.group;
    }
}

// An explanation's own reference against the claim it follows.
void check_explanation_references(Lint& lint) {
    const SourceLine* claim = nullptr;
    for (int item : lint.items) {
        const SourceLine& s = lint.lines[static_cast<size_t>(item)];
        if (s.kind == '+' || s.kind == '-') claim = &s;
        if (s.kind != '!' || !claim) continue;
        std::string own = lint.physical[static_cast<size_t>(s.line - 1)];
        size_t start = own.find_first_not_of(" \t\v\f");
        own = start == std::string::npos ? "" : own.substr(start, 6);
        if (own.size() == 6 && is_blank(static_cast<uint8_t>(own[5]))) own[5] = ' ';
        std::string expected = text_of("%02d%03d%c", claim->reference.group, claim->reference.number, claim->reference.letter);
        if (own != expected)
            add(lint, item, text_of("the explanation is marked %s but follows claim %s", utf8(own).c_str(),
                                   reference_text(*claim).c_str()));
    }
}

bool is_word_character(uint8_t c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && c <= 0xA5) ||
           (c >= 0xE0 && c <= 0xEE && c != 0xEC);
}

// The length of the unit that starts text[at] as a whole word, or 0.
size_t unit_at(const std::string& text, size_t at) {
    for (const char* unit : kUnits) {
        size_t n = std::strlen(unit);
        if (text.compare(at, n, unit) != 0) continue;
        if (at + n < text.size() && is_word_character(static_cast<uint8_t>(text[at + n]))) continue;
        return n;
    }
    return 0;
}

// Whether text[end - 1] ends a number: digits, with decimal commas or points, not part of a word
// such as "T2".
bool ends_number(const std::string& text, size_t end) {
    if (end == 0 || !is_digit(static_cast<uint8_t>(text[end - 1]))) return false;
    size_t start = end - 1;
    while (start > 0 && (is_digit(static_cast<uint8_t>(text[start - 1])) || text[start - 1] == ',' || text[start - 1] == '.'))
        --start;
    return start == 0 || !is_word_character(static_cast<uint8_t>(text[start - 1]));
}

void report_broken_unit(Lint& lint, int body_line, const std::string& shown) {
    add(lint, body_line, text_of("\"%s\": a plain space between a number and its unit; write a no-break space "
                                "(U+00A0) there, so that no line is broken between them", utf8(shown).c_str()));
}

void check_units(Lint& lint) {
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const std::string& t = lint.lines[i].text;
        for (size_t j = 0; j < t.size(); ++j) {
            if (t[j] != ' ' || !ends_number(t, j)) continue;
            size_t k = j;
            while (k < t.size() && t[k] == ' ') ++k;
            size_t n = unit_at(t, k);
            if (n == 0) continue;
            size_t start = j;
            while (start > 0 && t[start - 1] != ' ') --start;
            report_broken_unit(lint, static_cast<int>(i), t.substr(start, k + n - start));
        }
        // A line break in the source becomes a plain space too.
        if (i + 1 < lint.lines.size() && lint.lines[i + 1].kind == ' ' && lint.owner[i] >= 0 &&
            ends_number(t, t.size()) && unit_at(lint.lines[i + 1].text, 0) > 0) {
            size_t start = t.rfind(' ');
            start = start == std::string::npos ? 0 : start + 1;
            report_broken_unit(lint, static_cast<int>(i), t.substr(start) + " " +
                                   lint.lines[i + 1].text.substr(0, unit_at(lint.lines[i + 1].text, 0)));
        }
    }
}

// --- the loader ------------------------------------------------------------------------------

void run_loader(Lint& lint, int language) {
    console_lines.assign(1, ConsoleLine{});
    con_set_output_observer(watch_console);
    try {
        load_bank(lint.module, language);
    } catch (const ProgramEnded& end) {
        lint.loader_exit = end.code;
        close_data_file();
    }
    con_set_output_observer(nullptr);
}

// The explanation lines the loader refused while it held `record_count` records: those after
// the last record but the one it took (its first explanation, when it has one).
std::vector<int> refused_explanations(const Lint& lint, int record_count) {
    int from = record_count > 0 ? record_line(lint, record_count - 1) : -1;
    int to = record_line(lint, record_count);
    if (to < 0) to = static_cast<int>(lint.lines.size());
    std::vector<int> lines;
    bool accepted = record_count > 0 && record_count <= statement_count && statements[record_count - 1].explanation;
    for (int item : lint.items) {
        if (item <= from || item >= to || lint.lines[static_cast<size_t>(item)].kind != '!') continue;
        if (accepted) {
            accepted = false;
            continue;
        }
        lines.push_back(item);
    }
    return lines;
}

void read_loader_messages(Lint& lint) {
    std::string numbering = std::string(tr(bank_text::kFileWord)) + " '" + lint.bank_name + "': ";
    const char* refused = tr(bank_text::kExplanationRefused);
    lint.refused_short_stem.assign(static_cast<size_t>(std::max(statement_count, 0)), false);
    std::map<int, int> refusals_seen;  // by record count
    bool explained = lint.loader_exit == 0;
    for (const ConsoleLine& c : console_lines) {
        size_t at;
        if ((at = c.text.find(numbering)) != std::string::npos) {
            int record = c.records[at];
            std::string rest = c.text.substr(at + numbering.size());
            if (rest.find(bank_text::kTooFewClaimsWord) != std::string::npos) {
                int stem = std::min(record, statement_count) - 1;
                while (stem >= 0 && statements[stem].kind != '%') --stem;
                if (stem >= 0) lint.refused_short_stem[static_cast<size_t>(stem)] = true;
            } else {
                bool stem = record < statement_count && statements[record].kind == '%';
                add(lint, record_line(lint, record),
                    stem ? "the stem's number is below that of the stem before it in its group; the loader refuses "
                           "the file (\"järjestys\")"
                         : "the claim follows no stem of its number in its group; the loader refuses the file "
                           "(\"järjestys\")");
            }
            explained = true;
        } else if ((at = c.text.find(refused)) != std::string::npos) {
            int record = c.records[at];
            std::vector<int> lines = refused_explanations(lint, record);
            int seen = refusals_seen[record]++;
            int line = seen < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(seen)] : record_line(lint, record);
            add(lint, line, "the explanation follows no claim (but a stem, a title or another explanation); the loader "
                            "drops it (\"" + utf8(refused) + "\")");
        } else if ((at = c.text.find(tr(bank_text::kMoreThan))) != std::string::npos ||
                   (at = c.text.find(tr(bank_text::kMoreGroupsThan))) != std::string::npos ||
                   (at = c.text.find(tr(bank_text::kNoMemory))) != std::string::npos) {
            add(lint, record_line(lint, c.records[at]), "the loader takes nothing from here on: \"" + utf8(c.text.substr(at)) + "\"");
        }
    }
    if (!explained)
        lint.findings.push_back({0, "", text_of("the program ends while loading the bank (exit code %d)", lint.loader_exit)});
}

// --- the loaded bank -------------------------------------------------------------------------

int display_lines(const char* text) {
    int lines = 1;
    for (const char* p = text; (p = std::strstr(p, "\r\n")); p += 2) ++lines;
    return lines;
}

// The body line of the first record of the group slot, or of its title just before.
int group_line(const Lint& lint, int slot) {
    int first = -1;
    for (int i = 0; i < statement_count; ++i)
        if (statements[i].group_slot == slot) {
            first = i;
            break;
        }
    int line = record_line(lint, first);
    int previous = first > 0 ? record_line(lint, first - 1) : -1;
    for (int item : lint.items)
        if (item > previous && (line < 0 || item < line) && lint.lines[static_cast<size_t>(item)].kind == '*' &&
            lint.lines[static_cast<size_t>(item)].reference.group == groups[slot].number)
            return item;
    return line;
}

void check_stems(Lint& lint) {
    for (int s = 0; s < statement_count; ++s) {
        const Statement& stem = statements[s];
        if (stem.kind != '%') continue;
        if (stem.claim_count < kDrawnClaims)
            add(lint, record_line(lint, s),
                text_of("the stem has %d claim%s; a stem needs at least four: %s", stem.claim_count,
                       stem.claim_count == 1 ? "" : "s",
                       lint.refused_short_stem[static_cast<size_t>(s)] ? "the loader refuses the file" : "it is never drawn"));
        std::map<char, int> letters;
        for (int c = s + 1; c <= s + stem.claim_count && c < statement_count; ++c) {
            char letter = statements[c].letter;
            if (letter != ' ' && letters[letter]++ == 1)
                add(lint, record_line(lint, c), text_of("claim letter %c repeats under stem %s: a reference file "
                                                        "cannot tell the claims apart",
                                                        letter, record_reference(lint, s).c_str()));
        }
    }
}

std::string normalised(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        char c = *p == '\r' || *p == '\n' || *p == '\t' ? ' ' : *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out;
}

void check_repeated_claims(Lint& lint) {
    std::map<std::string, int> first;
    for (int c = 0; c < statement_count; ++c) {
        if (statements[c].kind == '%') continue;
        auto [it, fresh] = first.emplace(normalised(statements[c].text), c);
        if (fresh) continue;
        add(lint, record_line(lint, c), text_of("the claim repeats the text of %s (line %d)",
                                                record_reference(lint, it->second).c_str(),
                                                file_line(lint, record_line(lint, it->second))));
    }
}

void check_explanations(Lint& lint) {
    for (int c = 0; c < statement_count; ++c) {
        if (!statements[c].explanation) continue;
        int lines = display_lines(statements[c].explanation);
        if (lines <= kMaxExplanationLines) continue;
        int line = record_line(lint, c);
        for (int item : lint.items)
            if (item > line && lint.lines[static_cast<size_t>(item)].kind == '!') {
                line = item;
                break;
            }
        add(lint, line, text_of("the explanation takes %d display lines; at most %d keep the blocks of an exam short",
                               lines, kMaxExplanationLines));
    }
}

// Drawn blocks of a stem that do not fit on one page: the stem with any four of its claims.
void check_block_heights(Lint& lint) {
    for (int s = 0; s < statement_count; ++s) {
        const Statement& stem = statements[s];
        int n = std::min(static_cast<int>(stem.claim_count), statement_count - s - 1);
        if (stem.kind != '%' || n < kDrawnClaims) continue;
        std::vector<int> claims;
        for (int c = s + 1; c <= s + n; ++c) claims.push_back(c);
        std::sort(claims.begin(), claims.end(),
                  [](int a, int b) { return item_height(statements[a]) > item_height(statements[b]); });
        exam_set.count = 0;
        exam_set.entries[exam_set.count++] = static_cast<int16_t>(s);
        for (int k = 0; k < kDrawnClaims; ++k) exam_set.entries[exam_set.count++] = static_cast<int16_t>(claims[static_cast<size_t>(k)]);
        if (block_fits_on_page(kPageRows, 0, 0)) continue;
        // How many of the draws overflow: ways[k][r] counts k claims taking r rows (r capped).
        int room = kPageRows - item_height(stem);
        int cap = std::max(room + 1, 0);
        std::vector<std::vector<double>> ways(kDrawnClaims + 1, std::vector<double>(static_cast<size_t>(cap) + 1, 0));
        ways[0][0] = 1;
        for (int c : claims)
            for (int k = kDrawnClaims; k >= 1; --k)
                for (int r = cap; r >= 0; --r) {
                    int to = std::min(r + item_height(statements[c]), cap);
                    ways[static_cast<size_t>(k)][static_cast<size_t>(to)] += ways[static_cast<size_t>(k - 1)][static_cast<size_t>(r)];
                }
        double all = 0, too_tall = ways[kDrawnClaims][static_cast<size_t>(cap)];
        for (double w : ways[kDrawnClaims]) all += w;
        int tallest = item_height(stem);
        for (int k = 0; k < kDrawnClaims; ++k) tallest += item_height(statements[claims[static_cast<size_t>(k)]]);
        add(lint, record_line(lint, s),
            text_of("a drawn block of this stem can take %d rows, more than the %d of a page, so it is split (%.0f of "
                   "its %.0f draws); explanation lines count in the height", tallest, kPageRows, too_tall, all));
    }
    exam_set.count = 0;
}

void check_groups(Lint& lint) {
    const char* module_name = lint.module == 0 ? "T1" : "T2";
    if (statement_count == 0) {
        lint.findings.push_back({0, "", "the bank holds no statements"});
        return;
    }
    for (int g = 0; g < group_count; ++g) {
        if (g > 0 && groups[g].number <= groups[g - 1].number)
            add(lint, group_line(lint, g), text_of("this group follows group %02d: group numbers must ascend (exam "
                                                  "reference files rely on it)", groups[g - 1].number));
    }
    int groups_drawn = 0, missing_blocks = 0;
    for (int g = 0; g < kQuotaGroups; ++g) {
        int want = group_quota[lint.module][g];
        if (want == 0) continue;
        groups_drawn = g + 1;
        if (g >= group_count) {
            missing_blocks += want;
            continue;
        }
        int drawable = 0;
        for (int s = 0; s < statement_count; ++s)
            drawable += statements[s].group_slot == g && statements[s].kind == '%' && statements[s].claim_count >= kDrawnClaims;
        if (drawable < want)
            add(lint, group_line(lint, g), text_of("%d drawable stem%s (stems with at least four claims) in this group; a "
                                                  "%s exam takes %d block%s from it", drawable, drawable == 1 ? "" : "s",
                                                  module_name, want, want > 1 ? "s" : ""));
    }
    if (missing_blocks > 0)
        lint.findings.push_back({0, "", text_of("the bank has %d group%s; a %s exam takes blocks from %d, so it lacks %d "
                                               "block%s", group_count, group_count == 1 ? "" : "s", module_name,
                                               groups_drawn, missing_blocks, missing_blocks > 1 ? "s" : "")});
}

// The grades that a label of `width` characters cuts on the results screen, as "full → shown".
std::vector<std::string> cut_grades(int width) {
    std::vector<std::string> cut;
    for (int correct = 0; correct <= 100; ++correct) {
        std::string full = grade_phrase(1000, correct, 100);
        std::string shown = grade_phrase(kGroupLineRoom - width, correct, 100);
        std::string entry = "\"" + utf8(full) + "\" shows as \"" + utf8(shown) + "\"";
        if (shown != full && std::find(cut.begin(), cut.end(), entry) == cut.end()) cut.push_back(entry);
    }
    return cut;
}

void check_titles(Lint& lint) {
    // The widest page number of each group: its last page when every statement is run.
    compose_exam_set(EveryStatement);
    std::vector<int> last_page(kMaxGroups, 0), first_entry(kMaxGroups, -1);
    for (int e = 0; e < exam_set.count; ++e) {
        int slot = statements[exam_set.entries[e]].group_slot;
        last_page[slot] = exam_set.page_of[e];
        if (first_entry[slot] < 0) first_entry[slot] = exam_set.entries[e];
    }
    for (int g = 0; g < group_count; ++g) {
        if (!groups[g].title) continue;
        std::string title = one_line(groups[g].title);
        int width = static_cast<int>(title.size());
        std::vector<std::string> cut = cut_grades(width);
        if (!cut.empty()) {
            int fits = width;
            while (fits > 0 && !cut_grades(fits).empty()) --fits;
            std::string list;
            for (const std::string& c : cut) list += (list.empty() ? "" : ", ") + c;
            add(lint, group_line(lint, g), text_of("the title \"%s\" (%d characters) cuts grades on the results screen: %s; "
                                                  "at most %d characters keep every grade whole",
                                                  utf8(title).c_str(), width, list.c_str(), fits));
        }
        if (first_entry[g] < 0) continue;
        char header[400];
        format_page_header(header, sizeof header, statements[first_entry[g]], last_page[g]);
        int length = static_cast<int>(std::strlen(header));
        if (length > kScreenCols)
            add(lint, group_line(lint, g), text_of("the title makes the page header \"%s\" %d characters long: it wraps "
                                                  "beyond %d columns (at most %d characters fit)",
                                                  utf8(one_line(header)).c_str(), length, kScreenCols,
                                                  kScreenCols - (length - width)));
    }
    exam_set.count = 0;
}

void print_findings(Lint& lint) {
    std::stable_sort(lint.findings.begin(), lint.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& f : lint.findings) {
        std::string where = f.line > 0 ? text_of("%s:%d:", lint.path.c_str(), f.line) : lint.path + ":";
        if (!f.reference.empty()) where += " " + f.reference + ":";
        std::printf("%s %s\n", where.c_str(), f.message.c_str());
    }
    if (lint.findings.empty())
        std::printf("%s: clean\n", lint.path.c_str());
    else
        std::printf("%s: %zu finding%s\n", lint.path.c_str(), lint.findings.size(), lint.findings.size() > 1 ? "s" : "");
}

// The content the loader is to read: a sealed file's bytes before the Ctrl-Z (with a finding when
// it is not official), or a UTF-8 source converted.
bool take_content(Lint& lint, const Bytes& file) {
    std::string problem;
    size_t end = content_length(file);
    if (end < file.size()) {
        if (const char* reason = official_problem(file))
            lint.findings.push_back({0, "", text_of("not official (%s): the program refuses it", reason)});
        lint.content.assign(file.begin(), file.begin() + static_cast<long>(end));
        return true;
    }
    if (convert_from_utf8(file, lint.content, problem)) return true;
    std::fprintf(stderr, "ratko-seal: %s %s (a sealed file ends with a Ctrl-Z and its checksum)\n", lint.path.c_str(),
                 problem.c_str());
    return false;
}

}  // namespace

std::string bank_name_of(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (int module = 0; module < 2; ++module)
        for (int language = 0; language < 2; ++language)
            if (name == bank_text::kBankFileName[module].text[language]) return name;
    return "";
}

int lint_bank(const std::string& path, const std::string& bank_name) {
    Lint lint;
    lint.path = path;
    lint.bank_name = bank_name;
    int language = 0;
    for (int m = 0; m < 2; ++m)
        for (int l = 0; l < 2; ++l)
            if (bank_name == bank_text::kBankFileName[m].text[l]) lint.module = m, language = l;
    Bytes file, sealed;
    std::string problem;
    if (!read_regular_file(path, file, problem)) {
        std::fprintf(stderr, "ratko-seal: %s\n", problem.c_str());
        return 2;
    }
    if (!take_content(lint, file)) return 2;
    std::string dir = make_scratch_dir(problem);
    if (dir.empty() || !seal_content(lint.content, sealed, problem) || !replace_file(dir + "/" + bank_name, sealed, problem)) {
        if (!dir.empty()) remove_scratch_dir(dir, {bank_name});
        std::fprintf(stderr, "ratko-seal: %s\n", problem.c_str());
        return 2;
    }
    program.search_drive[0] = program.search_drive[1] = "";
    program.search_dir[0] = program.search_dir[1] = dir;
    program.program_dir_is_current = 0;
    program.language = program.print_language = language;
    program.module = lint.module;
    wrap_width = kScreenWrapWidth;

    split_physical_lines(lint);
    bool read = read_body_lines(lint);
    if (read) {
        check_title_line(lint);
        check_bytes_and_lengths(lint);
        check_markers(lint);
        check_explanation_references(lint);
        check_units(lint);
        run_loader(lint, language);
        read_loader_messages(lint);
        check_stems(lint);
        check_repeated_claims(lint);
        check_explanations(lint);
        check_block_heights(lint);
        check_groups(lint);
        check_titles(lint);
    }
    remove_scratch_dir(dir, {bank_name});
    if (!read) {
        std::fprintf(stderr, "ratko-seal: the copy of %s in %s could not be read\n", path.c_str(), dir.c_str());
        return 2;
    }
    print_findings(lint);
    return lint.findings.empty() ? 0 : 1;
}
