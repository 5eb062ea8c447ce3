// The answers file of an official exam.

#include "documents/answers_file.h"

#include <cstdio>
#include <string>

#include "console/prompts.h"
#include "console/screen_layout.h"
#include "documents/exam_document.h"
#include "documents/text_writer.h"
#include "exam/exam_set.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/output_device.h"
#include "series/output_channel.h"
#include "text/file_texts.h"

void write_answers_file() {
    show_key_help(0);
    int year, month, day;
    backend_today(year, month, day);
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", year % 100, month, day);
    // The names of the day, then, when all 1000 are taken, a unique TMP name that keeps the answers.
    auto name = [day = std::string(date)](int n) {
        char text[24];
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
        OutputDevice* out = output_open_first_free(name, &taken);
        if (!out) {
            if (!retry_after_write_failure(next.c_str())) return;
            continue;
        }
        write_answers_header(out, kPaperMargin, exam_location, exam_supervisor, examinee_name);
        write_answer_table(kPaperMargin, out);
        output_write(out, "\r\f", 2);
        write_exam_document(0, out, kUserAnswers, kPaperMargin);
        if (document_closed_ok()) break;
        if (!retry_after_write_failure(next.c_str())) return;
    }
    con_printf("%s %s\r\n", tr(paper_text::kAnswersWritten), taken.c_str());
    wait_for_enter();
}
