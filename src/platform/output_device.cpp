// Output destinations on POSIX: files, `lp`, device nodes and the console model.

#include "platform/output_device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/files.h"
#include "text/cp437.h"

// Gives files, printers, ports and the console one interface of opening, writing and closing.
// output_open returns a device that the caller owns until output_close frees it. Writes report
// nothing themselves: the first failure marks the device, later writes to it are dropped, and
// output_close returns the verdict on the whole document. A caller must therefore check the close
// before it takes the output as delivered.
extern char** environ;

// fd stays -1 for the console, and spooler is a process id only for a printer; output_close uses
// these to decide what there is to close and to wait for.
struct OutputDevice {
    int kind = kDeviceFile;
    int fd = -1;
    pid_t spooler = -1;
    bool failed = false;
};

namespace {

std::string print_command = "lp";

// write may take only part of the bytes, so the loop goes on from where it stopped. An interrupted
// call is repeated, and a result of 0 counts as failure so that the loop cannot spin.
bool write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Starts the spooler without a shell; its standard input is the returned pipe end.
OutputDevice* open_spooler() {
    // A spooler that ends early must give a failed write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    // The child must not keep the writing end, or the spooler would hold its own input open and
    // wait for an end that never comes.
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    // The spooler's messages are discarded, as they would otherwise land in the middle of the
    // screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string command = print_command;
    char* argv[] = {command.data(), nullptr};
    pid_t pid;
    // The command is looked up along PATH as a single program name, so a string with options in it
    // would not be split into arguments.
    int rc = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the program held a reading end itself, writing to a spooler that had ended would not
    // fail.
    close(pipe_fds[0]);
    if (rc != 0) {
        close(pipe_fds[1]);
        return nullptr;
    }
    // Keeps a process started later from inheriting this end, which would delay the spooler's end
    // of input.
    fcntl(pipe_fds[1], F_SETFD, FD_CLOEXEC);
    auto* device = new OutputDevice;
    device->kind = kDevicePrinter;
    device->fd = pipe_fds[1];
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

// Changes ASCII letters only, which is enough for the port names compared in port_device.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

OutputDevice* output_open(const std::string& path, int kind) {
    if (kind == kDevicePrinter) return open_spooler();
    if (kind == kDeviceConsole) {
        auto* device = new OutputDevice;
        device->kind = kDeviceConsole;
        return device;
    }
    int fd;
    if (kind == kDevicePort) {
        const char* node = port_device(upper(path));
        if (!node) return nullptr;
        // Without O_CREAT a missing device node is an error and no plain file is made in its
        // place. O_NOCTTY stops a serial line from becoming the controlling terminal.
        fd = open(node, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        // A serial line would turn each LF into CR LF: the document must arrive byte for byte.
        termios tio;
        if (fd >= 0 && isatty(fd) && tcgetattr(fd, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(fd, TCSANOW, &tio);
        }
    } else {
        // An existing file is matched ignoring case; a new one gets the name as typed.
        std::string real = resolve_path(path);
        // O_TRUNC empties an existing file at opening, so its old content is gone even if the
        // first write fails.
        fd = open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0) return nullptr;
    auto* device = new OutputDevice;
    device->kind = kind;
    device->fd = fd;
    return device;
}

void output_write(OutputDevice* device, const void* bytes, size_t count) {
    if (!device || device->failed) return;
    const char* p = static_cast<const char*>(bytes);
    if (device->kind == kDeviceConsole) {
        for (size_t i = 0; i < count; ++i)
            if (p[i] != '\f') con_putc(static_cast<uint8_t>(p[i]));
        return;
    }
    if (device->kind == kDevicePrinter) {
        // The spooler's text filter reads UTF-8 and takes the form feed as a page break.
        std::string utf8;
        for (size_t i = 0; i < count; ++i) {
            auto c = static_cast<unsigned char>(p[i]);
            char buf[4];
            // Control codes bypass the glyph table so that CR, LF and form feed keep their effect.
            // Each byte is converted by itself, so a document may be split between calls at any
            // point.
            char32_t cp = c < 0x20 || c == 0x7F ? c : cp437::kToUnicode[c];
            utf8.append(buf, static_cast<size_t>(cp437::encode_utf8(cp, buf)));
        }
        if (!write_all(device->fd, utf8.data(), utf8.size())) device->failed = true;
        return;
    }
    if (!write_all(device->fd, p, count)) device->failed = true;
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    bool ok = !device->failed;
    if (device->fd >= 0) {
        // fsync brings out errors that write did not report, such as a disk that fills up late.
        // EINVAL only means that the target, a FIFO for instance, cannot be synchronised.
        if (device->kind == kDeviceFile && fsync(device->fd) != 0 && errno != EINVAL) ok = false;
        // The pipe must be closed before the wait below: the spooler reads until the end of its
        // input, and in the other order both sides would wait for each other.
        if (close(device->fd) != 0) ok = false;
    }
    if (device->spooler > 0) {
        int status = 0;
        while (waitpid(device->spooler, &status, 0) < 0 && errno == EINTR) {
        }
        // A spooler ended by a signal or with a code other than 0 makes the document fail, even if
        // every byte was written.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    delete device;
    return ok;
}

void set_print_command_for_test(const std::string& command) { print_command = command; }

// Starts from the process id, so that programs running side by side tend to try different names:
// process 123456 begins with TMP23456.$$$. After 99999 the number goes on from 0. The name is only
// looked up, not reserved; the file comes into being when the caller opens it.
std::string unique_temporary_name() {
    unsigned n = static_cast<unsigned>(getpid()) % 100000;
    char name[16];
    for (int tries = 0; tries < 100000; ++tries, n = (n + 1) % 100000) {
        std::snprintf(name, sizeof name, "TMP%05u.$$$", n);
        if (!file_exists(name)) break;
    }
    return name;
}
