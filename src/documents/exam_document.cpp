// Exam paper, answer stencil and answered copy in pages.

#include "documents/exam_document.h"

#include <cstdio>
#include <cstring>

#include "documents/text_writer.h"
#include "exam/exam_set.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/file_texts.h"

namespace {

// Lays out the exam set as numbered pages, with the boxes empty, correctly filled or holding the
// user's answers. The same pass runs twice: first without printing, to learn the page count that
// every header shows, then for real. Both runs must therefore count lines alike, or the total and
// the page breaks would disagree. A closing line names the bank, and the end-of-document character
// comes last.
const Statement& entry_at(int e) { return statements[exam_set.entries[e]]; }

int module_index() { return program.module == 1 ? 1 : 0; }

char box_for(const Statement& s, BoxSource boxes) {
    if (s.kind == '%') return '%';
    if (boxes == kCorrectAnswers) return s.kind;
    if (boxes == kUserAnswers) return s.answer == '+' || s.answer == '-' ? s.answer : ' ';
    return ' ';
}

// One pass over the set: counts pages, and writes when stream is given.
int document_pass(OutputDevice*& stream, bool print, BoxSource boxes, const char* margin, int total_pages) {
    // Starting with a full page makes the first entry open page 1; group -1 makes it open a group
    // as well.
    int lines = kLinesPerPage, page = 0, stem_number = 0, group = -1;
    auto new_page = [&] {
        ++page;
        // The 6 and 2 of the counting run must match what write_page_header returns.
        lines = print ? write_page_header(stream, page, total_pages) : (page == 1 ? 6 : 2);
    };
    for (int e = 0; e < exam_set.count; ++e) {
        const Statement& s = entry_at(e);
        if (s.group_slot != group) {
            group = s.group_slot;
            // A group that would not fit moves to a new page as a whole; one longer than a page is
            // broken between statements by the check further down.
            if (lines + estimate_group_lines(e) >= kLinesPerPage) new_page();
            if (print) {
                write_text(stream, "\r\n");
                write_text(stream, "%s*** ", margin);
                const StatementGroup& g = groups[s.group_slot];
                if (g.title)
                    write_bank_text(stream, g.title);
                else
                    write_text(stream, "%s %d", tr_print(paper_text::kGroupLabel), g.number);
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
    // A stem of 2 lines with four claims of 1 line gives 2 + 3 + 4 + 2 = 11, each stem counting
    // one line extra.
    int sum = 2;
    int group = entry_at(entry).group_slot;
    for (int e = entry; e < exam_set.count && entry_at(e).group_slot == group; ++e)
        sum += entry_at(e).line_count + (entry_at(e).kind == '%' ? 1 : 0);
    return sum + 2;
}

int write_page_header(OutputDevice* stream, int page, int total_pages) {
    if (page != 1) write_raw(stream, "\r\n\f");
    char line[200];
    int n = std::snprintf(line, sizeof line, "%s%s %s", kPaperMargin, tr_print(paper_text::kDocumentTitle),
                          exam_identification);
    if (n < 0) n = 0;
    while (n < 69 && n < static_cast<int>(sizeof line) - 1) line[n++] = ' ';
    line[n] = 0;
    // A title line shorter than 69 characters has been padded, so the page number starts in column
    // 70, as in 3(12) after the page word.
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "%s %d(%d)", tr_print(paper_text::kPageWord),
                  page, total_pages);
    write_raw(stream, "%s\r\n%s%s\r\n", line, kPaperMargin, tr_print(paper_text::kModuleTitle[module_index()]));
    if (page != 1) return 2;
    write_raw(stream, "\r\n%s________________________________", kPaperMargin);
    write_raw(stream, "  ______________________________");
    write_raw(stream, "\r\n%s%-32s", kPaperMargin, tr_print(paper_text::kNameLabel));
    write_raw(stream, "  %s\r\n\n", tr_print(paper_text::kPlaceLabel));
    // Title, module, blank line, rules, labels and blank line make 6.
    return 6;
}

void write_exam_document(int automatic, OutputDevice*& stream, BoxSource boxes, const char* margin) {
    OutputDevice* none = nullptr;
    int total_pages = document_pass(none, false, boxes, margin, 0);
    document_pass(stream, true, boxes, margin, total_pages);
    write_text(stream, "\r\n%s******\r\n", margin);
    write_text(stream, "%s%s ", margin, tr_print(bank_text::kBankFileName[module_index()]));
    write_bank_text(stream, bank_title);
    write_text(stream, " ");
    write_bank_text(stream, bank_subtitle);
    write_text(stream, ".");
    if (automatic) write_text(stream, " Ctrl-K");
    write_text(stream, "\r\n");
    write_text(stream, "%c", kEndOfDocument);
}
