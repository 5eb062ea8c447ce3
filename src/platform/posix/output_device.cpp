// The POSIX system calls of the output destinations: the spooler `lp` fed through a pipe, the
// ports' device nodes, and the files of output_files.cpp.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/output_system.h"
#include "platform/posix/children.h"
#include "platform/posix/output_files.h"

namespace {

std::string print_command = "lp";

constexpr int kPollMs = 10;
constexpr auto kStopGrace = std::chrono::seconds(1);  // how long a stopped spooler may take to end

struct Spooler {
    int fd;  // the spooler's standard input
    pid_t pid;
};

void on_broken_pipe(int) {}

// Starts the spooler; its standard input is the pipe the document is written to. The spooler
// gets no other descriptor of this program: every one is opened close-on-exec.
SystemHandle open_printer(std::string&) {
    // A spooler that ends early must give a failed write, not end the program.
    struct sigaction pipe_action {};
    if (sigaction(SIGPIPE, nullptr, &pipe_action) == 0 && pipe_action.sa_handler == SIG_DFL) {
        pipe_action.sa_handler = on_broken_pipe;
        sigaction(SIGPIPE, &pipe_action, nullptr);
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return kNoHandle;
    for (int fd : pipe_fds) fcntl(fd, F_SETFD, FD_CLOEXEC);
    std::string command = print_command;
    char* argv[] = {command.data(), nullptr};
    pid_t pid = child_start(argv, pipe_fds[0]);
    close(pipe_fds[0]);
    if (pid < 0) {
        close(pipe_fds[1]);
        errno = ENOENT;
        return kNoHandle;
    }
    // Writes that the spooler does not take wait in the write, where Esc can end them.
    fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
    return reinterpret_cast<SystemHandle>(new Spooler{pipe_fds[1], pid});
}

SystemHandle open_port(const std::string& name) {
    const char* node = name == "LPT1"   ? "/dev/lp0"
                       : name == "LPT2" ? "/dev/lp1"
                       : name == "COM1" ? "/dev/ttyS0"
                                        : "/dev/ttyS1";
    // Without O_NONBLOCK a serial port would wait for its carrier; writes wait in the write instead.
    int fd = open(node, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kNoHandle;
    // A serial line would turn each LF into CR LF: the document must arrive byte for byte.
    termios tio;
    if (isatty(fd) && tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL;
        tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

int descriptor(OutputKind kind, SystemHandle handle) {
    return kind == kOutputPrinter ? reinterpret_cast<Spooler*>(handle)->fd : static_cast<int>(handle);
}

bool write_bytes(OutputKind kind, SystemHandle handle, const char* bytes, size_t count, const GiveUp& give_up) {
    return posix_write(descriptor(kind, handle), bytes, count, give_up);
}

// Asks the spooler to stop, and kills it when it does not.
void stop_spooler(pid_t pid) {
    kill(pid, SIGTERM);
    auto since = std::chrono::steady_clock::now();
    int status;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - since > kStopGrace) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        poll(nullptr, 0, kPollMs);
    }
}

// Waits for the spooler to end; false when it failed or the user gave it up.
bool wait_for_spooler(pid_t pid, const GiveUp& give_up) {
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return false;
        if (give_up()) {
            stop_spooler(pid);
            return false;
        }
        poll(nullptr, 0, kPollMs);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool close_destination(OutputKind kind, SystemHandle handle, bool stop, const GiveUp& give_up) {
    if (kind != kOutputPrinter) return close(static_cast<int>(handle)) == 0;
    auto* spooler = reinterpret_cast<Spooler*>(handle);
    bool ok = close(spooler->fd) == 0;
    if (stop)
        stop_spooler(spooler->pid);
    else if (!wait_for_spooler(spooler->pid, give_up))
        ok = false;
    child_ended(spooler->pid);
    delete spooler;
    return ok && !stop;
}

}  // namespace

const OutputSystem& output_system() {
    static const OutputSystem system = {
        posix_file_calls(), posix_temporary_calls(), posix_end_calls(),
        {.open_printer = open_printer, .printer_reads_utf8 = true, .open_port = open_port, .write = write_bytes,
         .close = close_destination}};
    return system;
}

void set_print_command_for_test(const std::string& command) { print_command = command; }
