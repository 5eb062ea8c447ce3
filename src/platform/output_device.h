// Output destinations of the paper documents: files, the system print spooler, the parallel and
// serial ports, and the console. Bytes reach the system in blocks through one buffer per
// destination; every write and the close report failure, so that a full disk or a failing printer
// is never taken for success. A file appears under its name only once it is complete.
// The policy is one (output_policy.cpp); each system supplies its calls (output_system.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct OutputDevice;

// The kinds of destination, as the file-name entry tells them apart and output_open opens them.
enum OutputKind { kOutputFile = 0, kOutputPort = 1, kOutputPrinter = 2, kOutputConsole = 3 };

// Bytes held back before they go to the system: one write per block at most.
inline constexpr size_t kOutputBlockSize = 4096;

// Why the last open failed, for the dialogue that asked for the destination.
enum OpenFailure {
    kOpenFailedOther = 0,
    kOpenNoDevice,       // the port's device is missing or does not answer
    kOpenIsDirectory,    // the name is a directory
    kOpenNoDirectory,    // a directory of the path does not exist
    kOpenReadOnlyDisk,   // the file system is mounted read-only
    kOpenNoPermission,   // the directory, the file or the device may not be written
    kOpenDiskFull,
    kOpenNoSpooler,      // the print program cannot be started
    kOpenNoPrinter,      // the system's spooler has no printer (or not the one named)
    kOpenFailureCount
};

// Opens the destination: a file of that name (created in the case typed), the printer, a port
// ("LPT1", "LPT2", "COM1", "COM2") or the console. A file is written under a temporary name beside
// it and takes its name at output_close; an existing file stays as it was until then. Returns
// null when the destination cannot be opened (output_open_failure says why).
OutputDevice* output_open(const std::string& path, OutputKind kind);
// Opens a new file in the current directory that takes, at output_close, the first of the names
// name(0), name(1), ... at which nothing stands yet ("" ends the names). The name is taken
// atomically: two programs ending at once never share one. The name taken is stored in *taken.
OutputDevice* output_open_first_free(std::function<std::string(int)> name, std::string* taken);
// The OpenFailure of the last open that returned null.
int output_open_failure();
// The printer that the last failed open of the printer looked for by name (a name the user set),
// or "" when it looked for the system's default printer.
std::string output_printer_looked_for();
// Writes bytes; a failure is remembered and reported by output_close. While a printer or a port
// does not take the bytes, Esc typed by the user gives up the document.
void output_write(OutputDevice* device, const void* bytes, size_t count);
// Sends what is held, syncs a file to the disk, gives it its name and closes the destination;
// false when any write, the sync, the naming or the close failed (the name is then untouched and
// the temporary file removed), or when the printer failed or was stopped with Esc.
bool output_close(OutputDevice* device);

// The program that prints (the printer's name on Windows); the system's own unless a test names
// another (for example one that fails).
void set_print_command_for_test(const std::string& command);
