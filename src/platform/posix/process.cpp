// The process on POSIX: arguments arrive as the bytes the shell passed (UTF-8), the program's
// directory comes from the executable's real path, and text for the standard streams is turned
// into the character set of the user's locale.

#include "platform/process.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codec/cp437.h"

#ifdef __APPLE__
#include <mach-o/dyld.h>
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

namespace {

// The converter from UTF-8 to the character set that the environment's locale names, or
// (iconv_t)-1 where that is UTF-8 itself or none exists, and for the C locale too: its ASCII has
// no ä, ö or å, and UTF-8 is ASCII wherever ASCII suffices. Asked of the environment, not of the
// running locale, which the terminal backend may have moved to C.UTF-8.
iconv_t stream_converter() {
    static iconv_t converter = [] {
        locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        if (user == static_cast<locale_t>(0)) return reinterpret_cast<iconv_t>(-1);
        std::string codeset = nl_langinfo_l(CODESET, user);
        freelocale(user);
        for (const char* utf8_or_ascii : {"UTF-8", "utf8", "ANSI_X3.4-1968", "US-ASCII", "ASCII"})
            if (strcasecmp(codeset.c_str(), utf8_or_ascii) == 0) return reinterpret_cast<iconv_t>(-1);
        return iconv_open(codeset.c_str(), "UTF-8");
    }();
    return converter;
}

// The UTF-8 text in the locale's character set, one character at a time so that a character the
// set lacks becomes '?' and the rest comes through. Bytes that are no UTF-8 pass as they are:
// they are those of a name the shell gave in the locale's own set (a path in a message).
std::string to_locale(iconv_t converter, std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        if (cp437::decode_utf8(utf8.data(), utf8.size(), i) == 0xFFFFFFFF) {
            out.append(utf8.data() + start, i - start);
            continue;
        }
        char in[4], converted[16];
        size_t in_left = i - start, out_left = sizeof converted;
        std::memcpy(in, utf8.data() + start, in_left);
        char* in_at = in;
        char* out_at = converted;
        if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) {
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            out += '?';
        } else {
            out.append(converted, sizeof converted - out_left);
        }
    }
    return out;
}

}  // namespace

bool process_write_text(StandardStream stream, std::string_view utf8) {
    iconv_t converter = stream_converter();
    std::string converted;
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        converted = to_locale(converter, utf8);
        utf8 = converted;
    }
    while (!utf8.empty()) {
        ssize_t n = write(stream == kStandardError ? STDERR_FILENO : STDOUT_FILENO, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        utf8.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A terminal or a browser tab stays open when the program ends.
void process_hold_console(std::string_view) {}
