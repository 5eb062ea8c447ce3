// The web page's system calls of the output destinations: files in the page's file system (the
// POSIX calls of output_files.cpp) that the page also keeps in the browser's store, where a
// claimed name is taken for every tab and load at once, offered to the user as a download once
// complete; the printer as the browser's print dialogue. The page has no ports, no signals and no
// other programs. The page's side is page.js and storage.js (node_host.js when the programs run
// under Node, where the real file system is the store).

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/output_system.h"
#include "platform/posix/output_files.h"

namespace {

// clang-format off
// Offers the finished file at path as a download under its name.
EM_JS(void, host_offer_file, (const char* path), { Module.ratkoHost.offerFile(UTF8ToString(path)); });
// Keeps the complete file `from` in the store under the program's name `to`, in place of a file of
// that name, or, when `exclusive`, only where the store has none (in any tab or earlier load):
// then 0 when it has one. 1 when kept, and where the host keeps no store of its own. The program
// waits for the store, as for a key.
EM_JS(int, host_store_file, (const char* from, const char* to, int exclusive), {
    var host = Module.ratkoHost;
    if (!host.storeFile) return 1;
    return Asyncify.handleSleep(function(wakeUp) {
        host.storeFile(UTF8ToString(from), UTF8ToString(to), exclusive !== 0).then(function(kept) {
            callUserCallback(function() { wakeUp(kept ? 1 : 0); });
        }).catch(Module.ratkoFault);
    });
});
// The file at path is gone from the file system: from the store too.
EM_JS(void, host_forget_file, (const char* path), {
    if (Module.ratkoHost.forgetFile) Module.ratkoHost.forgetFile(UTF8ToString(path));
});
// Prints the document (UTF-8, form feed between pages); 0 when it could not be printed.
EM_JS(int, host_print, (const char* text, int length), {
    return Module.ratkoHost.print(HEAPU8.slice(text, text + length)) ? 1 : 0;
});
// clang-format on

void offer(const std::string& path) { host_offer_file(path.c_str()); }

const FileCalls posix_files = posix_file_calls();

// The name is taken in the store first, which no other tab can then take; the file system's
// claim follows, and a failure there gives the name back.
bool claim(const std::string& from, const std::string& to) {
    if (host_store_file(from.c_str(), to.c_str(), 1) == 0) {
        errno = EEXIST;
        return false;
    }
    if (posix_files.claim(from, to)) return true;
    int error = errno;
    host_forget_file(to.c_str());
    errno = error;
    return false;
}

bool replace(const std::string& from, const std::string& to) {
    if (!posix_files.replace(from, to)) return false;
    host_store_file(to.c_str(), to.c_str(), 0);
    return true;
}

bool remove_file(const std::string& path) {
    host_forget_file(path.c_str());
    return posix_files.remove(path);
}

// The printer's handle is the document it receives, printed at the close.
SystemHandle open_printer(std::string&) { return reinterpret_cast<SystemHandle>(new std::string); }

// The page has no ports.
SystemHandle open_port(const std::string&) {
    errno = ENODEV;
    return kNoHandle;
}

bool write_bytes(OutputKind kind, SystemHandle handle, const char* bytes, size_t count, const GiveUp& give_up) {
    if (kind != kOutputPrinter) return posix_write(static_cast<int>(handle), bytes, count, give_up);
    reinterpret_cast<std::string*>(handle)->append(bytes, count);
    return true;
}

bool close_destination(OutputKind kind, SystemHandle handle, bool stop, const GiveUp&) {
    if (kind != kOutputPrinter) return close(static_cast<int>(handle)) == 0;
    auto* document = reinterpret_cast<std::string*>(handle);
    bool ok = !stop && host_print(document->data(), static_cast<int>(document->size())) != 0;
    delete document;
    return ok;
}

FileCalls page_files() {
    FileCalls files = posix_files;
    files.claim = claim;
    files.replace = replace;
    files.remove = remove_file;
    files.sync_directory = nullptr;
    files.completed = offer;
    return files;
}

}  // namespace

const OutputSystem& output_system() {
    // One program runs in the page: no other process writes its files, no signal ends it.
    static const OutputSystem system = {
        page_files(), {}, {},
        {.open_printer = open_printer, .printer_reads_utf8 = true, .open_port = open_port, .write = write_bytes,
         .close = close_destination}};
    return system;
}

// The page prints through the browser; there is no print program to name.
void set_print_command_for_test(const std::string&) {}
