// The answers file of an official exam: its particulars block, its answer table and its name.

#include "documents/answers_file.h"

#include <cstdio>
#include <string>

#include "console/dialogue.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "documents/exam_document.h"
#include "documents/text_writer.h"
#include "exam/exam_set.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/output_device.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/file_texts.h"

namespace {

// Writes the answers of a finished exam to a file: the particulars, a result table per module, and
// then the whole paper with the examinee's answers in its boxes. The table writer first splits the
// shared exam set into runs of one module, counting claims and correct answers, and then prints
// each run. An empty margin switches both the header and the table to a bare listing. The file
// writer repeats the complete output after a failure until it succeeds or the user gives up.
const Statement& entry_at(int e) { return statements[exam_set.entries[e]]; }

// Four characters per claim: '+' on a '+' claim gives "+%  ", '-' on it gives "-V  ", and an
// unanswered '?' gives " V  ", so a blank counts as not correct.
void write_answer_cell(OutputDevice* stream, char answer, char kind) {
    write_raw(stream, "%c", answer == '?' ? ' ' : answer);
    write_raw(stream, "%c", (answer == '+' || answer == '-') && answer == kind ? '%' : 'V');
    write_raw(stream, "  ");
}

}  // namespace

void write_answers_header(OutputDevice* stream, const char* margin, const char* location, const char* supervisor,
                          const char* examinee) {
    if (margin[0]) write_raw(stream, "%s%s ", margin, tr(paper_text::kDocumentTitle));
    write_raw(stream, "%s\r\n", exam_identification);
    if (!margin[0]) return;
    char line[200];
    int n = std::snprintf(line, sizeof line, "\r\n%s%s: %s  ", margin, tr(paper_text::kPlaceLabel), location);
    write_raw(stream, "%s", line);
    // n still holds the length of the text just written, including its leading CR LF, so padding
    // to 40 puts the date in column 39. A longer place gets no padding, just its two spaces.
    for (; n < 40; ++n) write_raw(stream, " ");
    int year, month, day;
    backend_today(year, month, day);
    write_raw(stream, "%d.%d.%d\r\n", day, month, year);
    write_raw(stream, "%s%s: %s\r\n", margin, tr(paper_text::kSupervisorLabel), supervisor);
    write_raw(stream, "%s%s: %s\r\n\n", margin, tr(paper_text::kExamineeLabel), examinee);
}

void write_answer_table(const char* margin, OutputDevice* stream) {
    bool with_margin = margin[0] != 0;
    int columns = with_margin ? 7 : 1;
    // Runs of consecutive entries of one module; there are at most two modules.
    struct Run {
        // start and end are entry indexes with end one past the last; stems and claims together
        // make up end - start.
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
            // Adds 1 when the answer is the claim's own sign; an unanswered claim still counts in
            // claims.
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
        write_raw(stream, "%s %s\r\n", tr_print(bank_text::kBankFileName[module]), bank_title);
        if (with_margin) write_raw(stream, "%s%s %d/%d.\r\n", margin, tr(paper_text::kResultLabel), r.correct, r.claims);
        // Rounds up, so that 80 claims in 7 columns take 79 / 7 + 1 = 12 rows.
        int rows = (r.claims - 1) / columns + 1;
        // The bare listing also names the stems, so it needs one row for every entry of the run.
        if (!with_margin) rows += r.stems;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // The table runs down the columns and steps over the stems, counting on a stem
                // followed by four claims each time. Claims 0 to 3 give offsets 1 to 4, and claim
                // 4 gives 4 * 5 / 4 + 1 = 6, past the stem at offset 5. A group of another size
                // would break this mapping.
                int e = with_margin ? r.start + ((column * rows + row) * 5) / 4 + 1 : r.start + row;
                if (column == 0) write_raw(stream, "%s", margin);
                // Seven full columns can hold more cells than there are claims; the surplus ones
                // stay empty.
                if (e < r.start || e >= r.end) continue;
                const Statement& s = entry_at(e);
                char letter = s.kind == '%' ? ' ' : s.letter;
                if (letter < 'A' && with_margin) continue;
                // Group 3, statement 17, letter B is written as 03017B; a stem in the bare listing
                // ends after the digits.
                write_raw(stream, "%02d%03d", groups[s.group_slot].number, s.number);
                if (letter >= 'A') write_raw(stream, "%c", letter);
                if (with_margin) write_answer_cell(stream, s.answer, s.kind);
            }
            write_raw(stream, "\r\n");
        }
    }
}

void write_answers_file() {
    show_key_help(kHelpNone);
    int year, month, day;
    backend_today(year, month, day);
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", year % 100, month, day);
    // The names of the day, then, when all 1000 are taken, a unique TMP name that keeps the answers.
    auto name = [day = std::string(date)](int n) {
        char text[24];
        // On 5 March 2024, n = 7 gives E240305.007 and n = 1000 gives TMP00000.$$$. The empty
        // string after the last TMP name ends the search below.
        if (n < 1000)
            std::snprintf(text, sizeof text, "E%s.%03d", day.c_str(), n);
        else if (n < 1000 + 100000)
            std::snprintf(text, sizeof text, "TMP%05d.$$$", n - 1000);
        else
            return std::string();
        return std::string(text);
    };
    std::string taken;
    for (;;) {
        // The file takes the first free name when it is complete; this is the one free now.
        std::string next;
        for (int n = 0; !(next = name(n)).empty() && entry_exists(next); ++n) {
        }
        // The name announced at the end is taken, not next, which serves only the failure
        // messages.
        OutputDevice* out = output_open_first_free(name, &taken);
        if (!out) {
            if (!retry_after_write_failure(next.c_str())) return;
            continue;
        }
        write_answers_header(out, kPaperMargin, exam_location, exam_supervisor, examinee_name);
        write_answer_table(kPaperMargin, out);
        // The paper's first page header sends no form feed of its own, so this one parts it from
        // the table.
        output_write(out, "\r\f", 2);
        write_exam_document(0, out, kUserAnswers, kPaperMargin);
        // Success is known only here, after the last write; a retry goes back to the top and
        // writes everything again.
        if (document_closed_ok()) break;
        if (!retry_after_write_failure(next.c_str())) return;
    }
    con_printf("%s %s\r\n", tr(paper_text::kAnswersWritten), taken.c_str());
    wait_for_enter();
}
