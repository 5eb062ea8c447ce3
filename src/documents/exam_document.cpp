// Exam paper, answer stencil, answered copy, particulars block and answer table.

#include "documents/exam_document.h"

#include <cstdio>
#include <cstring>

#include "documents/reference_file.h"
#include "documents/text_writer.h"
#include "exam/exam_set.h"
#include "platform/backend.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/file_texts.h"

namespace {

const Statement& entry_at(int e) { return statements[exam_set.entries[e]]; }

const char* in_print_language(const TextPair& pair) { return pair.text[program.print_language == 1 ? 1 : 0]; }
int module_index() { return program.module == 1 ? 1 : 0; }

char box_for(const Statement& s, BoxSource boxes) {
    if (s.kind == '%') return '%';
    if (boxes == kCorrectAnswers) return s.kind;
    if (boxes == kUserAnswers) return s.answer == '+' || s.answer == '-' ? s.answer : ' ';
    return ' ';
}

// One pass over the set: counts pages, and writes when stream is given.
int document_pass(OutputDevice*& stream, bool print, BoxSource boxes, const char* margin, int total_pages) {
    int lines = kLinesPerPage, page = 0, stem_number = 0, group = -1;
    auto new_page = [&] {
        ++page;
        lines = print ? write_page_header(stream, page, total_pages) : (page == 1 ? 6 : 2);
    };
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = entry_at(e);
        if (s.group_slot != group) {
            group = s.group_slot;
            if (lines + estimate_group_lines(e) >= kLinesPerPage) new_page();
            if (print) {
                write_text(stream, "\r\n");
                write_text(stream, "%s*** ", margin);
                const StatementGroup& g = groups[s.group_slot];
                if (g.title)
                    write_bank_text(stream, g.title);
                else
                    write_text(stream, "%s %d", in_print_language(paper_text::kGroupLabel), g.number);
                write_text(stream, " ***\r\n");
            }
            lines += 2;
        }
        if (lines >= kLinesPerPage) new_page();
        char box = box_for(s, boxes);
        if (s.kind == '%') ++stem_number;
        lines += write_statement_block(stream, print, boxes == kCorrectAnswers, box, exam_set.entries[e], stem_number);
    }
    return page;
}

}  // namespace

int estimate_group_lines(int entry) {
    int sum = 2;
    int group = entry_at(entry).group_slot;
    for (int e = entry; e < exam_set.count && entry_at(e).group_slot == group; ++e)
        sum += entry_at(e).line_count + (entry_at(e).kind == '%' ? 1 : 0);
    return sum + 2;
}

int write_page_header(OutputDevice* stream, int page, int total_pages) {
    if (page != 1) write_raw(stream, "\r\n\f");
    char line[200];
    int n = std::snprintf(line, sizeof line, "%s%s %s", kPaperMargin, in_print_language(paper_text::kDocumentTitle),
                          exam_identification);
    if (n < 0) n = 0;
    while (n < 69 && n < static_cast<int>(sizeof line) - 1) line[n++] = ' ';
    line[n] = 0;
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "%s %d(%d)", in_print_language(paper_text::kPageWord),
                  page, total_pages);
    write_raw(stream, "%s\r\n%s%s\r\n", line, kPaperMargin, in_print_language(paper_text::kModuleTitle[module_index()]));
    if (page != 1) return 2;
    write_raw(stream, "\r\n%s________________________________", kPaperMargin);
    write_raw(stream, "  ______________________________");
    write_raw(stream, "\r\n%s%-32s", kPaperMargin, in_print_language(paper_text::kNameLabel));
    write_raw(stream, "  %s\r\n\n", in_print_language(paper_text::kPlaceLabel));
    return 6;
}

