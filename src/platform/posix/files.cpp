// File services of the platform on POSIX.

#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <climits>
#include <cstdlib>

#include "codec/cp437.h"

static std::string drive_dirs[2];

// Whether two CP437 names are the same ignoring case (ä and Ä too).
static bool same_name_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cp437::to_upper(static_cast<unsigned char>(a[i])) != cp437::to_upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name on disk of the component `name` (CP437, as the program holds names) in dir: the
// name in UTF-8 if it exists so, the bytes as they are if they exist so (a directory named by
// the system, a file named by an older program), else an entry whose UTF-8 name is the same
// ignoring case; the UTF-8 name when there is none, which is the name a new file gets.
static std::string match_entry(const std::string& dir, const std::string& name) {
    if (name == "." || name == "..") return name;
    std::string prefix = dir.empty() ? std::string() : dir + "/";
    std::string on_disk = cp437::to_utf8(name, cp437::Controls::kKept);
    struct stat st;
    for (const std::string& candidate : {on_disk, name})
        if (lstat((prefix + candidate).c_str(), &st) == 0) return candidate;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return on_disk;
    std::string found = on_disk;
    std::string entry_name;
    while (dirent* e = readdir(d)) {
        if ((cp437::from_utf8_exactly(e->d_name, entry_name) && same_name_ignoring_case(entry_name, name)) ||
            strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

std::string resolve_path(const std::string& typed) {
    std::string path = typed;
    for (char& c : path)
        if (c == '\\') c = '/';
    std::string result;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        result = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty()) {
            std::string dir = result;
            if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            std::string entry = match_entry(dir, part);
            if (!result.empty() && result.back() != '/') result += '/';
            result += entry;
        }
        start = slash + 1;
    }
    if (path.size() > 1 && path.back() == '/') result += '/';
    return result;
}

int file_open_read(const std::string& path) {
    // Only regular files: a pipe would block the open and a device would never end. Opening
    // without blocking, then checking the kind, keeps a named pipe from hanging the program.
    int fd;
    do fd = open(resolve_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

long file_read(int handle, void* buffer, size_t size) {
    ssize_t n;
    do n = read(handle, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

long file_length(int handle) {
    struct stat st;
    if (fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long>(st.st_size);
}

void file_close(int handle) {
    if (handle >= 0) close(handle);
}

int file_read_only_state(const std::string& path) {
    std::string real = resolve_path(path);
    struct stat st;
    if (stat(real.c_str(), &st) != 0) return kAttributeUnknown;
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return kReadOnly;
    // The bits alone do not say whether this user may write it (another owner, another group).
    return access(real.c_str(), W_OK) != 0 && errno == EACCES ? kReadOnly : kWritable;
}

bool file_make_read_only(const std::string& path) {
    std::string real = resolve_path(path);
    struct stat st;
    if (stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return chmod(real.c_str(), st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) & 07777) == 0;
}

bool file_on_read_only_mount(const std::string& path) {
    struct statvfs vfs;
    return statvfs(resolve_path(path).c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
}

std::string drive_directory(char letter) {
    if (letter == 'A' || letter == 'B') return drive_dirs[letter - 'A'];
    return "";
}

void map_drive_for_test(char letter, const std::string& directory) {
    if (letter == 'A' || letter == 'B') drive_dirs[letter - 'A'] = directory;
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(resolve_path(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool entry_exists(const std::string& path) {
    struct stat st;
    return lstat(resolve_path(path).c_str(), &st) == 0;
}

bool directory_exists(const std::string& path) {
    struct stat st;
    return stat(resolve_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string real_path(const std::string& path) {
    char* resolved = realpath(resolve_path(path).c_str(), nullptr);
    if (!resolved) return "";
    std::string result = resolved;
    free(resolved);
    return result;
}

void system_today(int& year, int& month, int& day) {
    time_t now = time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
}
