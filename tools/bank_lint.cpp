// ratko-seal --lint. The bank is sealed into a private directory and read twice with the
// program's own code: line by line with the statement-file reader (so that every line keeps its
// number and marker), then by the bank loader, whose observer here keeps what it finds. The
// checks of lint_source_checks.cpp and lint_bank_checks.cpp then look at both.

#include "bank_lint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "bank/bank_loader.h"
#include "bank/data_file.h"
#include "codec/cp437.h"
#include "lint_run.h"
#include "seal_files.h"
#include "seal_streams.h"
#include "state/program_state.h"
#include "text/bank_texts.h"

namespace bank_lint {

// Turns one bank file into a list of findings held in a Lint. lint_bank unwraps or converts the
// input, seals a private copy and reads it twice: read_body_lines fills the line tables, then
// run_loader fills the global statements and groups while a console observer records what is
// printed. read_loader_messages turns that output into findings. An index into lint.records is
// used as the index into statements, which ties source lines to loaded records. The source checks
// need the line tables, and the bank checks need the loader's globals too, so the order of calls
// in lint_bank matters.
std::string text_of(const char* fmt, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    // Text beyond 1023 bytes is cut here; the terminator still fits.
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return text;
}

std::string utf8(const std::string& cp437_text) {
    std::string text = cp437_text;
    std::erase(text, '\r');
    return cp437::to_utf8(text, cp437::Controls::kAsSpaces);
}

// The result stays in CP437 with one byte per character, which lets check_titles measure a title
// with size().
std::string one_line(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') continue;
        out += *p == '\n' ? ' ' : *p;
    }
    return out;
}

// A stem is named without a letter whatever its reference holds, and a blank letter is left off
// too: group 1, number 2, letter A gives 01002A for a + line but 01002 for a % line.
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
    // A continuation line is named after the marker line it continues; a line before the first
    // item has owner -1 and gets no reference.
    int item = lint.owner[static_cast<size_t>(body_line)];
    std::string reference = item < 0 ? "" : reference_text(lint.lines[static_cast<size_t>(item)]);
    lint.findings.push_back({lint.lines[static_cast<size_t>(body_line)].line, reference, message});
}

// An index outside the table gives -1, which callers rely on: they ask for the record after the
// last one and pass the -1 on to add.
int record_line(const Lint& lint, int record) {
    if (record < 0 || record >= static_cast<int>(lint.records.size())) return -1;
    return lint.records[static_cast<size_t>(record)];
}

int file_line(const Lint& lint, int body_line) {
    return body_line < 0 ? 0 : lint.lines[static_cast<size_t>(body_line)].line;
}

std::string record_reference(const Lint& lint, int record) {
    int line = record_line(lint, record);
    return line < 0 ? "" : reference_text(lint.lines[static_cast<size_t>(line)]);
}

namespace {

// What the loader finds, kept for the findings; what it would show or ask on a screen is not
// needed here (a diagnostic goes on, a diskette is never asked for: the copy is in a directory).
struct LoaderFindings final : LoadObserver {
    struct Error {
        NumberingError error;
        int record;
    };
    struct Limit {
        LoadLimit limit;
        int maximum, records;
    };
    std::vector<Error> errors;
    std::vector<int> refusals;  // the records taken at each refused explanation
    std::vector<Limit> limits;

