// ratko-seal --lint: the checks of the bank the loader left: stems and their claims, repeated
// claims, explanations and block heights against a page, the groups against the exam's quotas,
// and the titles against the results screen and the page header.

#include <algorithm>
#include <cstring>
#include <map>

#include "bank/bank_loader.h"
#include "exam/exam_set.h"
#include "lint_run.h"
#include "lint_text.h"
#include "platform/screen.h"
#include "run/grades.h"
#include "run/page_header.h"

namespace bank_lint {

namespace {

// Compares the loaded bank, held in the program's global statements and groups tables, with what
// an exam can draw and a screen can show, and records the mismatches as findings. The loader must
// have filled those tables and lint.records first, because record_line leads from a record index
// back to the source line to name. Claims are reduced to ClaimFacts, copies that can be compared
// within one bank or with another bank's. check_block_heights and check_titles borrow the global
// exam_set as scratch space and set its count back to 0, so no selection kept there survives them.
constexpr int kMaxExplanationLines = 2;

constexpr int kDrawnClaims = 4;  // claims of a stem in a drawn block
constexpr size_t kSameFactNumbers = 3;

// Counts the CR LF pairs and adds one: "a\r\nb" gives 2, an empty text gives 1, and a lone LF is
// not counted as a break.
int display_lines(const char* text) {
    int lines = 1;
    for (const char* p = text; (p = std::strstr(p, "\r\n")); p += 2) ++lines;
    return lines;
}

// The body line of the first record of the group slot, or of its title just before.
int group_line(const Lint& lint, int slot) {
    // Stays -1 for a group without statements; the search below then accepts the first title with
    // the group's number anywhere in the file.
    int first = -1;
    for (int i = 0; i < statement_count; ++i)
        if (statements[i].group_slot == slot) {
            first = i;
            break;
        }
    int line = record_line(lint, first);
    // The search window opens after the record before the group, so a title of the same number
    // further up is not taken for this one.
    int previous = first > 0 ? record_line(lint, first - 1) : -1;
    for (int item : lint.items)
        if (item > previous && (line < 0 || item < line) && lint.lines[static_cast<size_t>(item)].kind == '*' &&
            lint.lines[static_cast<size_t>(item)].reference.group == groups[slot].number)
            return item;
    return line;
}

// Makes texts comparable that differ only in ASCII case, blanks, line breaks or the final stop:
// "Gain is  2.\r\n" becomes "gain is 2". CP437 letters outside A to Z keep their case.
std::string normalised(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        char c = *p == '\r' || *p == '\n' || *p == '\t' || *p == kNoBreakSpace ? ' ' : *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        // Drops leading blanks and squeezes runs to one, which also turns a CR LF pair into a
        // single space.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out;
}

// The grades that a label of `width` characters cuts on the results screen, as "full → shown".
std::vector<std::string> cut_grades(int width) {
    std::vector<std::string> cut;
    for (int correct = 0; correct <= 100; ++correct) {
        // The reference phrase, made with so much room that the title cannot be what shortens it.
        std::string full = grade_phrase(1000, correct, 100);
        std::string shown = grade_phrase(kGroupLineRoom - width, correct, 100);
        std::string entry = "\"" + utf8(full) + "\" shows as \"" + utf8(shown) + "\"";
        // Many scores share a grade, so an entry already listed is not added again.
        if (shown != full && std::find(cut.begin(), cut.end(), entry) == cut.end()) cut.push_back(entry);
    }
    return cut;
}

}  // namespace

// Relies on the loader's layout: the claims of a stem are the claim_count records right after it.
void check_stems(Lint& lint) {
    for (int s = 0; s < statement_count; ++s) {
        const Statement& stem = statements[s];
        if (stem.kind != '%') continue;
        if (stem.claim_count < kDrawnClaims)
            add(lint, record_line(lint, s),
                text_of("the stem has %d claim%s; a stem needs at least four: %s", stem.claim_count,
                        stem.claim_count == 1 ? "" : "s",
                        lint.refused_short_stem[static_cast<size_t>(s)] ? "the loader refuses the file"
                                                                        : "it is never drawn"));
        // Counts the letters within one stem only, since the same letter under another stem is no
        // clash.
        std::map<char, int> letters;
        for (int c = s + 1; c <= s + stem.claim_count && c < statement_count; ++c) {
            char letter = statements[c].letter;
            // The count is tested before it grows, so the second use of a letter is reported and a
            // third adds no further finding; claims without a letter (' ') are left out.
            if (letter != ' ' && letters[letter]++ == 1)
                add(lint, record_line(lint, c),
                    text_of("claim letter %c repeats under stem %s: a reference file "
                            "cannot tell the claims apart",
                            letter, record_reference(lint, s).c_str()));
        }
    }
}

// Reads the global tables as they stand at the call, so the facts of another bank must be
// collected while that bank is the loaded one.
std::vector<ClaimFacts> claim_facts(const Lint& lint) {
    std::vector<ClaimFacts> claims;
    for (int c = 0; c < statement_count; ++c) {
        if (statements[c].kind == '%') continue;
        ClaimFacts f;
        f.line = file_line(lint, record_line(lint, c));
        f.reference = record_reference(lint, c);
        f.truth = statements[c].kind;
        f.text = normalised(statements[c].text);
        // Taken from the joined text, so that a number and its unit on two display lines are still
        // seen together.
        f.numbers = numbers_with_units(one_line(statements[c].text));
        // std::includes in repeat_of needs both number lists sorted in the same order.
        std::sort(f.numbers.begin(), f.numbers.end());
        claims.push_back(f);
    }
    return claims;
}

namespace {

// Why claim a repeats claim b, or "": the same text, or the same truth with every number of the
// one (three or more, each with its unit) in the other. One or two numbers are often the setting
// that several claims share ("12 Ω and 6 Ω"); three are one computation, whatever else the
// other claim shows on the way ("fc = 1/(2πRC): 1 kΩ and 100 nF give 1.6 kHz").
std::string repeat_of(const ClaimFacts& a, const ClaimFacts& b) {
    // Tested before the truth, so the same wording marked true in one place and false in the other
    // is reported as well.
    if (a.text == b.text) return "text";
    if (a.truth != b.truth) return "";
    // Either claim may be the fuller one, so the shorter list is looked for in the longer.
    // std::includes respects repeats: a value that stands twice in the shorter list must stand
    // twice in the longer.
    const ClaimFacts& fewer = a.numbers.size() <= b.numbers.size() ? a : b;
    const ClaimFacts& more = &fewer == &a ? b : a;
    if (fewer.numbers.size() < kSameFactNumbers ||
        !std::includes(more.numbers.begin(), more.numbers.end(), fewer.numbers.begin(), fewer.numbers.end()))
        return "";
    std::string list;
    for (const std::string& n : fewer.numbers) list += (list.empty() ? "" : "; ") + utf8(n);
    return "numbers (" + list + ") and the truth";
}

}  // namespace

// Looks back from each claim and stops at the first match, so three identical claims give two
// findings, both pointing to the first of them.
void check_repeated_claims(Lint& lint) {
    std::vector<ClaimFacts> claims = claim_facts(lint);
    for (size_t c = 0; c < claims.size(); ++c)
        for (size_t earlier = 0; earlier < c; ++earlier) {
            std::string what = repeat_of(claims[c], claims[earlier]);
            if (what.empty()) continue;
            lint.findings.push_back({claims[c].line, claims[c].reference,
                                     text_of("the claim repeats the %s of %s (line %d)", what.c_str(),
                                             claims[earlier].reference.c_str(), claims[earlier].line)});
            break;
        }
}

// Needs this bank loaded, while `other` holds the facts gathered earlier from the other module. A
// claim gets at most one finding, for the first match in the other bank's order.
void check_claims_against(Lint& lint, const std::string& other_path, const std::vector<ClaimFacts>& other) {
    for (const ClaimFacts& c : claim_facts(lint))
        for (const ClaimFacts& o : other) {
            std::string what = repeat_of(c, o);
            if (what.empty()) continue;
            lint.findings.push_back({c.line, c.reference,
                                     text_of("the claim repeats the %s of %s in %s (line %d)", what.c_str(),
                                             o.reference.c_str(), other_path.c_str(), o.line)});
            break;
        }
}

void check_explanations(Lint& lint) {
    for (int c = 0; c < statement_count; ++c) {
        if (!statements[c].explanation) continue;
        int lines = display_lines(statements[c].explanation);
        if (lines <= kMaxExplanationLines) continue;
        int line = record_line(lint, c);
        // The explanation follows its claim in the file, so the first '!' item after the claim is
        // the line to mend; the claim's own line stands in if none is found.
        for (int item : lint.items)
            if (item > line && lint.lines[static_cast<size_t>(item)].kind == '!') {
                line = item;
                break;
            }
        add(lint, line,
            text_of("the explanation takes %d display lines; at most %d keep the blocks of an exam short", lines,
                    kMaxExplanationLines));
    }
}

// Drawn blocks of a stem that do not fit on one page: the stem with any four of its claims.
void check_block_heights(Lint& lint) {
    for (int s = 0; s < statement_count; ++s) {
        const Statement& stem = statements[s];
        // Keeps the claim indices inside the table for a stem near its end.
        int n = std::min(static_cast<int>(stem.claim_count), statement_count - s - 1);
        if (stem.kind != '%' || n < kDrawnClaims) continue;
        std::vector<int> claims;
        for (int c = s + 1; c <= s + n; ++c) claims.push_back(c);
        // Tallest first, so that the first four make the worst block that can be drawn.
        std::sort(claims.begin(), claims.end(),
                  [](int a, int b) { return item_height(statements[a]) > item_height(statements[b]); });
        exam_set.count = 0;
        exam_set.entries[exam_set.count++] = static_cast<int16_t>(s);
        for (int k = 0; k < kDrawnClaims; ++k)
            exam_set.entries[exam_set.count++] = static_cast<int16_t>(claims[static_cast<size_t>(k)]);
        // If the stem with its four tallest claims fits, no other draw can be taller, and the
        // counting below is not needed.
        if (block_fits_on_page(kPageRows, 0, 0)) continue;
        // How many of the draws overflow: ways[k][r] counts k claims taking r rows (r capped).
        int room = kPageRows - item_height(stem);
        // One row more than the room left under the stem, which makes the last column collect the
        // draws that overflow. A stem taller than the page gives 0, and then every draw lands in
        // that column.
        int cap = std::max(room + 1, 0);
        std::vector<std::vector<double>> ways(kDrawnClaims + 1, std::vector<double>(static_cast<size_t>(cap) + 1, 0));
        ways[0][0] = 1;
        for (int c : claims)
            for (int k = kDrawnClaims; k >= 1; --k)
                for (int r = cap; r >= 0; --r) {
                    // The loop over k runs downwards so that ways[k - 1] does not yet include
                    // claim c, which keeps a claim from being used twice in a draw. With 10 rows
                    // of room and claims of 3, 3, 3, 2 and 1 rows, leaving out the 1 takes 11 rows
                    // and the other four choices 9 or 10: 1 of 5 draws overflows.
                    int to = std::min(r + item_height(statements[c]), cap);
                    ways[static_cast<size_t>(k)][static_cast<size_t>(to)] +=
                        ways[static_cast<size_t>(k - 1)][static_cast<size_t>(r)];
                }
        double all = 0, too_tall = ways[kDrawnClaims][static_cast<size_t>(cap)];
        for (double w : ways[kDrawnClaims]) all += w;
        int tallest = item_height(stem);
        for (int k = 0; k < kDrawnClaims; ++k) tallest += item_height(statements[claims[static_cast<size_t>(k)]]);
        add(lint, record_line(lint, s),
            text_of("a drawn block of this stem can take %d rows, more than the %d of a page, so it is split (%.0f of "
                    "its %.0f draws); explanation lines count in the height",
                    tallest, kPageRows, too_tall, all));
    }
    // Leaves no scratch block behind as the program's selection.
    exam_set.count = 0;
}

void check_groups(Lint& lint) {
    const char* module_name = lint.module == 0 ? "T1" : "T2";
    // An empty bank gets this one finding; the quota checks would only repeat it for the groups.
    if (statement_count == 0) {
        lint.findings.push_back({0, "", "the bank holds no statements"});
        return;
    }
    for (int g = 0; g < group_count; ++g) {
        if (g > 0 && groups[g].number <= groups[g - 1].number)
            add(lint, group_line(lint, g),
                text_of("this group follows group %02d: group numbers must ascend (exam "
                        "reference files rely on it)",
                        groups[g - 1].number));
    }
    int groups_drawn = 0, missing_blocks = 0;
    // Quotas go by position: slot g is the g-th group the loader found, whatever its number is.
    for (int g = 0; g < kQuotaGroups; ++g) {
        int want = group_quota[lint.module][g];
        if (want == 0) continue;
        // Ends as the position of the last group that an exam draws from, so groups with a quota
        // of 0 before it are counted too.
        groups_drawn = g + 1;
        if (g >= group_count) {
            // Blocks of absent groups are summed for one finding on the whole file, because there
            // is no line to point to. With quotas of 1, 1, 1 and 2, a bank of two groups would
            // lack 3 blocks.
            missing_blocks += want;
            continue;
        }
        // Stems with fewer than four claims do not count, as check_stems reports them as
        // undrawable.
        int drawable = 0;
        for (int s = 0; s < statement_count; ++s)
            drawable +=
                statements[s].group_slot == g && statements[s].kind == '%' && statements[s].claim_count >= kDrawnClaims;
        if (drawable < want)
            add(lint, group_line(lint, g),
                text_of("%d drawable stem%s (stems with at least four claims) in this group; a "
                        "%s exam takes %d block%s from it",
                        drawable, drawable == 1 ? "" : "s", module_name, want, want > 1 ? "s" : ""));
    }
    if (missing_blocks > 0)
        lint.findings.push_back({0, "",
                                 text_of("the bank has %d group%s; a %s exam takes blocks from %d, so it lacks %d "
                                         "block%s",
                                         group_count, group_count == 1 ? "" : "s", module_name, groups_drawn,
                                         missing_blocks, missing_blocks > 1 ? "s" : "")});
}

void check_titles(Lint& lint) {
    // The widest page number of each group: its last page when every statement is run.
    exam_set.count = exam_set.stems_in_set = 0;
    // Must come before assign_pages, which gives pages to the entries selected here.
    take_every_statement();
    assign_pages();
    std::vector<int> last_page(kMaxGroups, 0), first_entry(kMaxGroups, -1);
    for (int e = 0; e < exam_set.count; ++e) {
        int slot = statements[exam_set.entries[e]].group_slot;
        // Overwritten by each later entry of the group, so the page of its last one remains.
        last_page[slot] = exam_set.page_of[e];
        if (first_entry[slot] < 0) first_entry[slot] = exam_set.entries[e];
    }
    for (int g = 0; g < group_count; ++g) {
        if (!groups[g].title) continue;
        std::string title = one_line(groups[g].title);
        int width = static_cast<int>(title.size());
        std::vector<std::string> cut = cut_grades(width);
        if (!cut.empty()) {
            // Shortens the width step by step until no score from 0 to 100 has its grade cut; this
            // is the limit the message gives.
            int fits = width;
            while (fits > 0 && !cut_grades(fits).empty()) --fits;
            std::string list;
            for (const std::string& c : cut) list += (list.empty() ? "" : ", ") + c;
            add(lint, group_line(lint, g),
                text_of("the title \"%s\" (%d characters) cuts grades on the results screen: %s; "
                        "at most %d characters keep every grade whole",
                        utf8(title).c_str(), width, list.c_str(), fits));
        }
        // A group without statements has no page, so there is no header to measure.
        if (first_entry[g] < 0) continue;
        char header[400];
        format_page_header(header, sizeof header, statements[first_entry[g]], last_page[g]);
        int length = static_cast<int>(std::strlen(header));
        // What the header holds besides the title is length - width, and the columns left after it
        // are the title's limit. With 80 columns, a header of 86 and a title of 40, the rest takes
        // 46 and 34 characters fit.
        if (length > kScreenCols)
            add(lint, group_line(lint, g),
                text_of("the title makes the page header \"%s\" %d characters long: it wraps "
                        "beyond %d columns (at most %d characters fit)",
                        utf8(one_line(header)).c_str(), length, kScreenCols, kScreenCols - (length - width)));
    }
    exam_set.count = 0;
}

}  // namespace bank_lint
