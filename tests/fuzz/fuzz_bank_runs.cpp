// Fuzz target of what uses a loaded bank: the input up to its first Ctrl-Z becomes T1.TXT
// (sealed), the bytes after it are keys. The bank is loaded, a drawn exam and the every-statement
// run are answered with the keys, a paper series writes its paper, reference file and stencil to
// files, and the files are read back as reference files. The first byte (also the first of the
// bank) chooses: bit 0 composes the series by hand (V) instead of drawing it, bit 1 adds the
// Swedish copy from the same bank. Once the keys run out, Esc, Enter, '>' and Up answer in turn.
//
// Checked beyond the sanitizers: no dialogue outlives the fallback keys, every set names records
// of the bank, and a well-formed bank's saved reference file reads back as the very same set.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "documents/reference_file.h"
#include "exam/exam_set.h"
#include "exam/random_draw.h"
#include "fuzz_backend.h"
#include "platform/backend.h"
#include "platform/output_device.h"
#include "platform/pc_keys.h"
#include "run/run_loop.h"
#include "series/series_driver.h"
#include "state/program_state.h"

namespace {

constexpr int kEsc = 27, kEnter = 13;
constexpr int kUp = kExtendedKey + pc_scan::kUp, kF10 = kExtendedKey + pc_scan::kF10;
constexpr long kKeyBudget = 200000;

void add_text(std::vector<int>& keys, const char* text) {
    for (const char* p = text; *p; ++p) keys.push_back(static_cast<unsigned char>(*p));
}

// Answers a file-name prompt with the name.
void add_name(std::vector<int>& keys, const char* name) {
    add_text(keys, name);
    keys.push_back(kEnter);
}

// The series' answers: compose, identify, paper, references and stencil to files, and (copy)
// the same in Swedish.
std::vector<int> series_keys(bool by_hand, bool copy) {
    std::vector<int> keys;
    keys.push_back(by_hand ? 'v' : 'a');
    add_name(keys, "ID 1");
    if (by_hand) keys.insert(keys.end(), {kEnter, 'x', kF10});  // instructions, mark a block, F10
    keys.push_back('t');
    add_name(keys, "P.TXT");
    keys.push_back('k');
    add_name(keys, "R.REF");
    keys.insert(keys.end(), {'k', 't'});
    add_name(keys, "S.TXT");
    keys.push_back(copy ? 'k' : 'e');
    if (copy) {
        keys.insert(keys.end(), {kEnter, 't'});  // the Swedish bank's load report, the paper
        add_name(keys, "PS.TXT");
        keys.push_back('k');
        add_name(keys, "RS.REF");
        keys.insert(keys.end(), {'k', 't'});
        add_name(keys, "SS.TXT");
    }
    return keys;
}

// Reads the file back as an exam reference file (not official); the reader's result.
int read_back(const char* name) {
    std::vector<int> keys;
    add_name(keys, name);
    keys.insert(keys.end(), {'e', kEnter});
    fuzz_queue_keys(keys);
    return read_reference_file();
}

void check_set_in_bank() {
    if (exam_set.count < 0 || exam_set.count > kMaxStatements) __builtin_trap();
    for (int e = 0; e < exam_set.count; ++e)
        if (exam_set.entries[e] < 0 || exam_set.entries[e] >= statement_count) __builtin_trap();
}

// A bank whose records stand in strictly ascending reference order (group, number, then the
// stem, at most one claim without letter, the lettered claims), with a title that the bank line
// of a reference file holds whole: a saved set that has each stem before its claims must read
// back exactly (a claim without letter is told from its stem by coming second).
bool well_formed_bank() {
    size_t title = std::strlen(bank_title);
    if (title == 0 || std::strlen("T1.TXT ") + title > static_cast<size_t>(kReferenceLineMax)) return false;
    auto key = [](const Statement& s) {
        int rank = s.kind == '%' ? 0 : s.letter < 'A' ? 1 : s.letter;
        return (groups[s.group_slot].number * 1000 + s.number) * 256 + rank;
    };
    for (int i = 1; i < statement_count; ++i)
        if (key(statements[i - 1]) >= key(statements[i])) return false;
    return statement_count > 0;
}

// Removes every file but the banks from the data directory, which is also the current one.
void remove_documents() {
    DIR* d = opendir(".");
    if (!d) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != ".." && name != "T1.TXT" && name != "T1S.TXT") names.push_back(name);
    }
    closedir(d);
    for (const std::string& name : names) unlink(name.c_str());
}