void write_exam_document(int automatic, OutputDevice*& stream, BoxSource boxes, const char* margin) {
    OutputDevice* none = nullptr;
    int total_pages = document_pass(none, false, boxes, margin, 0);
    document_pass(stream, true, boxes, margin, total_pages);
    write_text(stream, "\r\n%s******\r\n", margin);
    write_text(stream, "%s%s ", margin, in_print_language(bank_text::kBankFileName[module_index()]));
    write_bank_text(stream, bank_title);
    write_text(stream, " ");
    write_bank_text(stream, bank_subtitle);
    write_text(stream, ".");
    if (automatic) write_text(stream, " Ctrl-K");
    write_text(stream, "\r\n");
    write_text(stream, "%c", kEndOfDocument);
}

void write_answers_header(OutputDevice* stream, const char* margin, const char* location, const char* supervisor,
                          const char* examinee) {
    if (margin[0]) write_raw(stream, "%s%s ", margin, tr(paper_text::kDocumentTitle));
    write_raw(stream, "%s\r\n", exam_identification);
    if (!margin[0]) return;
    char line[200];
    int n = std::snprintf(line, sizeof line, "\r\n%s%s: %s  ", margin, tr(paper_text::kPlaceLabel), location);
    write_raw(stream, "%s", line);
    for (; n < 40; ++n) write_raw(stream, " ");
    int year, month, day;
    backend_today(year, month, day);
    write_raw(stream, "%d.%d.%d\r\n", day, month, year);
    write_raw(stream, "%s%s: %s\r\n", margin, tr(paper_text::kSupervisorLabel), supervisor);
    write_raw(stream, "%s%s: %s\r\n\n", margin, tr(paper_text::kExamineeLabel), examinee);
}

void write_answer_cell(OutputDevice* stream, char answer, char kind) {
    write_raw(stream, "%c", answer == '?' ? ' ' : answer);
    write_raw(stream, "%c", (answer == '+' || answer == '-') && answer == kind ? '%' : 'V');
    write_raw(stream, "  ");
}

void write_answer_table(const char* margin, OutputDevice* stream) {
    bool with_margin = margin[0] != 0;
    int columns = with_margin ? 7 : 1;
    // Runs of consecutive entries of one module; there are at most two modules.
    struct Run {
        int start, end, stems, claims, correct;
    } runs[2];
    int run_count = 0;
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = entry_at(e);
        if (run_count == 0 || entry_at(runs[run_count - 1].start).module != s.module) {
            if (run_count == 2) break;  // a third run cannot occur with two modules
            runs[run_count++] = {e, e, 0, 0, 0};
        }
        Run& r = runs[run_count - 1];
        r.end = e + 1;
        if (s.kind == '%')
            ++r.stems;
        else {
            ++r.claims;
            r.correct += s.answer == s.kind;
        }
    }
    if (with_margin) {
        int correct = 0, claims = 0;
        for (int i = 0; i < run_count; ++i) {
            correct += runs[i].correct;
            claims += runs[i].claims;
        }
        write_raw(stream, "%sTulos %d/%d\r\n", margin, correct, claims);
    }
    for (int i = 0; i < run_count; ++i) {
        const Run& r = runs[i];
        int module = entry_at(r.start).module == 1 ? 1 : 0;
        if (with_margin) write_raw(stream, "\r\n%s", margin);
        write_raw(stream, "%s %s\r\n", in_print_language(bank_text::kBankFileName[module]), bank_title);
        if (with_margin) write_raw(stream, "%s%s %d/%d.\r\n", margin, tr(paper_text::kResultLabel), r.correct, r.claims);
        int rows = (r.claims - 1) / columns + 1;
        if (!with_margin) rows += r.stems;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                int e = with_margin ? r.start + ((column * rows + row) * 5) / 4 + 1 : r.start + row;
                if (column == 0) write_raw(stream, "%s", margin);
                if (e < r.start || e >= r.end) continue;
                const Statement& s = entry_at(e);
                char letter = s.kind == '%' ? ' ' : s.letter;
                if (letter < 'A' && with_margin) continue;
                write_raw(stream, "%02d%03d", groups[s.group_slot].number, s.number);
                if (letter >= 'A') write_raw(stream, "%c", letter);
                if (with_margin) write_answer_cell(stream, s.answer, s.kind);
            }
            write_raw(stream, "\r\n");
        }
    }
}
