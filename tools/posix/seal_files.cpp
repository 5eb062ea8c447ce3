// The system calls of ratko-seal on POSIX.

#include "seal_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads errno, so call it before any other call that may change it.
std::string failure(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool read_regular_file(const std::string& path, Bytes& bytes, std::string& problem) {
    // Non-blocking, so that opening a FIFO returns at once; the type is then read from what
    // was opened, not from the name.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = failure("cannot open", path);
        return false;
    }
    struct stat st;
    // Asks about the open descriptor, so the file checked is the file read even if the name
    // changes hands meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        problem = path + " is not a regular file";
        return false;
    }
    uint8_t block[4096];
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + n);
    // The message comes before close, which could change errno. Here n is 0 at the end of the file
    // and negative on an error; bytes then keeps the part already read.
    if (n < 0) problem = failure("cannot read", path);
    close(fd);
    return n == 0;
}

// Writes the bytes whole into the open file and makes them durable.
bool write_durably(int fd, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return fsync(fd) == 0;
}

bool replace_file(const std::string& path, const Bytes& bytes, std::string& problem) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        problem = path + " is not a regular file; it is left as it is";
        return false;
    }
    // The new file is written whole beside the old one and then takes its name, so that the
    // name holds the old file or the new one whenever the run ends. The temporary is named as
    // the program's own are, so that a save of the program there takes one a killed run left.
    size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string temporary;
    int fd = -1;
    for (int serial = 0; fd < 0 && serial < 1000; ++serial) {
        temporary = directory + "/.ratko-" + std::to_string(getpid()) + "-" + std::to_string(serial) + ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        problem = failure("cannot create a file beside", path);
        return false;
    }
    bool written = write_durably(fd, bytes);
    int reason = errno;
    if (close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) {
        errno = reason;
        problem = failure("writing failed beside", path);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        problem = failure("cannot replace", path);
        unlink(temporary.c_str());
        return false;
    }
    // The new name itself is made durable with its directory.
    int dir_fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
    return true;
}

std::string make_scratch_dir(std::string& problem) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ratko-seal-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so pattern becomes the result.
    if (!mkdtemp(pattern.data())) {
        problem = failure("cannot make a directory like", pattern);
        return "";
    }
    return pattern;
}

void remove_scratch_dir(const std::string& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) unlink((dir + "/" + name).c_str());
    // Fails while the directory holds anything not in names; the directory then stays.
    rmdir(dir.c_str());
}
