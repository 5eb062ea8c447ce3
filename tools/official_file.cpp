// Official data files as bytes: UTF-8 source conversion, sealing and the official check.

#include "official_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bank/checksum.h"
#include "codec/cp437.h"

namespace {

// Whether a decoded sequence of `length` bytes is UTF-8: the shortest form of a code point that
// is not a surrogate half.
bool well_formed(char32_t cp, size_t length) {
    if (cp == 0xFFFFFFFF || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // An overlong form fails here: U+002F written as C0 AF takes two bytes where one is enough.
    size_t shortest = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    return length == shortest;
}

// The format must take an int, a size_t and an unsigned in that order; text past 127 characters is
// cut off.
std::string formatted(const char* format, int line, size_t byte, unsigned value) {
    char text[128];
    std::snprintf(text, sizeof text, format, line, byte, value);
    return text;
}

}  // namespace

// Output is appended to `out`, which is not cleared first and after a failure keeps what was
// converted before it.
bool convert_from_utf8(const Bytes& in, Bytes& out, std::string& problem) {
    const char* s = reinterpret_cast<const char*>(in.data());
    size_t n = in.size();
    size_t i = n >= 3 && std::memcmp(s, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    size_t line_start = i;
    int line = 1;
    while (i < n) {
        if (s[i] == '\r' || s[i] == '\n') {
            // CR LF is consumed as one pair, or it would count as two lines; LF CR does give two.
            i += s[i] == '\r' && i + 1 < n && s[i + 1] == '\n' ? 2 : 1;
            out.push_back('\r');
            out.push_back('\n');
            ++line;
            line_start = i;
            continue;
        }
        size_t start = i;
        // The decoder moves i past the sequence, so i - start is the length that well_formed
        // compares.
        char32_t cp = cp437::decode_utf8(s, n, i);
        size_t byte = start - line_start + 1;
        if (!well_formed(cp, i - start)) {
            problem = formatted("line %d, byte %zu: not valid UTF-8 (byte 0x%02X)", line, byte, in[start]);
            return false;
        }
        int code = cp437::from_unicode(cp);
        if (code < 0) {
            problem = formatted("line %d, byte %zu: character U+%04X has no CP437 code", line, byte,
                                static_cast<unsigned>(cp));
            return false;
        }
        out.push_back(static_cast<uint8_t>(code));
    }
    return true;
}

size_t content_length(const Bytes& file) {
    // Without a marker this is the whole size, which is how callers tell that there is none.
    return static_cast<size_t>(std::find(file.begin(), file.end(), kEndOfData) - file.begin());
}

bool seal_content(const Bytes& content, Bytes& sealed, std::string& problem) {
    size_t end = content_length(content);
    if (end < content.size()) {
        TextPosition at = position_of(content, end);
        problem = formatted("line %d, byte %zu: a Ctrl-Z byte (offset %u); the reader would stop there", at.line,
                            static_cast<size_t>(at.byte), static_cast<unsigned>(end));
        return false;
    }
    // The sum covers the content without its marker, the same range official_problem sums again.
    uint16_t sum = checksum_of(content.data(), content.size());
    sealed = content;
    sealed.push_back(kEndOfData);
    sealed.push_back(static_cast<uint8_t>(sum >> 8));
    sealed.push_back(static_cast<uint8_t>(sum & 0xFF));
    return true;
}

const char* official_problem(const Bytes& file) {
    size_t end = content_length(file);
    if (end == file.size()) return "no Ctrl-Z end marker";
    // The search stops at the first marker, so a checksum byte of the same value does no harm.
    // With 10 bytes and the marker at 7, 2 follow.
    size_t after = file.size() - end - 1;
    if (after < 2) return "the checksum after the end marker is incomplete";
    if (after > 2) return "bytes follow the checksum";
    if ((file[end + 1] << 8 | file[end + 2]) != checksum_of(file.data(), end)) return "the checksum is wrong";
    return nullptr;
}

TextPosition position_of(const Bytes& text, size_t offset) {
    TextPosition at{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.byte = 1;
        } else {
            ++at.byte;
        }
    }
    return at;
}
