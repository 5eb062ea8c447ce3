// The statement bank loader: the records, groups and texts of a statement file, and what it
// finds told to the observer.

#include "bank/bank_loader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "state/program_state.h"
#include "text/bank_texts.h"

Statement statements[kMaxStatements];
int statement_count = 0;
StatementGroup groups[kMaxGroups];
int group_count = 0;
char bank_title[31];
char bank_subtitle[kSubtitleMax + 1];
long bank_file_size[2] = {-1, -1};

namespace {

constexpr int kStoreReserve = 4096;

std::unique_ptr<char[]> text_store;

struct Load {
    int module = 0;
    int language = 0;
    bool group_open = false;
    int open_group = 0;
    int previous_number = -1;
    int last_stem = -1;
    int current_kind = ' ';
    bool pending_title = false;
    bool overflowed = false;  // no more records, texts, errors or rows; the file is still read
    bool had_errors = false;
    int line_number = 0; // the statement number of the display line being processed
    char* write = nullptr;
    char* store_end = nullptr;
};

Load load;
LoadObserver* observer = nullptr;

const char* file_name() { return bank_text::kBankFileName[load.module].text[load.language]; }

bool ending() { return program.fatal_end != 0; }

// Stops taking records; the rest of the file is still read so that its trailer is verified.
void stop_taking(LoadLimit limit, int maximum) {
    observer->limit_reached(limit, maximum, statement_count);
    load.overflowed = true;
}

// False when the program is to end (at the diagnostic before the error).
bool report_statement_error(NumberingError error, int group, int number, int record) {
    check_statement_number(20, load.line_number);
    if (ending()) return false;
    observer->numbering_error(error, group, number, record);
    load.had_errors = true;
    return true;
}

// Completes the open group's row.
void close_group() {
    groups[group_count].number = load.open_group;
    observer->group_ends(groups[group_count].group_claim_count);
    ++group_count;
    load.group_open = false;
}

// Completes the open group's row and opens a slot for the group; false when the group table is
// full (the file is then refused from here on like one with too many records).
bool open_group_slot(int group) {
    if (load.group_open) close_group();
    if (group_count == kMaxGroups) {
        stop_taking(LoadLimit::kGroups, kMaxGroups);
        return false;
    }
    groups[group_count].group_claim_count = 0;
    groups[group_count].group_stem_count = 0;
    load.group_open = true;
    load.open_group = group;
    return true;
}

// Where the text of the marker line now being processed will be stored.
char* next_text_position() { return load.write + 1; }

// The open group's title, cut to its maximum, at its first record.
void title_group() {
    char* title = groups[group_count].title;
    if (!title) return;
    if (std::strlen(title) > static_cast<size_t>(kGroupTitleMax)) title[kGroupTitleMax] = 0;
    observer->group_titled(title);
}

void add_statement(const DisplayLine& line) {
    if (statement_count >= kMaxStatements) {
        stop_taking(LoadLimit::kRecords, kMaxStatements);
        return;
    }
    Statement& s = statements[statement_count];
    s.kind = static_cast<char>(line.kind);
    s.answer = '?';
    s.line_count = 0;
    s.text = next_text_position();
    s.explanation = nullptr;
    s.screen_row = 0;
    if (s.kind == '%')
        ++groups[group_count].group_stem_count;
    else
        ++groups[group_count].group_claim_count;
    ++statement_count;
}

void process_record_line(const DisplayLine& line) {
    if (!load.group_open || line.group != load.open_group) {
        if (!open_group_slot(line.group)) return;
        if (!groups[group_count].title) observer->untitled_group_begins(line.group);
        load.previous_number = -1;
    }
    if (statement_count < kMaxStatements) {
        Statement& s = statements[statement_count];
        s.module = static_cast<uint8_t>(load.module);
        s.group_slot = static_cast<uint8_t>(group_count);
        s.number = static_cast<int16_t>(line.number);
        s.letter = ' ';
        s.claim_count = 0;
        check_statement_number(3, s.number);
        if (ending()) return;
    }
    if (load.pending_title) {
        title_group();
        load.pending_title = false;
    }
    if (line.kind == '%') {
        if (load.last_stem >= 0 && statements[load.last_stem].claim_count < 4) {
            const Statement& stem = statements[load.last_stem];
            // The open group's slot is numbered only when its row is completed.
            int stem_group = stem.group_slot == group_count ? load.open_group : groups[stem.group_slot].number;
            if (!report_statement_error(NumberingError::kTooFewClaims, stem_group, stem.number, load.last_stem))
                return;
        }
        if (line.number < load.previous_number &&
            !report_statement_error(NumberingError::kOrder, line.group, line.number, statement_count))
            return;
        load.previous_number = line.number;
        if (statement_count < kMaxStatements) load.last_stem = statement_count;
    } else {
        if (line.number != load.previous_number &&
            !report_statement_error(NumberingError::kOrder, line.group, line.number, statement_count))
            return;
        if (statement_count < kMaxStatements) statements[statement_count].letter = line.letter;
        if (load.last_stem >= 0 && statement_count < kMaxStatements && statements[load.last_stem].claim_count < 255)
            ++statements[load.last_stem].claim_count;
    }
    add_statement(line);
    load.current_kind = line.kind;
}

void process_marker_line(const DisplayLine& line) {
    switch (line.kind) {
        case '%':
        case '+':
        case '-':
            process_record_line(line);
            break;
        case '!':
            if (load.current_kind == '+' || load.current_kind == '-') {
                statements[statement_count - 1].explanation = next_text_position();
                load.current_kind = '!';
            } else {
                observer->explanation_refused(statement_count);
                load.current_kind = ' ';
            }
            break;
        case '*':
            if (!load.group_open || line.group != load.open_group) {
                if (!open_group_slot(line.group)) return;
                groups[group_count].title = next_text_position();
                load.pending_title = true;
            }
            load.current_kind = '*';
            load.previous_number = -1;
            break;
    }
}

void store_line(const DisplayLine& line) {
    if (load.overflowed) return;
    // Room for the separator, the text and the NUL that ends it; the store never overflows.
    if (load.write + 2 + line.length + 1 > load.store_end) {
        stop_taking(LoadLimit::kTextStore, 0);
        return;
    }
    if (line.kind != ' ') {
        *load.write++ = 0;
    } else {
        *load.write++ = '\r';
        *load.write++ = '\n';
        *load.write = 0;
    }
    if (load.current_kind == ' ') return;
    if (statement_count > 0) ++statements[statement_count - 1].line_count;
    std::memcpy(load.write, line.text, static_cast<size_t>(line.length) + 1);
    load.write += line.length;
}

void finish_groups() {
    if (load.group_open || group_count < kMaxGroups) {
        groups[group_count].number = load.group_open ? load.open_group : -1;
        observer->group_ends(groups[group_count].group_claim_count);
        ++group_count;
        load.group_open = false;
    }
    int claims = 0;
    for (int i = 0; i < group_count; ++i) claims += groups[i].group_claim_count;
    observer->total(claims);
}

// The title line: the bank's title up to the first double quote, its version after it.
void read_title_line() {
    char line[kTitleLineMax + 1];
    if (read_data_line(line, kTitleLineMax) < 0) line[0] = 0;
    char* quote = std::strchr(line, '"');
    if (quote) {
        *quote = 0;
        // A subtitle longer than its field is cut.
        std::snprintf(bank_subtitle, sizeof bank_subtitle, "%s", quote + 1);
    }
    std::snprintf(bank_title, sizeof bank_title, "%s", line);
    if (!ending()) observer->title_read(bank_title);
}

bool allocate_text_store() {
    // Re-wrapping adds a CR LF per display line where the file may have had a lone LF, so the
    // texts can outgrow the file; twice its length always holds them.
    long size = 2 * (bank_file_size[load.module] > 0 ? bank_file_size[load.module] : 0) + kStoreReserve;
    text_store.reset(new (std::nothrow) char[static_cast<size_t>(size)]);
    if (!text_store) {
        observer->limit_reached(LoadLimit::kTextStore, 0, 0);
        return false;
    }
    load.write = text_store.get();
    *load.write = 0;
    load.store_end = text_store.get() + size;
    return true;
}

// The end of the load after the report: a file with numbering errors is refused.
int finish_load(int result) {
    observer->load_finished(load.had_errors);
    if (load.had_errors) program.fatal_end = 1;
    return result;
}

}  // namespace

