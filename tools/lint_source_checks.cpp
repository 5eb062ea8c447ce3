// ratko-seal --lint: the checks of the lines as the statement-file reader took them: the title
// line, bytes and lengths, markers, explanation references and the spaces where a line should not
// break (lint_text.h).

#include <cstring>

#include "bank/bank_loader.h"
#include "codec/cp437.h"
#include "lint_run.h"
#include "lint_text.h"

namespace bank_lint {

namespace {

// Examines the bank's text before its meaning: the raw physical lines, the body lines as the
// reader classified them, and the items these lines form. Faults of the whole file or the title
// line are pushed as findings directly, while those of a body line go through add, which names the
// item. The checks rely on the tables of one Lint agreeing: SourceLine::line is a 1-based index
// into physical, and owner has an entry for each body line. For the line-break check the lines of
// an item are joined again, with a map from each character back to its line.
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// The test for 0 is needed because strchr also finds the string's closing NUL, and 0 is what
// mistyped_marker reads past the end of a line.
bool is_marker(uint8_t c) { return c != 0 && std::strchr("%+-!*", c) != nullptr; }

// Why a continuation line looks like a mistyped marker line, or nullptr.
const char* mistyped_marker(const std::string& text) {
    // Reading past the end gives 0, which is neither digit, letter nor marker, so the tests below
    // need no length checks.
    auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
    size_t digits = 0;
    while (is_digit(at(digits))) ++digits;
    auto marker_after = [&](size_t i) {
        while (is_blank(at(i))) ++i;
        return is_marker(at(i));
    };
    // The order of the cases decides the reason given: "01002a +" has a lower-case letter, "01002
    // A+" a blank before the letter, and "01002A text" no marker. Five digits followed by ordinary
    // text are left alone.
    if (digits == 5) {
        if (at(5) >= 'a' && at(5) <= 'z' && marker_after(6)) return "a lower-case claim letter";
        size_t i = 5;
        while (is_blank(at(i))) ++i;
        if (i > 5 && at(i) >= 'A' && at(i) <= 'Z' && marker_after(i + 1))
            return "a blank before the claim letter";
        if (at(5) >= 'A' && at(5) <= 'Z') return "no marker (% + - ! *) after the reference";
        return nullptr;
    }
    // Text may well begin with a number, so four or six digits need more evidence: a capital
    // letter with a marker after it, as in "0102A+", or a marker directly behind the digits. "1000
    // V" is not reported.
    if (digits == 4 || digits == 6) {
        size_t i = digits;
        if (at(i) >= 'A' && at(i) <= 'Z') return marker_after(i + 1) ? "a reference has five digits" : nullptr;
        if (is_marker(at(i))) return "a reference has five digits";
    }
    return nullptr;
}

}  // namespace

// Needs at least one physical line. The title ends at a form feed, or at the line's end when there
// is none.
void check_title_line(Lint& lint) {
    std::string title = lint.physical[0].substr(0, lint.physical[0].find('\f'));
    size_t quote = title.find('"');
    std::string name = title.substr(0, quote);
    if (title.size() > static_cast<size_t>(kTitleLineMax))
        lint.findings.push_back({1, "title",
                                 text_of("the title line has %zu characters; the program keeps the first %d",
                                         title.size(), kTitleLineMax)});
    // The quote itself is not part of the version: in Quiz"v1.2 it stands at 4 of 9 characters,
    // which leaves 9 - 4 - 1 = 4.
    if (quote != std::string::npos && title.size() - quote - 1 > static_cast<size_t>(kSubtitleMax))
        lint.findings.push_back({1, "title",
                                 text_of("the version after the quote has %zu characters; the program "
                                         "keeps the first %d",
                                         title.size() - quote - 1, kSubtitleMax)});
}

// NUL bytes are reported by physical line, since they are already gone from the texts; over-long
// lines are reported by body line.
void check_bytes_and_lengths(Lint& lint) {
    for (size_t p = 0; p < lint.physical.size(); ++p)
        if (lint.nul_bytes[p] > 0)
            lint.findings.push_back(
                {static_cast<int>(p + 1), "",
                 text_of("%d NUL byte%s; the loader drops them", lint.nul_bytes[p], lint.nul_bytes[p] > 1 ? "s" : "")});
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        if (s.cut) {
            // The length comes from the physical line, because the reader's text has already been
            // shortened.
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
    // No group number is -1, so the first title cannot count as a second one.
    int open_group = -1;
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        const SourceLine& s = lint.lines[i];
        int here = static_cast<int>(i);
        // Skipped before item_seen is set: an empty marker line opens no item, and text after it
        // still belongs to the item before, if there is one.
        if (s.kind != ' ' && s.kind != kEndOfDataKind && s.text.empty()) {
            add(lint, here, "a marker line without text: the loader skips it");
            continue;
        }
        if (s.kind == ' ') {
            if (s.text.empty()) continue;
            // Tested first, so a mistyped marker at the top of the file gets the more helpful
            // message instead of the one about dropped text.
            if (const char* why = mistyped_marker(s.text))
                add(lint, here,
                    text_of("looks like a marker line but is read as text of the item before it (%s)", why));
            else if (!item_seen)
                add(lint, here, "text before the first marker line belongs to no item; the loader drops it");
            continue;
        }
        item_seen = true;
        // Explanations are left out here and in open_group, as they hang on the claim before them;
        // check_explanation_references compares their reference.
        if (s.kind != '!' && s.reference.number > kExpectedMaxNumber)
            add(lint, here,
                text_of("statement number %d is above %d: the program stops at a diagnostic while loading",
                        s.reference.number, kExpectedMaxNumber));
        // Compares with the group of the latest title, stem or claim, so a title repeated after
        // the group's statements is found too.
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
        // Only claims move the pointer, so several explanations in a row are held against the same
        // claim, and one before the first claim is skipped.
        if (s.kind == '+' || s.kind == '-') claim = &s;
        if (s.kind != '!' || !claim) continue;
        // Uses the line as it was typed, as the writer's own reference is what is being compared.
        std::string own = lint.physical[static_cast<size_t>(s.line - 1)];
        size_t start = own.find_first_not_of(" \t\v\f");
        own = start == std::string::npos ? "" : own.substr(start, 6);
        // A claim without a letter has ' ' in that place, so another kind of blank there must
        // compare equal to it.
        if (own.size() == 6 && is_blank(static_cast<uint8_t>(own[5]))) own[5] = ' ';
        std::string expected =
            text_of("%02d%03d%c", claim->reference.group, claim->reference.number, claim->reference.letter);
        if (own != expected)
            add(lint, item,
                text_of("the explanation is marked %s but follows claim %s", utf8(own).c_str(),
                        reference_text(*claim).c_str()));
    }
}

namespace {

// The text of one item as the re-wrap takes it: its lines joined by plain spaces, with the body
// line of each character (a joining space counts to the line before it).
struct ItemText {
    std::string text;
    // Kept as long as text, so an offset into the text is also an index here.
    std::vector<int> line;
};

std::vector<ItemText> item_texts(const Lint& lint) {
    std::vector<ItemText> items;
    int open = -1;
    for (size_t i = 0; i < lint.lines.size(); ++i) {
        int item = lint.owner[i];
        const std::string& text = lint.lines[i].text;
        if (item < 0 || text.empty()) continue;
        if (item != open) {
            items.emplace_back();
            open = item;
        } else {
            items.back().text += ' ';
            // back() is valid here because an entry is opened only with a text that is not empty.
            items.back().line.push_back(items.back().line.back());
        }
        items.back().text += text;
        items.back().line.insert(items.back().line.end(), text.size(), static_cast<int>(i));
    }
    return items;
}

// The range is half-open: the character at b.to is not shown.
std::string shown(const std::string& text, const BadBreak& b) { return utf8(text.substr(b.from, b.to - b.from)); }

std::string break_message(const std::string& text, const BadBreak& b) {
    switch (b.kind) {
        case kNumberAndUnit:
            return text_of("\"%s\": a plain space between a number and its unit; write a no-break space "
                           "(U+00A0) there, so that no line is broken between them",
                           shown(text, b).c_str());
        case kBeforeEquals:
            return text_of("\"%s\": a plain space before \"=\"; write a no-break space (U+00A0) there, so "
                           "that no line begins with \"=\"",
                           shown(text, b).c_str());
        case kShortFormula:
            return text_of("\"%s\": a short formula with plain spaces; write no-break spaces (U+00A0) in it, "
                           "so that no line breaks it",
                           shown(text, b).c_str());
        case kShortTerm:
            return text_of("\"%s\": a short bracketed term with plain spaces; write no-break spaces (U+00A0) "
                           "in it, so that no line breaks it",
                           shown(text, b).c_str());
        case kAfterPlusMinus:
            return text_of("\"%s\": a plain space after \"±\"; write a no-break space (U+00A0) there, so "
                           "that the sign stays with what follows it",
                           shown(text, b).c_str());
    }
    // Reached only by a kind that the switch does not name.
    return "";
}

}  // namespace

// Works on joined items, so a number and its unit typed on two source lines are found as well, and
// the finding goes to the line that holds the offset b.at.
void check_line_breaks(Lint& lint) {
    for (const ItemText& item : item_texts(lint))
        for (const BadBreak& b : bad_breaks(item.text))
            add(lint, item.line[b.at], break_message(item.text, b));
}

}  // namespace bank_lint
