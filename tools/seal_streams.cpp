// ratko-seal's standard streams through process_write_text.

#include "seal_streams.h"

#include <cerrno>

#include "platform/process.h"

namespace {

int output_error = 0;

}  // namespace

void seal_print(const std::string& utf8) {
    if (!process_write_text(kStandardOutput, utf8) && output_error == 0) output_error = errno ? errno : EIO;
}

// Standard error has nobody else to tell when it takes nothing.
void seal_print_error(const std::string& utf8) { (void)process_write_text(kStandardError, utf8); }

void seal_complain(const std::string& problem) { seal_print_error("ratko-seal: " + problem + "\n"); }

int seal_output_error() { return output_error; }
