// Output destinations on POSIX: files written under a temporary name and named once complete, the
// spooler `lp` fed through a pipe, device nodes and the console model.

#include "platform/output_device.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/device_text.h"
#include "platform/files.h"

extern char** environ;

struct OutputDevice {
    int kind = kDeviceFile;
    int fd = -1;
    pid_t spooler = -1;
    bool failed = false;
    // A file is written as `temporary`, which becomes `final`, or the first free of `names`.
    std::string temporary, final;
    std::function<std::string(int)> names;
    std::string* taken = nullptr;
    size_t held = 0;
    char block[kOutputBlockSize];
};

namespace {

std::string print_command = "lp";
int last_failure = kOpenFailedOther;
unsigned temporary_serial = 0;

constexpr int kPatienceMs = 500;    // a destination that keeps the program waiting longer can be given up
constexpr int kPollMs = 10;
constexpr int kStopGraceMs = 1000;  // how long a stopped spooler may take to end before it is killed

long now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

// The OpenFailure for the errno of a failed open; `device` when a device node was opened.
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
        case EDQUOT:
            return kOpenDiskFull;
        default:
            return kOpenFailedOther;
    }
}

OutputDevice* failed_open(int failure) {
    last_failure = failure;
    return nullptr;
}

OutputDevice* new_device(int kind, int fd) {
    auto* device = new OutputDevice;
    device->kind = kind;
    device->fd = fd;
    return device;
}

// Whether the user gives up a destination that has kept the program waiting since `since`: once
// the wait is longer than kPatienceMs the keys typed are read; Esc gives up, other keys beep.
bool given_up(long since) {
    if (now_ms() - since < kPatienceMs) return false;
    return device_escape_typed();
}

