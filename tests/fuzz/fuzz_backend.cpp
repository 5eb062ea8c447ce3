// Fuzz backend: a console without a device for the libFuzzer targets. Nothing is shown and
// nothing is printed; keys come from a small queue, then Enter; the fatal end throws.

#include "fuzz_backend.h"

#include "app/startup.h"
#include "state/program_state.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>

#include "bank/checksum.h"
#include "console/description.h"
#include "platform/backend.h"
#include "platform/console.h"

namespace {

std::deque<int> queued_keys;
std::vector<int> fallback_keys = {13};
size_t next_fallback = 0;
long keys_left = -1;  // no budget
std::vector<std::string> written_files;

void remove_data_dir() {
    const std::string& dir = fuzz_data_dir();
    for (const std::string& name : written_files) unlink((dir + "/" + name).c_str());
    rmdir(dir.c_str());
}

}  // namespace

const std::string& fuzz_data_dir() {
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ratko-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("ratko fuzz: mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    return dir;
}

void fuzz_write_data_file(const char* name, const std::string& bytes) {
    static bool cleanup_registered = false;
    if (!cleanup_registered) {
        cleanup_registered = true;
        std::atexit(remove_data_dir);
    }
    bool known = false;
    for (const std::string& n : written_files) known = known || n == name;
    if (!known) written_files.push_back(name);
    std::string path = fuzz_data_dir() + "/" + name;
    unlink(path.c_str());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "ratko fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string fuzz_sealed(const uint8_t* data, size_t size) {
    size_t content = 0;
    while (content < size && data[content] != kEndOfData) ++content;
    uint16_t sum = checksum_of(data, content);
    std::string bytes(reinterpret_cast<const char*>(data), content);
    bytes += static_cast<char>(kEndOfData);
    bytes += static_cast<char>(sum >> 8);
    bytes += static_cast<char>(sum & 0xFF);
    return bytes;
}

void fuzz_queue_keys(const std::vector<int>& keys) { queued_keys.assign(keys.begin(), keys.end()); }

void fuzz_set_fallback_keys(const std::vector<int>& keys, long key_budget) {
    fallback_keys = keys.empty() ? std::vector<int>{13} : keys;
    next_fallback = 0;
    keys_left = key_budget;
}

uint8_t fuzz_begin_input(const char* name, const uint8_t* data, size_t size) {
    static bool located = [] {
        record_search_locations();
        return true;
    }();
    (void)located;
    uint8_t mode = size > 0 ? data[0] : 0;
    bool raw = (mode & 7) == 7;
    fuzz_write_data_file(name, raw ? std::string(reinterpret_cast<const char*>(data), size) : fuzz_sealed(data, size));
    fuzz_reset_console();
    program.fatal_end = 0;
    return mode;
}

void fuzz_reset_console() {
    // The description of each screen is made as in the program, from what the fuzzed input drew.
    con_set_describer(publish_description);
    queued_keys.clear();
    fuzz_set_fallback_keys({13}, -1);
    // The scan code of an extended key that an earlier input left undelivered.
    while (con_key_waiting()) con_read_key();
    con_window(1, 1, kScreenCols, kScreenRows);
    con_set_attr(0x07);
    con_clear();
}

void backend_open() {}

void backend_describe(const Moment&) {}

void backend_present(const Screen&) {}

int backend_read_key() {
    if (keys_left == 0) __builtin_trap();  // a dialogue that none of the fallback keys ends
    if (keys_left > 0) --keys_left;
    if (queued_keys.empty()) {
        int key = fallback_keys[next_fallback];
        next_fallback = (next_fallback + 1) % fallback_keys.size();
        return key;
    }
    int key = queued_keys.front();
    queued_keys.pop_front();
    return key;
}

bool backend_key_waiting() { return false; }

void backend_pause(int) {}

void backend_beep() {}

unsigned backend_clock_seed() { return 1; }

// A fixed day keeps every run of an input the same.
void backend_today(int& year, int& month, int& day) {
    year = 2026;
    month = 1;
    day = 15;
}

// The fatal end repeats the screen's text rows on standard error after closing; a blank screen
// keeps that from flooding the fuzzer's log with one report per input.
void backend_close() {
    for (auto& row : screen.cells)
        for (Cell& cell : row) cell = {' ', 0x07};
}

[[noreturn]] void backend_exit(int code) { throw FuzzExit{code}; }

std::string backend_program_dir() { return fuzz_data_dir(); }

bool backend_stdout_is_console() { return true; }
