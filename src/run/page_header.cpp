// The header of a statement page.

#include "run/page_header.h"

#include <cstdio>
#include <string>

#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/exam_texts.h"

void format_page_title(char* out, size_t size, const Statement& s, int page) {
    const StatementGroup& g = groups[s.group_slot];
    if (g.title)
        std::snprintf(out, size, "%s, %s %d", g.title, tr(run_text::kPageWord), page);
    else
        std::snprintf(out, size, "%s %d, %s %d", tr(bank_text::kGroupHeading), g.number, tr(run_text::kPageWord),
                      page);
}

void format_page_header(char* out, size_t size, const Statement& s, int page) {
    std::string title(size, '\0');
    format_page_title(title.data(), size, s, page);
    std::snprintf(out, size, "     *** %s ***", title.c_str());
}