// Asks the spooler to stop, and kills it when it does not.
void stop_spooler(OutputDevice* device) {
    kill(device->spooler, SIGTERM);
    long since = now_ms();
    int status;
    while (waitpid(device->spooler, &status, WNOHANG) == 0) {
        if (now_ms() - since > kStopGraceMs) {
            kill(device->spooler, SIGKILL);
            while (waitpid(device->spooler, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        poll(nullptr, 0, kPollMs);
    }
    device->spooler = -1;
}

// The only place where document bytes reach the system. Waits while a pipe or a device does not
// take them; false when the write failed or the user gave the destination up.
bool send(OutputDevice* device, const char* p, size_t n) {
    long since = now_ms();
    while (n > 0) {
        ssize_t w = write(device->fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready = {device->fd, POLLOUT, 0};
            poll(&ready, 1, kPollMs);
            if (!given_up(since)) continue;
            if (device->spooler > 0) stop_spooler(device);
        }
        return false;
    }
    return true;
}

void flush(OutputDevice* device) {
    if (device->held > 0 && !device->failed && !send(device, device->block, device->held)) device->failed = true;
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

// Waits for the spooler to end; false when it failed or the user gave it up with Esc.
bool wait_for_spooler(OutputDevice* device) {
    long since = now_ms();
    int status = 0;
    for (;;) {
        pid_t r = waitpid(device->spooler, &status, WNOHANG);
        if (r == device->spooler) break;
        if (r < 0 && errno != EINTR) return false;
        if (given_up(since)) {
            stop_spooler(device);
            return false;
        }
        poll(nullptr, 0, kPollMs);
    }
    device->spooler = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the spooler without a shell; its standard input is the device's pipe. The spooler gets
// no other descriptor of this program: every one is opened close-on-exec.
OutputDevice* open_spooler() {
    // A spooler that ends early must give a failed write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return failed_open(kOpenFailedOther);
    for (int fd : pipe_fds) fcntl(fd, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string command = print_command;
    char* argv[] = {command.data(), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[0]);
    if (rc != 0) {
        close(pipe_fds[1]);
        return failed_open(kOpenNoSpooler);
    }
    // Writes that the spooler does not take wait in send(), where Esc can end them.
    fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
    OutputDevice* device = new_device(kDevicePrinter, pipe_fds[1]);
    device->spooler = pid;
    return device;
}

const char* port_device(const std::string& name) {
    if (name == "LPT1") return "/dev/lp0";
    if (name == "LPT2") return "/dev/lp1";
    if (name == "COM1") return "/dev/ttyS0";
    if (name == "COM2") return "/dev/ttyS1";
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

OutputDevice* open_port(const std::string& name) {
    const char* node = port_device(upper(name));
    if (!node) return failed_open(kOpenNoDevice);
    // Without O_NONBLOCK a serial port would wait for its carrier; writes wait in send() instead.
    int fd = open(node, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed_open(failure_for(errno, true));
    // A serial line would turn each LF into CR LF: the document must arrive byte for byte.
    termios tio;
    if (isatty(fd) && tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL;
        tcsetattr(fd, TCSANOW, &tio);
    }
    return new_device(kDevicePort, fd);
}

// The directory part of a path with its trailing '/'; "" for a name in the current directory.
std::string directory_part(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Creates a new, empty file of a name no one uses in the directory (a prefix ending in '/', or "").
int create_temporary(const std::string& directory, std::string& name) {
    for (int tries = 0; tries < 1000; ++tries) {
        char base[48];
        std::snprintf(base, sizeof base, ".ratko-%ld-%u.tmp", static_cast<long>(getpid()), temporary_serial++);
        name = directory + base;
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

OutputDevice* open_file(const std::string& typed) {
    // An existing file is matched ignoring case; a new one gets the name as typed.
    std::string path = resolve_path(typed);
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failed_open(kOpenIsDirectory);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device node or a FIFO given as the name takes the bytes in place.
        int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return fd < 0 ? failed_open(failure_for(errno, true)) : new_device(kDeviceFile, fd);
    }
    if (exists) {
        // A link to a file: the file it leads to is the one replaced.
        std::string real = real_path(path);
        if (!real.empty()) path = real;
    }
    std::string temporary;
    int fd = create_temporary(directory_part(path), temporary);
    if (fd < 0) return failed_open(failure_for(errno, false));
    if (exists) fchmod(fd, st.st_mode & 07777);  // the new file keeps the permissions of the old
    OutputDevice* device = new_device(kDeviceFile, fd);
    device->temporary = temporary;
    device->final = path;
    return device;
}

// Gives the complete file the first of its names at which nothing stands; false when none is
// free or the naming failed. link() never replaces and never follows what stands at the name.
bool take_first_free_name(OutputDevice* device) {
    for (int n = 0;; ++n) {
        std::string name = device->names(n);
        if (name.empty()) return false;
        if (entry_exists(name)) continue;  // also in another case
        if (link(device->temporary.c_str(), name.c_str()) == 0) {
            *device->taken = name;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
        // A file system without hard links: claim the name with an empty file, then replace it whole.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        close(fd);
        if (rename(device->temporary.c_str(), name.c_str()) != 0) {
            unlink(name.c_str());
            return false;
        }
        *device->taken = name;
        return true;
    }
}

// Makes a new name in the directory last as long as the file's data.
void sync_directory(const std::string& directory) {
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

OutputDevice* output_open(const std::string& path, int kind) {
    if (kind == kDevicePrinter) return open_spooler();
    if (kind == kDeviceConsole) return new_device(kDeviceConsole, -1);
    if (kind == kDevicePort) return open_port(path);
    return open_file(path);
}

OutputDevice* output_open_first_free(std::function<std::string(int)> name, std::string* taken) {
    std::string temporary;
    int fd = create_temporary("", temporary);
    if (fd < 0) return failed_open(failure_for(errno, false));
    OutputDevice* device = new_device(kDeviceFile, fd);
    device->temporary = temporary;
    device->names = std::move(name);
    device->taken = taken;
    return device;
}

int output_open_failure() { return last_failure; }

void output_write(OutputDevice* device, const void* bytes, size_t count) {
    if (!device || device->failed) return;
    const char* p = static_cast<const char*>(bytes);
    if (device->kind == kDeviceConsole) {
        device_write_console(p, count);
        return;
    }
    if (device->kind == kDevicePrinter) {
        // The spooler's text filter reads UTF-8 and takes the form feed as a page break.
        std::string text;
        device_append_utf8(text, p, count);
        hold(device, text.data(), text.size());
        return;
    }
    hold(device, p, count);
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    flush(device);
    bool ok = !device->failed;
    if (device->fd >= 0) {
        if (ok && device->kind == kDeviceFile && fsync(device->fd) != 0 && errno != EINVAL) ok = false;
        if (close(device->fd) != 0) ok = false;
    }
    if (device->spooler > 0 && !wait_for_spooler(device)) ok = false;
    if (!device->temporary.empty()) {
        if (ok) ok = device->names ? take_first_free_name(device) : rename(device->temporary.c_str(), device->final.c_str()) == 0;
        // Gone already after a rename; the second name of the file after a link; a failed file.
        unlink(device->temporary.c_str());
        if (ok) sync_directory(device->names ? "" : directory_part(device->final));
    }
    delete device;
    return ok;
}

void set_print_command_for_test(const std::string& command) { print_command = command; }
