// The document writer and the statement block.

#include "documents/text_writer.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"

namespace {

// Turns formatted text into a document stream, holding back line ends and tabs until another
// character follows. The counts outlive each call, so a newline that ends one write_text is
// written by a later one, and all callers share them. write_bank_text and write_statement_block go
// through write_text, while write_raw leaves the counts alone. The end marker closes the stream,
// clears the caller's pointer and records the result for document_closed_ok.
int pending_line_ends = 0;
int pending_tabs = 0;
bool last_close_ok = true;
char reference_buffer[16];

}  // namespace

void write_text(OutputDevice*& stream, const char* format, ...) {
    char buffer[2048];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    if (n < 0) return;
    // vsnprintf returns the full length wanted, so longer output is cut to the 2047 characters the
    // buffer holds.
    if (n >= static_cast<int>(sizeof buffer)) n = sizeof buffer - 1;
    for (int i = 0; i < n && stream; ++i) {
        char b = buffer[i];
        if (b == '\t') {
            ++pending_tabs;
            continue;
        }
        if (b == '\r') {
            pending_tabs = 0;
            continue;
        }
        // A line end drops the tabs held before it, so trailing tabs never reach the document.
        // Tabs still pending later therefore belong after the last line end, which is why line
        // ends are written first.
        if (b == '\n') {
            pending_tabs = 0;
            ++pending_line_ends;
            continue;
        }
        for (; pending_line_ends > 0; --pending_line_ends) output_write(stream, "\r\n", 2);
        for (; pending_tabs > 0; --pending_tabs) output_write(stream, "\t", 1);
        // Held line ends are already out at this point. Whatever follows the marker in the same
        // text is dropped, since the stream is gone.
        if (b == kEndOfDocument) {
            output_write(stream, "\r\n\f", 3);
            last_close_ok = output_close(stream);
            stream = nullptr;
            return;
        }
        output_write(stream, &b, 1);
    }
}

void write_bank_text(OutputDevice*& stream, const char* text) {
    char piece[256];
    size_t n = 0;
    for (const char* p = text; *p; ++p) {
        piece[n++] = *p == kEndOfDocument ? ' ' : *p;
        if (n == sizeof piece - 1 || !p[1]) {
            piece[n] = 0;
            // Pieces of at most 255 characters stay below the limit of write_text, and passing
            // them through "%s" keeps a percent sign in the text literal.
            write_text(stream, "%s", piece);
            n = 0;
        }
    }
}

void write_raw(OutputDevice* stream, const char* format, ...) {
    char buffer[2048];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    if (n < 0 || !stream) return;
    if (n >= static_cast<int>(sizeof buffer)) n = sizeof buffer - 1;
    output_write(stream, buffer, static_cast<size_t>(n));
}

bool document_closed_ok() { return last_close_ok; }

const char* format_reference_number(const Statement& s) {
    // Group 7, number 12 gives "07012", the form add_reference_entry reads. The buffer is shared,
    // so the next call overwrites the result.
    std::snprintf(reference_buffer, sizeof reference_buffer, "%02d%03d", groups[s.group_slot].number, s.number);
    return reference_buffer;
}

void write_continuation_indent(OutputDevice*& stream) {
    write_text(stream, "      ");
    write_text(stream, "     ");
}

int write_statement_block(OutputDevice*& stream, bool print, bool stencil, char box, int record, int stem_number) {
    if (print && !stream) {
        con_puts("tekstita(f==NULL ...\r\n");
        fatal_exit(1);
    }
    const Statement& s = statements[record];
    bool stem = s.kind == '%';
    // n is 0 before the first character and then one more than the line ends passed; k counts the
    // characters in the current line. Both advance with print false too, so a dry run returns the
    // same count as a printed one.
    int n = 0, k = 0;
    char previous = 0;
    for (const char* p = s.text ? s.text : ""; *p; ++p) {
        char b = *p;
        if (n == 0) {
            if (print) {
                if (stem) {
                    write_text(stream, "\r\n");
                    write_text(stream, "      ");
                    write_text(stream, "%2d.  (%s) ", stem_number, format_reference_number(s));
                } else {
                    write_text(stream, "      ");
                    write_text(stream, "( %c)", box);
                    if (!stencil) write_text(stream, " ");
                }
            }
            n = 1;
        }
        if (print && k == 0 && (n == 2 || (n > 2 && !stencil))) write_continuation_indent(stream);
        // A stencil gets only the line ends of the text, which keeps its boxes on the same rows as
        // in the paper.
        if (print && (b == '\r' || b == '\n' || !stencil)) {
            if (b == kEndOfDocument) b = ' ';  // a no-break space, not the end of the document
            if (!(previous == ' ' && b == ' ')) write_text(stream, "%c", b);
            previous = b;
        }
        if (b == '\n') {
            ++n;
            k = 0;
        } else {
            ++k;
        }
    }
    if (k > 0) {
        if (print) {
            write_text(stream, "\r\n");
            if (stem) write_text(stream, "\r\n");
        }
        ++n;
    }
    // For "a\nb" n ends at 3: a claim takes 2 lines, and a stem 4 with the blank lines before and
    // after it.
    return stem ? n + 1 : n - 1;
}