void reset_program_state() {
    program.module = 0;
    program.language = program.print_language = 0;
    program.exam_mode = 0;
    official_exam = 0;
    skip_reference_save = 0;
    exam_identification[0] = 0;
    wrap_width = kScreenWrapWidth;
    long_lines_lost = 0;
    seed_random(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The documents go to the current directory, during an input the data directory (which is
    // also the program's); between inputs the fuzzer's own, whose relative paths it uses.
    static int fuzzer_dir = [] {
        int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || chdir(fuzz_data_dir().c_str()) != 0) __builtin_trap();
        record_search_locations();
        // No spooler: the printer, should a key ever choose it, cannot be opened.
        set_print_command_for_test("/nonexistent/lp");
        return fd;
    }();
    if (chdir(fuzz_data_dir().c_str()) != 0) __builtin_trap();
    size_t bank_size = 0;
    while (bank_size < size && data[bank_size] != 0x1A) ++bank_size;
    std::vector<int> keys(data + (bank_size < size ? bank_size + 1 : size), data + size);
    uint8_t mode = size > 0 ? data[0] : 0;
    bool by_hand = mode & 1, copy = mode & 2;

    std::string bank = fuzz_sealed(data, bank_size);
    fuzz_write_data_file("T1.TXT", bank);
    if (copy) fuzz_write_data_file("T1S.TXT", bank);
    fuzz_reset_console();
    remove_documents();
    reset_program_state();
    fuzz_set_fallback_keys({kEsc, kEnter, '>', kUp}, kKeyBudget);
    try {
        // A refused bank ends the program after its report (program.fatal_end).
        if (load_bank(0, 0) != 0 && statement_count > 0 && !program.fatal_end) {
            program.exam_mode = 1;
            fuzz_queue_keys(keys);
            run_practice(DrawnExam);
            check_set_in_bank();

            program.exam_mode = 0;
            fuzz_queue_keys(keys);
            run_practice(EveryStatement);
            check_set_in_bank();

            fuzz_queue_keys(series_keys(by_hand, copy));
            run_exam_series(0);
            check_set_in_bank();
            std::vector<int16_t> saved(exam_set.entries, exam_set.entries + exam_set.count);
            // An empty set's file has no bank line (there is no module run to name), so it cannot
            // be read back; any other set of a well-formed bank must come back as it was.
            bool exact = !saved.empty() && well_formed_bank() && access("R.REF", F_OK) == 0;

            int r = read_back("R.REF");
            check_set_in_bank();
            if (exact && (r != 0 || std::vector<int16_t>(exam_set.entries, exam_set.entries + exam_set.count) != saved))
                __builtin_trap();
            for (const char* document : {"P.TXT", "S.TXT", "RS.REF", "PS.TXT"}) {
                if (access(document, F_OK) != 0) continue;
                if (read_back(document) == 0) check_set_in_bank();
                // A file naming the other module or language switches the program; back to T1.
                if (program.module != 0 || program.language != 0) break;
            }
        }
    } catch (const FuzzExit&) {
        // A fatal end of the program (a broken invariant): it would stop here.
    }
    close_data_file();
    statement_count = 0;
    release_bank();
    remove_documents();
    reset_program_state();
    if (fchdir(fuzzer_dir) != 0) __builtin_trap();
    return 0;
}
