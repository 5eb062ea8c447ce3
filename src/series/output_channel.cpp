// The output channel of the paper series.

#include "series/output_channel.h"

#include <cstring>
#include <string>

#include "console/dialogue.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "documents/text_writer.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/file_texts.h"

OutputChannel output_channel;

int open_output_file(OutputDevice*& out, const char* what, const char* what2, char* path) {
    con_goto(1, con_row());
    char typed[kFileNameMax + 1];
    int kind = enter_file_name(what, what2, path, 1, typed);
    if (kind == kOutputCancelled) return kChannelFailed;
    out = output_open(kind == kOutputFile ? typed : path, static_cast<OutputKind>(kind));
    if (!out) report_open_failure(path);
    return out ? kind : kChannelFailed;
}

int choose_output_channel(int automatic, SeriesDocument document) {
    output_channel.path[0] = 0;
    output_channel.stream = nullptr;
    // In automatic mode the printer is taken without a question; once it does not open the
    // examiner chooses, so that the series never retries for ever.
    bool ask = !automatic;
    for (;;) {
        int choice = 0;
        if (ask) {
            show_hints(&paper_text::kChannelHint, 1, true);
            choice = choose_by_key(tr(paper_text::kChannelQuestion), tr(paper_text::kChannelKeys));
            if (choice == 3) return kKeyEsc;
        }
        ask = true;
        if (choice == 0) {
            std::strcpy(output_channel.path, "prn");
            output_channel.stream = output_open("prn", kOutputPrinter);
            if (output_channel.stream) return kOutputPrinter;
            // A printer the user named is told by its name.
            std::string looked_for = output_printer_looked_for();
            report_open_failure(looked_for.empty() ? output_channel.path : looked_for.c_str());
            output_channel.path[0] = 0;
            continue;
        }
        con_goto(1, con_row());
        int result = open_output_file(output_channel.stream, tr(paper_text::kDocumentWhat[document]),
                                      tr(paper_text::kDocumentWhat2), output_channel.path);
        // A cancelled name leaves the path empty and the question comes again.
        if (result != kChannelFailed || output_channel.path[0]) return result;
    }
}

void print_series_document(int automatic, SeriesDocument document, const char* margin) {
    // Automatic mode prints without asking until the printer has failed once.
    int to_printer = automatic;
    for (;;) {
        int kind;
        while ((kind = choose_output_channel(to_printer, document)) < 0) to_printer = 0;
        if (kind == kKeyEsc) return;
        con_printf("\r\n%s %s %s", tr(paper_text::kWriting), tr(paper_text::kDocumentName[document]),
                   tr(paper_text::kDestination[kind]));
        if (kind == kOutputFile || kind == kOutputPort) con_printf(" %s", output_channel.path);
        con_puts("\r\n");
        write_exam_document(automatic, output_channel.stream, document == ExamPaper ? kEmptyBoxes : kCorrectAnswers,
                            margin);
        if (document_closed_ok()) return;
        if (!retry_after_write_failure(output_channel.path)) return;
        to_printer = 0;
    }
}
