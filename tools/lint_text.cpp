// ratko-seal --lint: numbers, units and the spaces at which a line should not break.

#include "lint_text.h"

#include <algorithm>
#include <cstring>

#include "codec/cp437.h"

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
    // prices
    "euro", "euroa", "euron", "snt", "senttiä"_cp, "cent",
};

constexpr unsigned char kPlusMinus = 0xF1;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

unsigned char at(const std::string& text, size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool is_operator(unsigned char c) {
    return c != 0 && (std::strchr("=+-/<>", c) != nullptr || c == 0xFA /* · */ || c == kPlusMinus ||
                      c == 0xF7 /* ≈ */ || c == 0xF2 /* ≥ */ || c == 0xF3 /* ≤ */);
}

bool is_letter(unsigned char c) {
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && c <= 0xA5) || (c >= 0xE0 && c <= 0xEE && c != 0xEC);
}

// The start of the run of characters other than plain spaces that ends before `end`.
size_t run_start(const std::string& text, size_t end) {
    while (end > 0 && text[end - 1] != ' ') --end;
    return end;
}

// The end of the run of characters other than plain spaces that starts at `from`.
size_t run_end(const std::string& text, size_t from) {
    while (from < text.size() && text[from] != ' ') ++from;
    return from;
}

// A formula's symbol: one to three letters and digits starting with a letter ("P", "Z0", "εr",
// "SWR"), after any opening bracket.
bool is_symbol(const std::string& text, size_t from, size_t to) {
    if (from < to && text[from] == '(') ++from;
    if (to <= from || to - from > 3 || !is_letter(at(text, from))) return false;
    for (size_t i = from; i < to; ++i)
        if (!is_letter(at(text, i)) && !is_digit(at(text, i))) return false;
    return true;
}

// Whether the run at `from` (after a plain space) is an operator standing alone, so that the
// formula before it goes on.
bool operator_run(const std::string& text, size_t from) {
    size_t end = run_end(text, from);
    return end > from && is_operator(at(text, from)) && (end == from + 1 || at(text, from + 1) == kNoBreakSpace);
}

bool has_plain_space(const std::string& text, size_t from, size_t to) {
    return std::find(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), ' ') !=
           text.begin() + static_cast<long>(to);
}

size_t first_plain_space(const std::string& text, size_t from, size_t to) {
    return static_cast<size_t>(std::find(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), ' ') -
                               text.begin());
}

// The "=" at e: a short formula ("P = U·I": a symbol, "=" and one term that the text does not go
// on from) must stay whole; otherwise only the space before "=" binds, so that no line begins with
// "=" (a line may end with one).
void equals_breaks(const std::string& text, size_t e, std::vector<BadBreak>& out) {
    size_t left_end = e > 0 && (text[e - 1] == ' ' || text[e - 1] == kNoBreakSpace) ? e - 1 : e;
    size_t left = run_start(text, left_end);
    // The left side as far as a no-break space joins it (its symbol stands right before the "=").
    size_t symbol = left_end;
    while (symbol > left && text[symbol - 1] != kNoBreakSpace) --symbol;
    size_t right = e + 1 < text.size() && (text[e + 1] == ' ' || text[e + 1] == kNoBreakSpace) ? e + 2 : e + 1;
    size_t right_end = run_end(text, right);
    bool goes_on = false;
    for (size_t i = right; i + 1 < right_end && !goes_on; ++i)
        goes_on = text[i] == kNoBreakSpace && is_operator(at(text, i + 1));
    goes_on = goes_on || (right_end < text.size() && operator_run(text, right_end + 1));
    // A unit after a number or a bracket ("(100 + 400) Ω = 80 Ω") is no symbol.
    unsigned char before = left >= 2 ? at(text, left - 2) : 0;
    bool unit = unit_at(text, left) == left_end - left && (is_digit(before) || before == ')' || before == 0xFD /* ² */);
    if (symbol == left && !unit && is_symbol(text, left, left_end) && right_end > right && !goes_on) {
        if (has_plain_space(text, left, right_end)) out.push_back({kShortFormula, first_plain_space(text, left, right_end), left, right_end});
        return;
    }
    if (left_end < e && text[left_end] == ' ') out.push_back({kBeforeEquals, left_end, left, right_end});
}