void release_bank() {
    bank_file_size[0] = bank_file_size[1] = -1;
    group_count = 0;
    groups[0].group_claim_count = groups[0].group_stem_count = 0;
    bank_subtitle[0] = 0;
    for (StatementGroup& g : groups) g.title = nullptr;
    text_store.reset();
}

namespace {

int read_bank_file(int module, int language, LoadObserver& report) {
    observer = &report;
    load = Load{};
    load.module = module;
    load.language = language;
    report.load_started(module, language);
    statement_count = 0;
    bank_title[0] = 0;
    release_bank();
    start_statement_lines(report);

    int result = 0;
    if (open_data_file(file_name(), 1, report) != 0) {
        report.file_missing(file_name());
        return finish_load(0);
    }
    bank_file_size[module] = data_file_length();
    if (bank_file_size[module] < 0) {
        close_data_file();
        report.length_unknown();
        program.fatal_end = 1;
        return 0;
    }
    if (bank_file_size[module] > 0) result = 1 << module;
    read_title_line();
    if (ending()) return result;  // the file ended in its title line and is not official
    if (!allocate_text_store()) {
        close_data_file();
        return finish_load(result);
    }
    report.groups_begin();

    DisplayLine line;
    line.width = wrap_width;
    while (next_display_line(line) != -1 && !ending()) {
        if (report.stop_requested()) {
            close_data_file();
            // A partial bank would hold a group that was never completed; the bank is emptied
            // so that every later command sees a consistent (empty) bank.
            statement_count = 0;
            release_bank();
            return 0;
        }
        load.line_number = line.number;
        check_statement_number(2, line.number);
        if (ending()) break;
        if (line.kind != ' ' && !load.overflowed) {
            process_marker_line(line);
            check_statement_number(4, line.number);
            if (ending()) break;
        }
        store_line(line);
    }
    if (ending()) {
        // Read no further: the program ends where the reader stopped.
        close_data_file();
        return result;
    }
    if (load.write) *load.write = 0;
    finish_groups();
    return finish_load(result);
}

}  // namespace

int read_bank(int module, int language, LoadObserver& report) {
    int result = read_bank_file(module, language, report);
    // The observer is the caller's: nobody holds it once the load is over.
    end_statement_lines();
    observer = nullptr;
    return result;
}
