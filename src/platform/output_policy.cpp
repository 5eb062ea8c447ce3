// The output destinations, the same on every system: the device record and its block buffer,
// files written complete or not at all under a hidden temporary name, the answers file's first
// free name, the printer's text, giving up a destination that keeps the program waiting, one
// table of reasons for a failed open, the temporaries that ended programs left, and saves that
// complete before the program ends. The system calls come from output_system().

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "codec/cp437.h"
#include "platform/console.h"
#include "platform/output_device.h"
#include "platform/output_system.h"
#include "platform/pc_keys.h"

struct OutputDevice {
    OutputKind kind = kOutputFile;
    SystemHandle handle = kNoHandle;
    bool failed = false;
    // A file is written as `temporary`, which becomes `final`, or the first free of `names`.
    std::string temporary, final;
    std::function<std::string(int)> names;
    std::string* taken = nullptr;
    size_t held = 0;
    char block[kOutputBlockSize];
};

namespace {

const OutputSystem* test_system = nullptr;
int last_failure = kOpenFailedOther;
std::string printer_looked_for;
unsigned temporary_serial = 0;
int saves_in_progress = 0;

// A destination that keeps the program waiting longer than this can be given up with Esc.
constexpr auto kPatience = std::chrono::milliseconds(500);

const OutputSystem& sys() { return test_system ? *test_system : output_system(); }

// The OpenFailure for the errno of a failed call; `device` when a port or device was opened.
int failure_for(int error, bool device) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return device ? kOpenNoDevice : kOpenNoDirectory;
        case ENXIO:
        case ENODEV:
        case EIO:
            return kOpenNoDevice;
        case EISDIR:
            return kOpenIsDirectory;
        case EROFS:
            return kOpenReadOnlyDisk;
        case EACCES:
        case EPERM:
            return kOpenNoPermission;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return kOpenDiskFull;
        default:
            return kOpenFailedOther;
    }
}

OutputDevice* failed_open(int failure) {
    last_failure = failure;
    return nullptr;
}

OutputDevice* new_device(OutputKind kind, SystemHandle handle) {
    auto* device = new OutputDevice;
    device->kind = kind;
    device->handle = handle;
    return device;
}

// Reads the keys typed while a destination keeps the program waiting: true at Esc (give up),
// other keys beep.
bool escape_typed() {
    while (con_key_waiting()) {
        int key = con_read_key();
        if (key == kKeyEsc) return true;
        if (key == kKeyExtended) con_read_key();  // the scan code of an extended key
        con_tone();
    }
    return false;
}

// Gives up a destination that has kept the program waiting since now: once the wait is longer
// than kPatience the keys typed are read; Esc gives up, other keys beep.
GiveUp patience_from_now() {
    auto since = std::chrono::steady_clock::now();
    return [since] { return std::chrono::steady_clock::now() - since >= kPatience && escape_typed(); };
}

// A save holds back the ends of the program from its open to its close, so that an end that
// comes meanwhile finds the file complete under its name (or, failed, removed).
void begin_save() {
    if (saves_in_progress++ == 0 && sys().ends.hold) sys().ends.hold(true);
}

// Lets the ends through again; one that came during the save ends the program now, after the
// examiner has been told on standard error what became of the file.
void end_save(const std::string& name, bool saved) {
    if (--saves_in_progress > 0) return;
    const EndCalls& ends = sys().ends;
    if (ends.pending && ends.pending()) {
        if (saved)
            std::fprintf(stderr, "ratko: ended while saving; the file %s is complete\n", name.c_str());
        else
            std::fprintf(stderr, "ratko: ended while saving; the file %s could not be saved\n", name.c_str());
        std::fflush(stderr);
    }
    if (ends.hold) ends.hold(false);
}

// The directory part of a path with its trailing separator; "" for a name in the current directory.
std::string directory_part(const std::string& path) {
    size_t at = path.find_last_of(sys().files.separators);
    return at == std::string::npos ? "" : path.substr(0, at + 1);
}

