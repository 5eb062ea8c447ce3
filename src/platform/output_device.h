// Output destinations of the paper documents: files, the system print spooler, the parallel and
// serial ports, and the console. Every write and the close report failure, so that a full disk or
// a failing printer is never taken for success.
#pragma once

#include <cstddef>
#include <string>

struct OutputDevice;

enum DeviceKind { kDeviceFile = 0, kDevicePort = 1, kDevicePrinter = 2, kDeviceConsole = 3 };

// Opens the destination: a file of that name (created in the case typed), the printer (the
// spooler `lp`, which receives the bytes converted from CP437 to UTF-8), a port ("LPT1" /dev/lp0,
// "LPT2" /dev/lp1, "COM1" /dev/ttyS0, "COM2" /dev/ttyS1) or the console. Returns null when it
// cannot be opened.
OutputDevice* output_open(const std::string& path, int kind);
// Writes bytes; a failure is remembered and reported by output_close.
void output_write(OutputDevice* device, const void* bytes, size_t count);
// Closes the destination; false when any write or the close itself failed.
bool output_close(OutputDevice* device);

// The program that prints; `lp` unless a test names another (for example one that fails).
void set_print_command_for_test(const std::string& command);

// A name of the form TMPnnnnn.$$$ that no file in the current directory has.
std::string unique_temporary_name();