    bool diskette_wanted(char, const char*) override { return false; }
    void not_official(const char*, bool) override {}
    bool number_diagnostic(int, int, int) override { return false; }
    void large_reference(const char*) override {}
    bool line_cut(const char*, int) override { return false; }
    bool cut_line_shown() override { return false; }
    void nul_dropped(const char*) override {}
    void text_lost() override {}
    void load_started(int, int) override {}
    void file_missing(const char*) override {}
    void length_unknown() override {}
    void title_read(const char*) override {}
    void groups_begin() override {}
    void untitled_group_begins(int) override {}
    void group_titled(const char*) override {}
    void group_ends(int) override {}
    void explanation_refused(int records) override { refusals.push_back(records); }
    void numbering_error(NumberingError error, int, int, int record) override { errors.push_back({error, record}); }
    void limit_reached(LoadLimit limit, int maximum, int records) override {
        limits.push_back({limit, maximum, records});
    }
    void total(int) override {}
    bool stop_requested() override { return false; }
    void load_finished(bool) override {}
};

// --- reading -------------------------------------------------------------------------------

void split_physical_lines(Lint& lint) {
    // Line n of the file is physical[n - 1]. Starting with one empty entry makes physical[0] valid
    // even for empty content; "A\nB\n" gives "A", "B" and a last empty line.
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
bool read_body_lines(Lint& lint, LoaderFindings& findings) {
    if (open_data_file(lint.bank_name.c_str(), 0, findings) != 0) return false;
    char title[kTitleLineMax + 1];
    read_data_line(title, kTitleLineMax);
    // A form feed ends the title line early; the rest of that line is then the first body line.
    const std::string& first = lint.physical[0];
    int line = first.find('\f') != std::string::npos ? 1 : 2;
    start_statement_lines(findings);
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
    end_statement_lines();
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

// --- the loader ------------------------------------------------------------------------------

// The explanation lines the loader refused while it held `record_count` records: those after
// the last record but the one it took (its first explanation, when it has one).
std::vector<int> refused_explanations(const Lint& lint, int record_count) {
    int from = record_count > 0 ? record_line(lint, record_count - 1) : -1;
    int to = record_line(lint, record_count);
    // No record follows the last one, so the search runs to the end of the body.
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

// The text the program shows when it stops taking records.
std::string limit_text(const LoaderFindings::Limit& l) {
    if (l.limit == LoadLimit::kTextStore) return tr(bank_text::kNoMemory);
    const TextPair& what = l.limit == LoadLimit::kRecords ? bank_text::kMoreThan : bank_text::kMoreGroupsThan;
    return text_of("%s %d; %s", tr(what), l.maximum, tr(bank_text::kRestDiscarded));
}

// The bank through the loader, and what it found as findings.
void run_loader(Lint& lint, int language, LoaderFindings& found) {
    read_bank(lint.module, language, found);
    close_data_file();  // the load may have stopped before the end
    lint.refused_short_stem.assign(static_cast<size_t>(std::max(statement_count, 0)), false);
    for (const LoaderFindings::Error& e : found.errors) {
        if (e.error == NumberingError::kTooFewClaims) {
            if (e.record >= 0 && e.record < statement_count) lint.refused_short_stem[static_cast<size_t>(e.record)] = true;
            continue;
        }
        bool stem = e.record < statement_count && statements[e.record].kind == '%';
        add(lint, record_line(lint, e.record),
            stem ? "the stem's number is below that of the stem before it in its group; the loader refuses "
                   "the file (\"järjestys\")"
                 : "the claim follows no stem of its number in its group; the loader refuses the file "
                   "(\"järjestys\")");
    }
    std::map<int, int> refusals_seen;  // by record count
    for (int records : found.refusals) {
        std::vector<int> lines = refused_explanations(lint, records);
        int seen = refusals_seen[records]++;
        int line = seen < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(seen)] : record_line(lint, records);
        add(lint, line,
            "the explanation follows no claim (but a stem, a title or another explanation); the loader drops it (\"" +
                utf8(tr(bank_text::kExplanationRefused)) + "\")");
    }
    for (const LoaderFindings::Limit& l : found.limits)
        add(lint, record_line(lint, l.records), "the loader takes nothing from here on: \"" + utf8(limit_text(l)) + "\"");
    if (program.fatal_end && found.errors.empty())
        lint.findings.push_back(
            {0, "", text_of("the program ends while loading the bank (exit code %d)", program.fatal_end)});
    program.fatal_end = 0;
}

void print_findings(Lint& lint) {
    std::stable_sort(lint.findings.begin(), lint.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    std::string report;
    for (const Finding& f : lint.findings) {
        std::string where = f.line > 0 ? lint.path + ":" + std::to_string(f.line) + ":" : lint.path + ":";
        if (!f.reference.empty()) where += " " + f.reference + ":";
        report += where + " " + f.message + "\n";
    }
    if (lint.findings.empty())
        report += lint.path + ": clean\n";
    else
        report += lint.path + ": " + std::to_string(lint.findings.size()) + " finding" +
                  (lint.findings.size() > 1 ? "s" : "") + "\n";
    seal_print(report);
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
    seal_complain(lint.path + " " + problem + " (a sealed file ends with a Ctrl-Z and its checksum)");
    return false;
}

}  // namespace

}  // namespace bank_lint

std::string bank_name_of(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only ASCII letters are raised, by 32, so "banks/t1s.txt" is compared as "T1S.TXT".
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (int module = 0; module < 2; ++module)
        for (int language = 0; language < 2; ++language)
            if (name == bank_text::kBankFileName[module].text[language]) return name;
    return "";
}

std::string other_module_bank(const std::string& bank_name) {
    for (int m = 0; m < 2; ++m)
        for (int l = 0; l < 2; ++l)
            if (bank_name == bank_text::kBankFileName[m].text[l]) return bank_text::kBankFileName[1 - m].text[l];
    return "";
}

namespace bank_lint {
namespace {

// Reads the file as the bank its bank name says: the content and its lines into lint, then the
// bank through the loader, whose messages become findings. False, after a message on standard
// error, when the file cannot be read or converted.
bool read_for_lint(Lint& lint) {
    int language = 0;
    for (int m = 0; m < 2; ++m)
        for (int l = 0; l < 2; ++l)
            if (lint.bank_name == bank_text::kBankFileName[m].text[l]) lint.module = m, language = l;
    Bytes file, sealed;
    std::string problem;
    if (!read_regular_file(lint.path, file, problem)) {
        seal_complain(problem);
        return false;
    }
    if (!take_content(lint, file)) return false;
    std::string dir = make_scratch_dir(problem);
    if (dir.empty() || !seal_content(lint.content, sealed, problem) ||
        !replace_file(dir + "/" + lint.bank_name, sealed, problem)) {
        if (!dir.empty()) remove_scratch_dir(dir, {lint.bank_name});
        seal_complain(problem);
        return false;
    }
    program.search_drive[0] = program.search_drive[1] = "";
    program.search_dir[0] = program.search_dir[1] = dir;
    program.program_dir_is_current = 0;
    program.language = program.print_language = language;
    program.module = lint.module;
    wrap_width = kScreenWrapWidth;

    split_physical_lines(lint);
    program.fatal_end = 0;
    LoaderFindings found;
    bool read = read_body_lines(lint, found);
    if (read) run_loader(lint, language, found);
    remove_scratch_dir(dir, {lint.bank_name});
    if (!read) seal_complain("the copy of " + lint.path + " in " + dir + " could not be read");
    return read;
}

}  // namespace
}  // namespace bank_lint

int lint_bank(const std::string& path, const std::string& bank_name, const std::string& against) {
    using namespace bank_lint;
    std::vector<ClaimFacts> other;
    if (!against.empty()) {
        Lint other_lint;
        other_lint.path = against;
        other_lint.bank_name = other_module_bank(bank_name);
        if (!read_for_lint(other_lint)) return 2;
        other = claim_facts(other_lint);
    }
    Lint lint;
    lint.path = path;
    lint.bank_name = bank_name;
    if (!read_for_lint(lint)) return 2;
    check_title_line(lint);
    check_bytes_and_lengths(lint);
    check_markers(lint);
    check_explanation_references(lint);
    check_line_breaks(lint);
    check_stems(lint);
    check_repeated_claims(lint);
    if (!against.empty()) check_claims_against(lint, against, other);
    check_explanations(lint);
    check_block_heights(lint);
    check_groups(lint);
    check_titles(lint);
    print_findings(lint);
    return lint.findings.empty() ? 0 : 1;
}
