// The user's data folder on POSIX and on the web page (the XDG base directory rule), and setting
// a file aside under a name that nothing holds, never replacing what stands there.

#include "platform/user_data.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "codec/cp437.h"
#include "platform/files.h"
#include "platform/output_system.h"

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
    if (!make_folders(folder)) return "";
    // The program holds names in CP437 and finds them on disk in UTF-8; a folder named in bytes
    // that are not such UTF-8 keeps them, which the files layer finds as they are.
    std::string name;
    return cp437::from_utf8_exactly(folder, name) ? name : folder;
}

bool file_set_aside(const std::string& path, std::string* taken) {
    const FileCalls& files = output_system().files;
    std::string on_disk = resolve_path(path);
    struct stat st;
    if (lstat(on_disk.c_str(), &st) != 0) return false;
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = std::to_string(n);
        suffix.insert(suffix.begin(), '.');
        std::string name = on_disk + suffix;
        bool moved;
        if (S_ISREG(st.st_mode)) {
            // The face's own claim of a name: a link here, the browser's store kept in step on the
            // web page.
            moved = files.claim(on_disk, name);
            if (moved) files.remove(on_disk);
        } else {
            // A folder or another entry: renamed to a name that nothing holds.
            struct stat other;
            if (lstat(name.c_str(), &other) == 0) continue;
            moved = std::rename(on_disk.c_str(), name.c_str()) == 0;
            if (!moved) return false;
        }
        if (moved) {
            *taken = path + suffix;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}
