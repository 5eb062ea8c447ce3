// The CP437 codec: text as UTF-8 under each rule for the control codes, and the capitals.

#include <gtest/gtest.h>

#include <string>

#include "codec/cp437.h"

namespace {

using cp437::Controls;

TEST(Codec, Cp437AsUtf8ByControlRule) {
    struct {
        std::string bytes;
        Controls controls;
        std::string utf8;
    } cases[] = {
        // Letters, box lines and the no-break space are the same under every rule.
        {"P\x84\x84", Controls::kAsGlyphs, "P\xC3\xA4\xC3\xA4"},
        {"\xB3\xCD", Controls::kKept, "\xE2\x94\x82\xE2\x95\x90"},
        {"\xFF", Controls::kAsSpaces, "\xC2\xA0"},
        // Control codes: the PC glyphs (a NUL shows as a space), the codes, or spaces.
        {std::string("\x00\x01\x0C\x7F", 4), Controls::kAsGlyphs, " \xE2\x98\xBA\xE2\x99\x80\xE2\x8C\x82"},
        {std::string("\x00\r\n\x0C\x7F", 5), Controls::kKept, std::string("\x00\r\n\x0C\x7F", 5)},
        {std::string("a\x00\r\n\x7F" "b", 6), Controls::kAsSpaces, "a    b"},
        {"", Controls::kKept, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::to_utf8(c.bytes, c.controls), c.utf8) << static_cast<int>(c.controls);
        std::string appended = "x";
        cp437::append_utf8(appended, c.bytes, c.controls);
        EXPECT_EQ(appended, "x" + c.utf8);
    }
}

TEST(Codec, Capitals) {
    struct {
        int c, ascii, cp437;
    } cases[] = {
        {'a', 'A', 'A'}, {'z', 'Z', 'Z'}, {'A', 'A', 'A'}, {'0', '0', '0'}, {'{', '{', '{'},
        {'`', '`', '`'}, {0x84, 0x84, 0x8E},  // a umlaut: a capital in CP437 only
        {0x82, 0x82, 0x90},                   // e acute
        {0xE1, 0xE1, 0xE1},                   // sharp s has none
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::ascii_upper(c.c), c.ascii) << c.c;
        EXPECT_EQ(cp437::to_upper(static_cast<unsigned char>(c.c)), c.cp437) << c.c;
    }
}

}  // namespace
