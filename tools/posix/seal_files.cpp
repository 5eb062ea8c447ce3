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

bool replace_file(const std::string& path, const Bytes& bytes, std::string& problem) {
    struct stat st;
    // lstat sees a symbolic link itself, so the link is removed and its target stays untouched. A
    // path that does not exist passes on to be created.
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        problem = path + " is not a regular file; it is left as it is";
        return false;
    }
    // remove would also delete an empty directory, hence the type check before it.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        problem = failure("cannot replace", path);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        problem = failure("cannot create", path);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that it runs even after a short write. It also
    // flushes the buffer, so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        problem = "writing " + path + " failed";
        std::remove(path.c_str());
    }
    return ok;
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