constexpr char kTemporaryPrefix[] = ".ratko-";
constexpr char kTemporarySuffix[] = ".tmp";

// The process id in a temporary file's name (.ratko-<pid>-<n>.tmp), or -1 for any other name.
long temporary_owner(const std::string& name) {
    const size_t prefix = sizeof kTemporaryPrefix - 1, suffix = sizeof kTemporarySuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kTemporaryPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kTemporarySuffix) != 0)
        return -1;
    std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 18) return -1;
    if (middle.find_first_not_of("0123456789-") != std::string::npos || middle.find('-', dash + 1) != std::string::npos)
        return -1;
    return std::stol(middle.substr(0, dash));
}

// Removes the temporaries that ended programs left in the directory: names of ours whose
// process no longer runs on this machine and that no one still writes.
void remove_abandoned_temporaries(const std::string& directory) {
    const TemporaryCalls& s = sys().temporaries;
    if (!s.list || !s.process_id || !s.process_running || !s.abandoned) return;
    std::vector<std::string> names;
    if (!s.list(directory, names)) return;
    long own = s.process_id();
    for (const std::string& name : names) {
        long owner = temporary_owner(name);
        if (owner < 0 || owner == own || s.process_running(owner)) continue;
        std::string path = directory + name;
        if (s.abandoned(path)) sys().files.remove(path);
    }
}

// Creates a new, empty, hidden file of a name no one uses in the directory (a prefix ending in a
// separator, or ""), with the permissions of `like`.
SystemHandle create_temporary(const std::string& directory, const std::string& like, std::string& name) {
    remove_abandoned_temporaries(directory);
    long pid = sys().temporaries.process_id ? sys().temporaries.process_id() : 0;
    for (int tries = 0; tries < 1000; ++tries) {
        name = directory + kTemporaryPrefix + std::to_string(pid) + "-" + std::to_string(temporary_serial++) +
               kTemporarySuffix;
        SystemHandle handle = sys().files.create(name, like);
        if (handle != kNoHandle || errno != EEXIST) return handle;
    }
    errno = EEXIST;
    return kNoHandle;
}

// A new file to be named at the close; a failed open is told with its reason.
OutputDevice* open_new_file(const std::string& directory, const std::string& like, const std::string& shown) {
    begin_save();
    std::string temporary;
    SystemHandle handle = create_temporary(directory, like, temporary);
    if (handle == kNoHandle) {
        int error = errno;
        end_save(shown, false);
        return failed_open(failure_for(error, false));
    }
    OutputDevice* device = new_device(kOutputFile, handle);
    device->temporary = temporary;
    return device;
}

OutputDevice* open_file(const std::string& typed) {
    std::string target;
    switch (sys().files.look(typed, target)) {
        case kStandsDirectory:
            return failed_open(kOpenIsDirectory);
        case kStandsDeviceName:
            return failed_open(kOpenFailedOther);
        case kStandsLockedFile:
            return failed_open(kOpenNoPermission);
        case kStandsDevice: {
            // A device or a FIFO given as the name takes the bytes in place.
            SystemHandle handle = sys().files.open_in_place(target);
            return handle == kNoHandle ? failed_open(failure_for(errno, true)) : new_device(kOutputFile, handle);
        }
        case kStandsFile: {
            OutputDevice* device = open_new_file(directory_part(target), target, target);
            if (device) device->final = target;
            return device;
        }
        case kStandsNothing:
            break;
    }
    OutputDevice* device = open_new_file(directory_part(target), "", target);
    if (device) device->final = target;
    return device;
}

OutputDevice* open_printer() {
    printer_looked_for.clear();
    SystemHandle handle = sys().devices.open_printer(printer_looked_for);
    if (handle != kNoHandle) return new_device(kOutputPrinter, handle);
    return failed_open(errno == ENODEV ? kOpenNoPrinter : errno == ENOENT ? kOpenNoSpooler : failure_for(errno, true));
}

