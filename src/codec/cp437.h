// Code page 437: the one character set inside the program.
// Holds the CP437 -> Unicode display table (PC glyphs for the control range), the reverse lookup
// for typed characters, CP437 text as UTF-8, the capitals, and the compile-time converter that
// turns UTF-8 source literals into CP437 byte strings ("Päävalikko"_cp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// Unicode code point shown for each CP437 byte. 0x00 shows as a space, 0x01-0x1F and 0x7F as
// the glyphs of the PC character generator.
inline constexpr char32_t kToUnicode[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// CP437 byte for a Unicode code point, or -1 when the code page has none. ASCII maps to itself
// (control characters included); both sharp s and Greek beta give 0xE1.
constexpr int from_unicode(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp == 0x03B2) return 0xE1;
    for (int b = 1; b < 256; ++b)
        if (b != 0x20 && b != 0x7F && kToUnicode[b] == cp) return b;
    if (cp == 0x2302) return 0x7F;
    return -1;
}

// Decodes one UTF-8 sequence at s[i] (bounded by n); returns the code point and advances i.
// Returns 0xFFFFFFFF for a malformed sequence.
constexpr char32_t decode_utf8(const char* s, std::size_t n, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
        ++i;
        return 0xFFFFFFFF;
    }
    char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

// Appends the UTF-8 form of a code point to out (at least 4 bytes free); returns the byte count.
constexpr int encode_utf8(char32_t cp, char* out) {
    if (cp < 0x80) { out[0] = static_cast<char>(cp); return 1; }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// The CP437 bytes of UTF-8 text at run time; a character without a CP437 code, or a malformed
// sequence, becomes `missing`.
inline std::string from_utf8(std::string_view utf8, char missing = '?') {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = decode_utf8(utf8.data(), utf8.size(), i);
        int b = cp == 0xFFFFFFFF ? -1 : from_unicode(cp);
        out += b < 0 ? missing : static_cast<char>(b);
    }
    return out;
}

// The CP437 bytes of UTF-8 text; false when it is not valid UTF-8 or holds a character without
// a CP437 code (then out is incomplete).
inline bool from_utf8_exactly(std::string_view utf8, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = decode_utf8(utf8.data(), utf8.size(), i);
        int b = cp == 0xFFFFFFFF || cp == 0 ? -1 : from_unicode(cp);
        if (b < 0) return false;
        out += static_cast<char>(b);
    }
    return true;
}

// What a control code (0x00-0x1F and 0x7F) becomes in UTF-8: the PC glyph it shows (0x00 a
// space), the code itself (for text that a spooler or a file system reads), or a space.
enum class Controls { kAsGlyphs, kKept, kAsSpaces };

// Appends the UTF-8 form of CP437 bytes: every byte as the character it shows, the control codes
// by the rule.
inline void append_utf8(std::string& out, std::string_view bytes, Controls controls) {
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        char32_t cp = kToUnicode[b];
        if ((b < 0x20 || b == 0x7F) && controls != Controls::kAsGlyphs) cp = controls == Controls::kKept ? b : U' ';
        char utf8[4];
        out.append(utf8, static_cast<std::size_t>(encode_utf8(cp, utf8)));
    }
}

inline std::string to_utf8(std::string_view bytes, Controls controls) {
    std::string out;
    append_utf8(out, bytes, controls);
    return out;
}

// The capital of an ASCII letter a-z; every other code as it is.
constexpr int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The capital of a CP437 letter: a-z and the accented small letters that have a capital in the
// code page (ä Ä, ö Ö, å Å, é É, ü Ü, æ Æ, ç Ç, ñ Ñ); every other byte as it is.
constexpr unsigned char to_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(ascii_upper(c));
    constexpr unsigned char kPairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x86, 0x8F}, {0x82, 0x90},
                                           {0x81, 0x9A}, {0x91, 0x92}, {0x87, 0x80}, {0xA4, 0xA5}};
    for (const auto& pair : kPairs)
        if (c == pair[0]) return pair[1];
    return c;
}

// Not constexpr on purpose: reaching it during constant evaluation is a compile error that names
// the problem.
void source_text_has_no_cp437_code();

// A UTF-8 literal converted to CP437 while compiling. N bounds the result (CP437 is never longer
// than its UTF-8 form).
template <std::size_t N>
struct Text {
    char bytes[N] {};
    std::size_t length = 0;
    consteval Text(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i < N - 1) {
            char32_t cp = decode_utf8(utf8, N - 1, i);
            int b = cp == 0xFFFFFFFF ? -1 : from_unicode(cp);
            if (b < 0) source_text_has_no_cp437_code();
            bytes[length++] = static_cast<char>(b);
        }
        bytes[length] = '\0';
    }
};

}  // namespace cp437

// "Päävalikko"_cp is the CP437 byte string of the UTF-8 literal, with static storage.
template <cp437::Text T>
constexpr const char* operator""_cp() {
    return T.bytes;
}
