// ratko-seal --lint: the checks of the lines as the statement-file reader took them: the title
// line, bytes and lengths, markers, explanation references and numbers broken from their units.

#include <cstring>

#include "bank/bank_loader.h"
#include "codec/cp437.h"
#include "lint_run.h"

namespace bank_lint {

namespace {

// Units that stand after a number. A unit matches as a whole word: what follows it is no letter
// or digit, so "12 V:n", "1 A·s" and "10 m-bandet" match while "2 AM" and "15 ryhmää" do not.
constexpr const char* kUnits[] = {
    // voltage, current, power, resistance, conductance, charge, energy
    "V", "mV", "kV", "µV"_cp, "A", "mA", "µA"_cp, "kA", "W", "mW", "kW", "MW", "µW"_cp, "VA", "kVA",
    "Ω"_cp, "mΩ"_cp, "kΩ"_cp, "MΩ"_cp, "S", "mS", "µS"_cp, "C", "Ah", "mAh", "J", "mJ", "kJ", "MJ", "Wh", "kWh",
    // frequency, levels, data rates
    "Hz", "kHz", "MHz", "GHz", "dB", "dBm", "dBW", "dBi", "dBd", "dBc", "dBµV"_cp, "bit", "kbit", "Mbit",
    "baud", "Bd",
    // capacitance, inductance
    "F", "mF", "µF"_cp, "nF", "pF", "H", "mH", "µH"_cp, "nH",
    // length, time, temperature, share
    "m", "mm", "cm", "km", "µm"_cp, "nm", "s", "ms", "µs"_cp, "ns", "ps", "min", "h", "K", "°C"_cp, "%",
};

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

bool is_marker(uint8_t c) { return c != 0 && std::strchr("%+-!*", c) != nullptr; }

// Why a continuation line looks like a mistyped marker line, or nullptr.
const char* mistyped_marker(const std::string& text) {
    auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
    size_t digits = 0;
    while (is_digit(at(digits))) ++digits;
    auto marker_after = [&](size_t i) {
        while (is_blank(at(i))) ++i;
        return is_marker(at(i));
    };
    if (digits == 5) {
        if (at(5) >= 'a' && at(5) <= 'z' && marker_after(6)) return "a lower-case claim letter";
        size_t i = 5;
        while (is_blank(at(i))) ++i;
        if (i > 5 && at(i) >= 'A' && at(i) <= 'Z' && marker_after(i + 1))
            return "a blank before the claim letter";
        if (at(5) >= 'A' && at(5) <= 'Z') return "no marker (% + - ! *) after the reference";
        return nullptr;
    }
    if (digits == 4 || digits == 6) {
        size_t i = digits;
        if (at(i) >= 'A' && at(i) <= 'Z') return marker_after(i + 1) ? "a reference has five digits" : nullptr;
        if (is_marker(at(i))) return "a reference has five digits";
    }
    return nullptr;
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
    while (start > 0 &&
           (is_digit(static_cast<uint8_t>(text[start - 1])) || text[start - 1] == ',' || text[start - 1] == '.'))
        --start;
    return start == 0 || !is_word_character(static_cast<uint8_t>(text[start - 1]));
}

void report_broken_unit(Lint& lint, int body_line, const std::string& shown) {
    add(lint, body_line,
        text_of("\"%s\": a plain space between a number and its unit; write a no-break space "
                "(U+00A0) there, so that no line is broken between them",
                utf8(shown).c_str()));
}

}  // namespace

void check_title_line(Lint& lint) {
    std::string title = lint.physical[0].substr(0, lint.physical[0].find('\f'));
    size_t quote = title.find('"');
    std::string name = title.substr(0, quote);
    if (title.size() > static_cast<size_t>(kTitleLineMax))
        lint.findings.push_back({1, "title",
                                 text_of("the title line has %zu characters; the program keeps the first %d",
                                         title.size(), kTitleLineMax)});
    if (quote != std::string::npos && title.size() - quote - 1 > static_cast<size_t>(kSubtitleMax))
        lint.findings.push_back({1, "title",
                                 text_of("the version after the quote has %zu characters; the program "
                                         "keeps the first %d",
                                         title.size() - quote - 1, kSubtitleMax)});
}

void check_bytes_and_lengths(Lint& lint) {
    for (size_t p = 0; p < lint.physical.size(); ++p)
        if (lint.nul_bytes[p] > 0)
            lint.findings.push_back(
                {static_cast<int>(p + 1), "",
                 text_of("%d NUL byte%s; the loader drops them", lint.nul_bytes[p], lint.nul_bytes[p] > 1 ? "s" : "")});
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        if (s.cut) {
            size_t length = static_cast<size_t>(s.line - 1) < lint.physical.size()
                                ? lint.physical[static_cast<size_t>(s.line - 1)].size()
                                : 0;
            add(lint, static_cast<int>(i),
                text_of("the line has %zu characters; the loader keeps the first %d and stops "
                        "at a diagnostic",
                        length, kRawLineMax));
        }
    }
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
                add(lint, here,
                    text_of("looks like a marker line but is read as text of the item before it (%s)", why));
            else if (!item_seen)
                add(lint, here, "text before the first marker line belongs to no item; the loader drops it");
            continue;
        }
        item_seen = true;
        if (s.kind != '!' && s.reference.number > kExpectedMaxNumber)
            add(lint, here,
                text_of("statement number %d is above %d: the program stops at a diagnostic while loading",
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
        std::string expected =
            text_of("%02d%03d%c", claim->reference.group, claim->reference.number, claim->reference.letter);
        if (own != expected)
            add(lint, item,
                text_of("the explanation is marked %s but follows claim %s", utf8(own).c_str(),
                        reference_text(*claim).c_str()));
    }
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
            report_broken_unit(
                lint, static_cast<int>(i),
                t.substr(start) + " " + lint.lines[i + 1].text.substr(0, unit_at(lint.lines[i + 1].text, 0)));
        }
    }
}

}  // namespace bank_lint
