// Fuzz target of the guidance reader: the input becomes TOPAS, is read into the page table and
// every page is then drawn by the viewer. The first byte chooses the variant and stays the first
// byte of the file: low three bits 7 feed the bytes as they are (the trailer check gets them),
// anything else seals them first so that the text is read to its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/guidance_viewer.h"
#include "bank/data_file.h"
#include "fuzz_backend.h"
#include "platform/backend.h"
#include "platform/pc_keys.h"
#include "state/program_state.h"

namespace {

constexpr int kPageDown = kExtendedKey + pc_scan::kPgDn;
constexpr int kPageUp = kExtendedKey + pc_scan::kPgUp;
constexpr int kHome = kExtendedKey + pc_scan::kHome;
constexpr int kEsc = 27;

// Down through every page and one past the last, back up once, home, out.
std::vector<int> page_walk() {
    std::vector<int> keys;
    for (int i = 0; i <= kGuidancePageMax; ++i) keys.push_back(kPageDown);
    keys.push_back(kPageUp);
    keys.push_back(kHome);
    keys.push_back(kEsc);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<int> walk = page_walk();
    fuzz_begin_input("TOPAS", data, size);
    program.language = program.print_language = 0;
    guidance_language = -1;
    // A refused file ends the program there (program.fatal_end).
    if (load_guidance() >= 0 && !program.fatal_end) {
        fuzz_queue_keys(walk);
        view_guidance();
    }
    guidance_language = -1;
    return 0;
}
