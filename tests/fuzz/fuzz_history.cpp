// Fuzz target of the practice history's reader: the input is the history file of the user's data
// folder, read for a small bank and driven through the weak-claims command: its messages, the
// progress page with the forecast, a weak-claims run answered (or random browsing, with no
// history of the bank), the run recorded, and the page left with Esc.
//
// Checked beyond the sanitizers: a text the reader takes is written back in a form it reads as
// the very same history; no dialogue outlives the fallback keys.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "fuzz_backend.h"
#include "history/history_file.h"
#include "history/progress_page.h"
#include "platform/user_data.h"
#include "state/program_state.h"

namespace {

constexpr int kEsc = 27, kEnter = 13;

// One group of four stems with five claims each (A, C, E true), titled "Pankki".
std::string small_bank() {
    std::string text = "Pankki\"1\r\n01000 * R1\r\n";
    char line[32];
    for (int n = 1; n <= 4; ++n) {
        std::snprintf(line, sizeof line, "01%03d %% s%d\r\n", n, n);
        text += line;
        for (char letter = 'A'; letter <= 'E'; ++letter) {
            std::snprintf(line, sizeof line, "01%03d%c%c c%d%c\r\n", n, letter, letter % 2 ? '+' : '-', n, letter);
            text += line;
        }
    }
    return text;
}

// The history file and whatever was set aside beside it, removed, so that each input is read
// alone.
void clear_history_folder(const std::string& path) {
    unlink(path.c_str());
    for (int n = 1; n < 10; ++n) unlink((path + "." + std::to_string(n)).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = history_path();
    if (path.empty()) __builtin_trap();  // fuzz.sh names the data folder
    if (statement_count == 0) {
        std::string bank = small_bank();
        fuzz_begin_input("T1.TXT", reinterpret_cast<const uint8_t*>(bank.data()), bank.size());
        program.module = 0;
        program.language = program.print_language = 0;
        load_bank(0, 0);
        if (statement_count == 0) __builtin_trap();
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    History read;
    if (parse_history(text, &read)) {
        std::string written = format_history(read);
        History again;
        if (!parse_history(written, &again) || format_history(again) != written) __builtin_trap();
    }

    clear_history_folder(path);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fuzz_reset_console();
    // Enter past a message or into the weak claims, three answers, then Esc until the menu.
    fuzz_queue_keys({kEnter, '+', '-', '+', kEsc});
    // Two Esc to one Enter: the page and a run never catch each other's Enter for ever.
    fuzz_set_fallback_keys({kEsc, kEsc, kEnter}, 10000);
    run_weak_claims_command();
    fuzz_reset_console();
    return 0;
}
