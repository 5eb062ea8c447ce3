// Output destinations in the page: files in the page's file system, offered to the user as a
// download once complete; the printer as the browser's print dialogue; the console model. The
// page has no ports: LPT and COM cannot be opened. The page's side is page.js (node_host.js when
// the programs run under Node).

#include "platform/output_device.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/device_text.h"
#include "platform/files.h"

struct OutputDevice {
    int kind = kDeviceFile;
    int fd = -1;
    bool failed = false;
    // A file is written as `temporary`, which becomes `final`, or the first free of `names`.
    std::string temporary, final;
    std::function<std::string(int)> names;
    std::string* taken = nullptr;
    std::string document;  // what the printer receives, as UTF-8
};

namespace {

int last_failure = kOpenFailedOther;
unsigned temporary_serial = 0;

// clang-format off
// Offers the finished file at path as a download under its name.
EM_JS(void, host_offer_file, (const char* path), { Module.ratkoHost.offerFile(UTF8ToString(path)); });
// Prints the document (UTF-8, form feed between pages); 0 when it could not be printed.
EM_JS(int, host_print, (const char* text, int length), {
    return Module.ratkoHost.print(HEAPU8.slice(text, text + length)) ? 1 : 0;
});
// clang-format on

OutputDevice* failed_open(int failure) {
    last_failure = failure;
    return nullptr;
}

int failure_for(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return kOpenNoDirectory;
        case EISDIR:
            return kOpenIsDirectory;
        case EROFS:
            return kOpenReadOnlyDisk;
        case EACCES:
        case EPERM:
            return kOpenNoPermission;
        case ENOSPC:
            return kOpenDiskFull;
        default:
            return kOpenFailedOther;
    }
}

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
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

OutputDevice* new_file(int fd, const std::string& temporary) {
    auto* device = new OutputDevice;
    device->fd = fd;
    device->temporary = temporary;
    return device;
}

OutputDevice* open_file(const std::string& typed) {
    // An existing file is matched ignoring case; a new one gets the name as typed.
    std::string path = resolve_path(typed);
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failed_open(kOpenIsDirectory);
    std::string temporary;
    int fd = create_temporary(directory_part(path), temporary);
    if (fd < 0) return failed_open(failure_for(errno));
    OutputDevice* device = new_file(fd, temporary);
    device->final = path;
    return device;
}

// Gives the complete file the first of its names at which nothing stands (claimed with a new
// empty file, then replaced whole); false when none is free or the naming failed.
bool take_first_free_name(OutputDevice* device) {
    for (int n = 0;; ++n) {
        std::string name = device->names(n);
        if (name.empty()) return false;
        if (entry_exists(name)) continue;  // also in another case
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        close(fd);
        if (rename(device->temporary.c_str(), name.c_str()) != 0) {
            unlink(name.c_str());
            return false;
        }
        *device->taken = name;
        device->final = name;
        return true;
    }
}

}  // namespace

OutputDevice* output_open(const std::string& path, int kind) {
    if (kind == kDevicePort) return failed_open(kOpenNoDevice);
    if (kind == kDeviceFile) return open_file(path);
    auto* device = new OutputDevice;
    device->kind = kind;
    return device;
}

OutputDevice* output_open_first_free(std::function<std::string(int)> name, std::string* taken) {
    std::string temporary;
    int fd = create_temporary("", temporary);
    if (fd < 0) return failed_open(failure_for(errno));
    OutputDevice* device = new_file(fd, temporary);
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
        device_append_utf8(device->document, p, count);
        return;
    }
    if (!write_all(device->fd, p, count)) device->failed = true;
}

bool output_close(OutputDevice* device) {
    if (!device) return false;
    bool ok = !device->failed;
    if (device->fd >= 0 && close(device->fd) != 0) ok = false;
    if (!device->temporary.empty()) {
        if (ok) ok = device->names ? take_first_free_name(device) : rename(device->temporary.c_str(), device->final.c_str()) == 0;
        unlink(device->temporary.c_str());  // gone already after the rename, or a failed file
        if (ok) host_offer_file(device->final.c_str());
    }
    if (device->kind == kDevicePrinter && ok)
        ok = host_print(device->document.data(), static_cast<int>(device->document.size())) != 0;
    delete device;
    return ok;
}

// The page prints through the browser; there is no print program to name.
void set_print_command_for_test(const std::string&) {}
