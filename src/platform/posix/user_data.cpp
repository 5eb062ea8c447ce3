// The user's data folder on POSIX (the XDG base directory rule) and setting a file aside with
// link and unlink, which never replace what stands at a name.

#include "platform/user_data.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the folder and the folders above it that are missing; true when it stands at the end.
bool make_folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string user_data_directory() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rule says.
    if (xdg && xdg[0] == '/')
        base = xdg;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        return "";
    std::string folder = base + "/ratko";
    return make_folders(folder) ? folder : "";
}

bool file_set_aside(const std::string& path, std::string* taken) {
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + "." + std::to_string(n);
        if (link(path.c_str(), name.c_str()) == 0) {
            unlink(path.c_str());
            *taken = name;
            return true;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links (the page's in-memory one): a rename to a name that
        // nothing holds.
        struct stat st;
        if (lstat(name.c_str(), &st) == 0) continue;
        if (std::rename(path.c_str(), name.c_str()) != 0) return false;
        *taken = name;
        return true;
    }
    return false;
}
