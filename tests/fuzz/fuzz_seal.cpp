// Fuzz target of ratko-seal's byte code: the input as a UTF-8 source converted to CP437, sealed and
// checked, and as a file whose official state is asked. A sealed conversion must pass the check.

#include <cstddef>
#include <cstdint>
#include <string>

#include "official_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes input(data, data + size), content, sealed;
    std::string problem;
    official_problem(input);
    if (!convert_from_utf8(input, content, problem)) return 0;
    if (!seal_content(content, sealed, problem)) return 0;
    if (official_problem(sealed) != nullptr) __builtin_trap();
    return 0;
}
