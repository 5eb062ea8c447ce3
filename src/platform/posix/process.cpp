// The process on POSIX: arguments arrive as the bytes the shell passed (UTF-8), the program's
// directory comes from the executable's real path.

#include "platform/process.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#else
#include <unistd.h>
#endif

void process_start(int&, char**&) {}

static std::string directory_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string process_program_dir() {
#ifdef __APPLE__
    char path[4096];
    uint32_t size = sizeof path;
    if (_NSGetExecutablePath(path, &size) == 0) {
        char real[PATH_MAX];
        if (realpath(path, real)) return directory_of(real);
    }
    return ".";
#else
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    return directory_of(path);
#endif
}
