// Fuzz target of the exam reference-file reader: a small bank is loaded once, the input becomes
// the reference file REF, and the reader is answered by keys: the name, then the official
// question (bit 3 of the first byte: yes), then Enter at every further wait. Low three bits 7 of
// the first byte feed the bytes as they are, anything else seals them (an official file).

#include <cstddef>
#include <cstdint>
#include <string>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/data_file.h"
#include "documents/reference_file.h"
#include "exam/exam_set.h"
#include "fuzz_backend.h"
#include "state/program_state.h"

namespace {

// Two groups of two stems with five claims each, titled "Pankki".
std::string small_bank() {
    std::string text = "Pankki\"1\r\n";
    char line[32];
    for (int g = 1; g <= 2; ++g) {
        std::snprintf(line, sizeof line, "%02d000 * R%d\r\n", g, g);
        text += line;
        for (int n = 1; n <= 2; ++n) {
            std::snprintf(line, sizeof line, "%02d%03d %% s\r\n", g, n);
            text += line;
            for (char letter = 'A'; letter <= 'E'; ++letter) {
                std::snprintf(line, sizeof line, "%02d%03d%c%c c\r\n", g, n, letter, letter % 2 ? '+' : '-');
                text += line;
            }
        }
    }
    return text;
}

void load_small_bank() {
    std::string bank = small_bank();
    fuzz_write_data_file("T1.TXT", fuzz_sealed(reinterpret_cast<const uint8_t*>(bank.data()), bank.size()));
    program.module = 0;
    program.language = program.print_language = 0;
    fuzz_reset_console();
    load_bank(0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t mode = fuzz_begin_input("REF", data, size);
    // A file naming another bank switches the program; every input starts from the same bank.
    if (program.module != 0 || program.language != 0 || statement_count == 0) load_small_bank();
    fuzz_queue_keys({'r', 'e', 'f', 13, (mode & 8) ? 'k' : 'e'});
    // A set that was read must name statements of the bank now loaded.
    if (read_reference_file() == 0)
        for (int e = 0; e < exam_set.count; ++e)
            if (exam_set.entries[e] < 0 || exam_set.entries[e] >= statement_count) __builtin_trap();
    if (program.fatal_end) {
        // The program would end here (an official file that is not): the next input starts anew.
        close_data_file();
        program.fatal_end = 0;
        load_small_bank();
    }
    official_exam = 0;
    return 0;
}
