// Fuzz target of the statement-file reader: the input becomes T1.TXT and the bank loader reads
// it with its whole load report. The first byte chooses the variant and stays the first byte of
// the file: low three bits 7 feed the bytes as they are (the trailer check gets them), anything
// else seals them first so that the body is parsed; bit 3 wraps for paper (62 columns), bit 4
// reports NUL bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "fuzz_backend.h"
#include "state/program_state.h"

namespace {

constexpr int kPaperWrapWidth = 62;

// What the rest of the program relies on after a load: every stored text ends inside the
// store. strlen walks each one, so an unterminated text shows up as an overrun.
void touch_loaded_texts() {
    size_t total = 0;
    for (int i = 0; i < statement_count; ++i) {
        if (statements[i].text) total += std::strlen(statements[i].text);
        if (statements[i].explanation) total += std::strlen(statements[i].explanation);
    }
    for (int g = 0; g < group_count && g < kMaxGroups; ++g)
        if (groups[g].title) total += std::strlen(groups[g].title);
    total += std::strlen(bank_title) + std::strlen(bank_subtitle);
    // Keeps the walks from being optimised away.
    if (total == static_cast<size_t>(-1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t mode = fuzz_begin_input("T1.TXT", data, size);
    program.language = program.print_language = 0;
    program.report_nul_bytes = (mode & 16) ? 1 : 0;
    wrap_width = (mode & 8) ? kPaperWrapWidth : kScreenWrapWidth;
    long_lines_lost = 0;
    // A fatal end (a refused file, numbering errors) leaves the bank as far as it was read.
    load_bank(0, 0);
    touch_loaded_texts();
    statement_count = 0;
    release_bank();
    wrap_width = kScreenWrapWidth;
    return 0;
}
