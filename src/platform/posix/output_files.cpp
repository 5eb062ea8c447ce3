// The POSIX system calls of written files: what stands at a name, hidden temporary files created
// without following links and locked while written, fsync, rename and link, the listing and the
// liveness of their writers, and the signals held back while a file is saved.

#include "platform/posix/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

constexpr int kPollMs = 10;
constexpr int kEnds[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t mask_before_save;

Standing look(const std::string& name, std::string& target) {
    // An existing file is matched ignoring case; a new one gets the name as typed.
    target = resolve_path(name);
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return kStandsNothing;
    if (S_ISDIR(st.st_mode)) return kStandsDirectory;
    if (!S_ISREG(st.st_mode)) return kStandsDevice;
    // A link to a file: the file it leads to is the one replaced.
    std::string real = real_path(target);
    if (!real.empty()) target = real;
    return file_read_only_state(target) == kReadOnly ? kStandsLockedFile : kStandsFile;
}

SystemHandle create(const std::string& path, const std::string& like) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return kNoHandle;
    // The new file keeps the permissions of the one it replaces.
    struct stat st;
    if (!like.empty() && stat(like.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    // The lock tells a program that looks for abandoned temporaries that this one is written.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    fcntl(fd, F_SETLK, &lock);
    return fd;
}

SystemHandle open_in_place(const std::string& path) {
    // Without O_NONBLOCK a FIFO would wait for a reader and a serial line for its carrier.
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    return fd < 0 ? kNoHandle : fd;
}

bool sync(SystemHandle fd) { return fsync(static_cast<int>(fd)) == 0 || errno == EINVAL; }

bool replace(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

// link() never replaces and never follows what stands at the name.
bool claim(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) return true;
    // A file system without hard links (the web page's answers EMLINK): the name is claimed with
    // an empty file, then replaced whole.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) return false;
    int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    close(fd);
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    int error = errno;
    unlink(to.c_str());
    errno = error;
    return false;
}

bool remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

void sync_directory(const std::string& directory) {
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool list(const std::string& directory, std::vector<std::string>& names) {
    DIR* d = opendir(directory.empty() ? "." : directory.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    return true;
}

long process_id() { return static_cast<long>(getpid()); }

bool process_running(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// A writer holds its temporary locked (create): the lock is free once it has ended, wherever
// it ran.
bool abandoned(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    struct stat st;
    bool free = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
    close(fd);
    return free;
}

sigset_t ends() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEnds) sigaddset(&set, sig);
    return set;
}

void hold_ends(bool held) {
    sigset_t set = ends();
    if (held)
        sigprocmask(SIG_BLOCK, &set, &mask_before_save);
    else
        sigprocmask(SIG_SETMASK, &mask_before_save, nullptr);
}

bool end_pending() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (int sig : kEnds)
        if (sigismember(&pending, sig) == 1 && !sigismember(&mask_before_save, sig)) return true;
    return false;
}

}  // namespace

FileCalls posix_file_calls() {
    return {.separators = "/", .look = look, .stands = entry_exists, .create = create, .open_in_place = open_in_place,
            .sync = sync, .replace = replace, .claim = claim, .remove = remove_file, .sync_directory = sync_directory};
}

TemporaryCalls posix_temporary_calls() {
    return {.list = list, .process_id = process_id, .process_running = process_running, .abandoned = abandoned};
}

EndCalls posix_end_calls() { return {.hold = hold_ends, .pending = end_pending}; }

bool posix_write(int fd, const char* p, size_t n, const GiveUp& give_up) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready = {fd, POLLOUT, 0};
            poll(&ready, 1, kPollMs);
            if (!give_up()) continue;
        }
        return false;
    }
    return true;
}