// The innermost bracket that opens at o: a short term ("(1 - 0,2)": two operands and an operator
// other than "=") must stay whole.
void term_breaks(const std::string& text, size_t o, std::vector<BadBreak>& out) {
    size_t c = o + 1;
    while (c < text.size() && text[c] != ')' && text[c] != '(') ++c;
    if (c >= text.size() || text[c] != ')') return;
    size_t first = run_end(text, o);
    if (first >= c) return;  // no plain space inside
    size_t op = first + 1, op_end = run_end(text, op);
    if (op_end >= c || op_end != op + 1 || !is_operator(at(text, op)) || text[op] == '=') return;
    if (run_end(text, op_end + 1) < c || op_end + 1 >= c) return;  // more than two operands
    if (first == o + 1) return;                                     // nothing before the operator
    out.push_back({kShortTerm, first, o, c + 1});
}

}  // namespace

bool is_word_character(unsigned char c) { return is_digit(c) || is_letter(c); }

size_t unit_at(const std::string& text, size_t at_) {
    for (const char* unit : kUnits) {
        size_t n = std::strlen(unit);
        if (text.compare(at_, n, unit) != 0) continue;
        if (at_ + n < text.size() && is_word_character(at(text, at_ + n))) continue;
        return n;
    }
    return 0;
}

bool ends_number(const std::string& text, size_t end) {
    if (end == 0 || !is_digit(at(text, end - 1))) return false;
    size_t start = end - 1;
    while (start > 0 && (is_digit(at(text, start - 1)) || text[start - 1] == ',' || text[start - 1] == '.')) --start;
    return start == 0 || !is_word_character(at(text, start - 1));
}

std::vector<std::string> numbers_with_units(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_digit(at(text, i)) ||
            (i > 0 && (is_word_character(at(text, i - 1)) || text[i - 1] == ',' || text[i - 1] == '.')))
            continue;
        size_t first = i;
        std::string whole, fraction;
        bool in_fraction = false;
        for (;;) {
            if (is_digit(at(text, i))) {
                (in_fraction ? fraction : whole) += text[i++];
            } else if (!in_fraction && (at(text, i) == ',' || at(text, i) == '.') && is_digit(at(text, i + 1))) {
                in_fraction = true;
                ++i;
            } else if (!in_fraction && at(text, i) == static_cast<unsigned char>(kNoBreakSpace) &&
                       is_digit(at(text, i + 1)) && is_digit(at(text, i + 2)) && is_digit(at(text, i + 3)) &&
                       !is_digit(at(text, i + 4))) {
                ++i;  // a thousands separator
            } else {
                break;
            }
        }
        if (is_word_character(at(text, i))) continue;  // part of a word, as "6k8"
        bool spaced = at(text, i) == ' ' || at(text, i) == static_cast<unsigned char>(kNoBreakSpace);
        size_t unit = spaced ? unit_at(text, i + 1) : 0;
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        bool negative = first > 0 && text[first - 1] == '-' &&
                        (first == 1 || text[first - 2] == ' ' || text[first - 2] == kNoBreakSpace || text[first - 2] == '(');
        found.push_back((negative ? "-" : "") + whole + (fraction.empty() ? "" : "," + fraction) +
                        (unit ? " " + text.substr(i + 1, unit) : ""));
    }
    return found;
}

std::vector<BadBreak> bad_breaks(const std::string& text) {
    std::vector<BadBreak> found;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = at(text, i);
        if (c == ' ' && ends_number(text, i)) {
            size_t k = i;
            while (k < text.size() && text[k] == ' ') ++k;
            if (size_t n = unit_at(text, k)) found.push_back({kNumberAndUnit, i, run_start(text, i), k + n});
        } else if (c == '=') {
            equals_breaks(text, i, found);
        } else if (c == '(') {
            term_breaks(text, i, found);
        } else if (c == kPlusMinus && at(text, i + 1) == ' ') {
            found.push_back({kAfterPlusMinus, i + 1, i, run_end(text, i + 2)});
        }
    }
    // A formula or term covers the breaks inside it.
    std::stable_sort(found.begin(), found.end(), [](const BadBreak& a, const BadBreak& b) {
        if (a.at != b.at) return a.at < b.at;
        return (a.kind == kShortFormula || a.kind == kShortTerm) > (b.kind == kShortFormula || b.kind == kShortTerm);
    });
    std::vector<BadBreak> kept;
    size_t covered_to = 0;
    for (const BadBreak& b : found) {
        if (b.at < covered_to) continue;
        kept.push_back(b);
        if (b.kind == kShortFormula || b.kind == kShortTerm) covered_to = b.to;
    }
    return kept;
}

}  // namespace bank_lint
