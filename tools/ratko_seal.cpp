// ratko-seal: makes and checks official data files. Sealing writes the content, a Ctrl-Z and the
// checksum (high byte first); --from-utf8 first turns UTF-8 text into CP437 with CR LF line ends;
// --check tells whether a file is official, exactly as the program's reader decides it.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bank/checksum.h"
#include "text/cp437.h"

namespace {

enum ExitCode { kOk = 0, kNotOfficial = 1, kBadInput = 2 };

void usage() {
    std::fprintf(stderr,
                 "usage: ratko-seal [--from-utf8] IN OUT   seal IN into the official data file OUT\n"
                 "       ratko-seal --check FILE           exit 0 when FILE is official, else 1\n");
}

bool read_file(const char* path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "ratko-seal: cannot open %s: %s\n", path, std::strerror(errno));
        return false;
    }
    uint8_t block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) std::fprintf(stderr, "ratko-seal: cannot read %s\n", path);
    return ok;
}

// UTF-8 text with LF or CR LF line ends into CP437 with CR LF; false with a message naming the
// line of the first character that has no CP437 code.
bool convert_from_utf8(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, const char* path) {
    const char* s = reinterpret_cast<const char*>(in.data());
    size_t i = 0;
    int line = 1;
    while (i < in.size()) {
        if (s[i] == '\r' && i + 1 < in.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (s[i] == '\n') {
            out.push_back('\r');
            out.push_back('\n');
            ++line;
            ++i;
            continue;
        }
        size_t start = i;
        char32_t cp = cp437::decode_utf8(s, in.size(), i);
        int code = cp == 0xFFFD && !(i - start == 3 && std::memcmp(s + start, "\xEF\xBF\xBD", 3) == 0)
                       ? -1
                       : cp437::from_unicode(cp);
        if (code < 0) {
            std::fprintf(stderr, "ratko-seal: %s line %d: character U+%04X has no CP437 code\n", path, line,
                         static_cast<unsigned>(cp));
            return false;
        }
        out.push_back(static_cast<uint8_t>(code));
    }
    return true;
}

bool write_file(const char* path, const std::vector<uint8_t>& bytes) {
    // The program makes data files read-only after reading them, so the old file is removed first.
    if (std::remove(path) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "ratko-seal: cannot replace %s: %s\n", path, std::strerror(errno));
        return false;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "ratko-seal: cannot create %s: %s\n", path, std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "ratko-seal: writing %s failed\n", path);
        std::remove(path);
    }
    return ok;
}

int seal(const char* in_path, const char* out_path, bool from_utf8) {
    std::vector<uint8_t> in, content;
    if (!read_file(in_path, in)) return kBadInput;
    if (from_utf8) {
        if (!convert_from_utf8(in, content, in_path)) return kBadInput;
    } else {
        content = std::move(in);
    }
    const void* stop = std::memchr(content.data(), kEndOfData, content.size());
    if (stop) {
        std::fprintf(stderr, "ratko-seal: %s holds a Ctrl-Z byte at offset %ld; the reader would stop there\n",
                     in_path, static_cast<long>(static_cast<const uint8_t*>(stop) - content.data()));
        return kBadInput;
    }
    uint16_t sum = checksum_of(content.data(), content.size());
    content.push_back(kEndOfData);
    content.push_back(static_cast<uint8_t>(sum >> 8));
    content.push_back(static_cast<uint8_t>(sum & 0xFF));
    return write_file(out_path, content) ? kOk : kBadInput;
}

int check(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, bytes)) return kBadInput;
    const void* stop = std::memchr(bytes.data(), kEndOfData, bytes.size());
    const char* reason = nullptr;
    if (!stop) {
        reason = "no Ctrl-Z end marker";
    } else {
        size_t end = static_cast<size_t>(static_cast<const uint8_t*>(stop) - bytes.data());
        size_t after = bytes.size() - end - 1;
        if (after < 2)
            reason = "the checksum after the end marker is incomplete";
        else if (after > 2)
            reason = "bytes follow the checksum";
        else if ((bytes[end + 1] << 8 | bytes[end + 2]) != checksum_of(bytes.data(), end))
            reason = "the checksum is wrong";
    }
    if (reason) {
        std::printf("%s: not official (%s)\n", path, reason);
        return kNotOfficial;
    }
    std::printf("%s: official\n", path);
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage();
        return kOk;
    }
    if (args.size() == 2 && args[0] == "--check") return check(args[1].c_str());
    bool from_utf8 = !args.empty() && args[0] == "--from-utf8";
    if (from_utf8) args.erase(args.begin());
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        usage();
        return kBadInput;
    }
    return seal(args[0].c_str(), args[1].c_str(), from_utf8);
}
