// The fuzz backend: the console without a terminal, for the libFuzzer targets. Key waits are
// answered by the keys a target queued and then by Enter (or the target's fallback keys), so
// every wait ends; pauses return at once, and the program's fatal end throws FuzzExit, which the
// target catches before the next input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Thrown by backend_exit in place of ending the process.
struct FuzzExit {
    int code;
};

// The directory the targets write their data files into; backend_program_dir reports it. Made
// once under $TMPDIR (or /tmp) and removed at the normal end of the fuzzer.
const std::string& fuzz_data_dir();

// Replaces the data file NAME in that directory with the bytes. A complete read leaves the file
// read-only, so the old one is removed first.
void fuzz_write_data_file(const char* name, const std::string& bytes);

// The bytes up to the first Ctrl-Z followed by Ctrl-Z and their correct checksum trailer, so
// that the reader takes them as an official file.
std::string fuzz_sealed(const uint8_t* data, size_t size);

// Keys (as backend_read_key returns them) to answer before Enter takes over.
void fuzz_queue_keys(const std::vector<int>& keys);

// For targets that drive whole runs: once the queue is empty the keys answer in turn, over and
// over, in place of Enter alone; after key_budget keys in one input the target traps, as a
// dialogue that none of them can leave would hang. fuzz_reset_console goes back to Enter.
void fuzz_set_fallback_keys(const std::vector<int>& keys, long key_budget);

// Starts an input: the search locations recorded (once), the bytes written as the data file NAME,
// as they are when the low three bits of the first byte are 7 (so the trailer check gets them) and
// sealed otherwise (so the text is read to its end), the console reset and no fatal end pending
// (a reader's fatal end is program.fatal_end: the program would end there). Returns the first byte,
// which the targets also read as their variant (0 for an empty input).
uint8_t fuzz_begin_input(const char* name, const uint8_t* data, size_t size);

// Starts an input from a known console: whole-screen window cleared in light grey, no queued or
// half-delivered key.
void fuzz_reset_console();
