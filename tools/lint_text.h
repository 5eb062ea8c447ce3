// ratko-seal --lint: what the checks read in a bank's CP437 texts: numbers and their units, and
// the plain spaces at which the re-wrap could break a line where a reader would stumble (between a
// number and its unit, before "=", inside a short formula or a short bracketed term, after "±").
// The re-wrap breaks lines at plain spaces only; a no-break space (U+00A0, CP437 0xFF) binds.
#pragma once

#include <string>
#include <vector>

namespace bank_lint {

inline constexpr char kNoBreakSpace = static_cast<char>(0xFF);

bool is_word_character(unsigned char c);
// The length of the unit that starts text[at] as a whole word, or 0.
size_t unit_at(const std::string& text, size_t at);
// Whether text[end - 1] ends a number: digits, with decimal commas or points, not part of a word
// such as "T2".
bool ends_number(const std::string& text, size_t end);

// The numbers of the text, each with the unit after it if it has one, as "2,5 kHz" or "4": written
// with a decimal comma, without thousands separators and needless zeros, so that "2.50 kHz" and
// "2,5 kHz" are the same. A digit inside a word ("T2", "6k8") is no number.
std::vector<std::string> numbers_with_units(const std::string& text);

enum BreakKind { kNumberAndUnit, kBeforeEquals, kShortFormula, kShortTerm, kAfterPlusMinus };

// A plain space where a line may break and should not: the space at `at`, the words it breaks
// apart in [from, to).
struct BadBreak {
    BreakKind kind;
    size_t at, from, to;
};
// Every such space of the text, in order; a short formula or term with several is named once, at
// its first.
std::vector<BadBreak> bad_breaks(const std::string& text);

}  // namespace bank_lint