OutputDevice* open_port(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(cp437::ascii_upper(static_cast<unsigned char>(c)));
    if (upper != "LPT1" && upper != "LPT2" && upper != "COM1" && upper != "COM2") return failed_open(kOpenNoDevice);
    SystemHandle handle = sys().devices.open_port(upper);
    return handle == kNoHandle ? failed_open(failure_for(errno, true)) : new_device(kOutputPort, handle);
}

// The only place where document bytes go to the system.
void flush(OutputDevice* device) {
    if (device->held > 0 && !device->failed &&
        !sys().devices.write(device->kind, device->handle, device->block, device->held, patience_from_now()))
        device->failed = true;
    device->held = 0;
}

void hold(OutputDevice* device, const char* p, size_t n) {
    while (n > 0 && !device->failed) {
        size_t part = std::min(n, kOutputBlockSize - device->held);
        std::memcpy(device->block + device->held, p, part);
        device->held += part;
        p += part;
        n -= part;
        if (device->held == kOutputBlockSize) flush(device);
    }
}

// Gives the complete file the first of its names at which nothing stands; false when none is
// free or the naming failed. The claim never replaces what another program named meanwhile.
bool take_first_free_name(OutputDevice* device) {
    for (int n = 0;; ++n) {
        std::string name = device->names(n);
        if (name.empty()) return false;
        if (sys().files.stands(name)) continue;
        if (sys().files.claim(device->temporary, name)) {
            *device->taken = name;
            device->final = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
}

// Names the complete temporary file, or removes it; true when the file stands under its name.
bool name_file(OutputDevice* device, bool ok) {
    const FileCalls& s = sys().files;
    if (ok) ok = device->names ? take_first_free_name(device) : s.replace(device->temporary, device->final);
    // Gone already after a replace; the second name of the file after a claim; a failed file.
    s.remove(device->temporary);
    if (ok && s.sync_directory) s.sync_directory(directory_part(device->final));
    if (ok && s.completed) s.completed(device->final);
    return ok;
}

}  // namespace

OutputDevice* output_open(const std::string& path, OutputKind kind) {
    switch (kind) {
        case kOutputPrinter:
            return open_printer();
        case kOutputConsole:
            return new_device(kOutputConsole, kNoHandle);
        case kOutputPort:
            return open_port(path);
        case kOutputFile:
            break;
    }
    return open_file(path);
}

OutputDevice* output_open_first_free(std::function<std::string(int)> name, std::string* taken) {
    OutputDevice* device = open_new_file("", "", name(0));
    if (!device) return nullptr;
    device->names = std::move(name);
    device->taken = taken;
    return device;
}

int output_open_failure() { return last_failure; }

std::string output_printer_looked_for() { return printer_looked_for; }

void output_write(OutputDevice* device, const void* bytes, size_t count) {
    if (!device || device->failed) return;
    const char* p = static_cast<const char*>(bytes);
    if (device->kind == kOutputConsole) {
        // The document on the screen; form feeds are left out.
        for (size_t i = 0; i < count; ++i)
            if (p[i] != '\f') con_putc(static_cast<unsigned char>(p[i]));
        return;
    }
    if (device->kind == kOutputPrinter && sys().devices.printer_reads_utf8) {
        // A spooler's text filter reads UTF-8 and takes the form feed as a page break.
        std::string text = cp437::to_utf8(std::string_view(p, count), cp437::Controls::kKept);
        hold(device, text.data(), text.size());
        return;
    }
    hold(device, p, count);
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    if (device->kind == kOutputConsole) {
        delete device;
        return true;
    }
    flush(device);
    bool ok = !device->failed;
    bool file = !device->temporary.empty();
    if (ok && file && !sys().files.sync(device->handle)) ok = false;
    if (!sys().devices.close(device->kind, device->handle, !ok, patience_from_now())) ok = false;
    if (file) {
        ok = name_file(device, ok);
        end_save(device->names && !ok ? device->names(0) : device->final, ok);
    }
    delete device;
    return ok;
}

void use_output_system_for_test(const OutputSystem* system) { test_system = system; }
