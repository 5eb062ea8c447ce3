// Conversions between CP437, UTF-8 and the UTF-16 of the Windows W functions.

#include "platform/windows/wide_names.h"

#include "codec/cp437.h"

// Converts text between the program's CP437 or UTF-8 bytes and the UTF-16 that Windows takes, one
// character at a time. The CP437 pair relies on the tables in cp437, and only its return direction
// can report a loss; the UTF-8 pair also joins and splits surrogate pairs.
std::wstring wide_from_cp437(const std::string& name) {
    std::wstring wide;
    wide.reserve(name.size());
    for (unsigned char c : name) {
        char32_t cp = c < 0x20 || c == 0x7F ? c : cp437::kToUnicode[c];
        wide += static_cast<wchar_t>(cp);  // every CP437 glyph lies in the basic plane
    }
    return wide;
}

bool cp437_from_wide(const std::wstring& wide, std::string& out) {
    out.clear();
    bool complete = true;
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = static_cast<char16_t>(wide[i]);
        // A surrogate pair is one character, so it becomes a single '?'.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size()) ++i;  // outside CP437 in any case
        int code = cp >= 0xD800 && cp < 0xE000 ? -1 : cp437::from_unicode(cp);
        // The loop goes on after a failure, so out holds the full text even when the result is
        // false.
        if (code < 0) complete = false;
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return complete;
}

std::wstring wide_from_utf8(const std::string& utf8) {
    std::wstring wide;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = cp437::decode_utf8(utf8.data(), utf8.size(), i);
        if (cp == 0xFFFFFFFF) cp = 0xFFFD;
        // U+1F600 less 0x10000 is 0xF600: the upper bits give 0xD83D, the lower ten 0xDE00.
        if (cp >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(cp);
        }
    }
    return wide;
}

std::string utf8_from_wide(const std::wstring& wide) {
    std::string utf8;
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = static_cast<char16_t>(wide[i]);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size()) {
            char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // The reverse of the split in wide_from_utf8: 0xD83D and 0xDE00 give 0x1F600
                // again.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        char buf[4];
        utf8.append(buf, static_cast<size_t>(cp437::encode_utf8(cp, buf)));
    }
    return utf8;
}
