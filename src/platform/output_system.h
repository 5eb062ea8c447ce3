// The system calls under the output destinations. Each face (posix/, windows/, web/) fills one
// OutputSystem with its own calls; the one policy above them (output_policy.cpp) does the rest:
// the block buffer, files complete or nothing under a temporary name, the answers file's first
// free name, the printer's text, giving up with Esc, the reasons shown and the temporaries left
// by programs that ended. A face adds no policy of its own, as in SQLite's VFS.
//
// Rules for every call: a call that fails returns false (or kNoHandle) with errno set to the
// POSIX code of what went wrong (a face of another system translates its own codes, so that one
// table of reasons serves every face). Paths are the system's own: what `look` gives as the
// target, and names built from it by the policy; `claim` and `stands` take the program's names
// (CP437). A system without such a thing leaves sync_directory, completed, or any member of
// TemporaryCalls or EndCalls null; the policy then does without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/output_device.h"

// A face's own handle of an open destination (a descriptor, a HANDLE, a pointer).
using SystemHandle = intptr_t;
inline constexpr SystemHandle kNoHandle = -1;

// Asked by a face while a destination keeps it waiting (a full pipe, a port, the spooler): true
// once the user has given the destination up; the face then stops waiting and fails the call.
using GiveUp = std::function<bool()>;

// What stands at a name, as `look` finds it.
enum Standing {
    kStandsNothing,     // a new file is created
    kStandsFile,        // a file this user may write: replaced whole at the close
    kStandsLockedFile,  // a file this user may not write (read-only, or the system refuses it)
    kStandsDirectory,
    kStandsDevice,      // a device, FIFO or pipe: takes the bytes in place
    kStandsDeviceName,  // a name the system keeps for a device: no file can be written under it
};

// Written files: the calls of complete-or-nothing files and of the first free name.
struct FileCalls {
    // The separators of a path (the temporary file is made in the target's directory).
    const char* separators;
    // What stands at the program's name; target receives the system path to write: an existing
    // name in the case it has on disk, the file a link leads to, the device to open in place.
    Standing (*look)(const std::string& name, std::string& target);
    // Whether anything at all stands at the program's name, matched ignoring case (a dangling
    // link, a device name too): the first free name never tries it.
    bool (*stands)(const std::string& name);
    // Creates a new, empty, hidden file, never following a link and never opening one that
    // exists (errno EEXIST then); it takes the permissions of the file `like` ("" none).
    SystemHandle (*create)(const std::string& path, const std::string& like);
    // Opens the device or FIFO at path for writing in place.
    SystemHandle (*open_in_place)(const std::string& path);
    // Makes the written bytes of a created file last.
    bool (*sync)(SystemHandle file);
    // Gives the created file `from` the name `to`, replacing what stands there; the file is then
    // an ordinary one (no longer hidden).
    bool (*replace)(const std::string& from, const std::string& to);
    // Gives the created file `from` the program's name `to` without ever replacing anything:
    // false with errno EEXIST when something stands there. `from` may remain as a second name.
    bool (*claim)(const std::string& from, const std::string& to);
    bool (*remove)(const std::string& path);
    // Makes a new name in the directory ("" the current one) last as long as the file's data.
    void (*sync_directory)(const std::string& directory);
    // A file is complete under its name (the web page offers it as a download).
    void (*completed)(const std::string& path);
};

// The temporary files of programs that ended, removed when a file is next saved beside them.
struct TemporaryCalls {
    // The names in the directory ("" the current one); false when it cannot be read.
    bool (*list)(const std::string& directory, std::vector<std::string>& names);
    long (*process_id)();
    // Whether a process of that id runs on this machine (any process: ids are reused).
    bool (*process_running)(long pid);
    // Whether no running program still writes the temporary file at path (on a shared disk the
    // writer may run on another machine).
    bool (*abandoned)(const std::string& path);
};

// The ends that the system can deliver to the program (signals, the console's close).
struct EndCalls {
    // Holds them back (true) or lets them through (false), so that a save in progress completes.
    void (*hold)(bool held);
    // Whether one came while held: it ends the program when let through.
    bool (*pending)();
};

// The printer, the ports, and what every destination but the console does.
struct DeviceCalls {
    // Opens the printer; looked_for receives the printer's name when the user chose one (errno
    // ENOENT: no print program; ENODEV: no such printer).
    SystemHandle (*open_printer)(std::string& looked_for);
    // Whether the printer reads UTF-8 (the policy converts the document's CP437 bytes).
    bool printer_reads_utf8;
    // Opens the port LPT1, LPT2, COM1 or COM2 (always one of these).
    SystemHandle (*open_port)(const std::string& name);
    // Writes all the bytes, waiting while the destination does not take them.
    bool (*write)(OutputKind kind, SystemHandle handle, const char* bytes, size_t count, const GiveUp& give_up);
    // Closes; a printer prints (or waits for its spooler), and drops the job when `stop` (a
    // write failed or was given up). False when the close or the printing failed.
    bool (*close)(OutputKind kind, SystemHandle handle, bool stop, const GiveUp& give_up);
};

struct OutputSystem {
    FileCalls files;
    TemporaryCalls temporaries;
    EndCalls ends;
    DeviceCalls devices;
};

// The system layer of this build (each face defines it).
const OutputSystem& output_system();
// For tests: the policy runs on another system layer (a fake that fails on purpose); null gives
// the build's own back.
void use_output_system_for_test(const OutputSystem* system);
