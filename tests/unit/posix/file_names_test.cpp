// Names on disk: CP437 names of the program found and made in UTF-8, matched ignoring case also
// in the Nordic letters, and names that exist with the bytes given left as they are.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "codec/cp437.h"
#include "data_fixture.h"
#include "platform/files.h"

namespace {

TEST(FileNames, Cp437NamesAreUtf8OnDisk) {
    DataDir dir;
    dir.write("ä.txt", "x");       // as every other program names it
    dir.write("Åland.ref", "x");
    dir.write("\x94ld.txt", "x");  // CP437 bytes, as an older program named it
    mkdir(dir.file("jörg").c_str(), 0700);
    std::ofstream(dir.file("jörg/T1.TXT")) << "x";
    const struct {
        std::string typed;  // CP437, as the program holds it
        std::string on_disk;
    } cases[] = {
        {"\x84.txt", "ä.txt"},                // ä
        {"\x84.TXT", "ä.txt"},                // upper-cased by the file-name entry
        {"\x8E.TXT", "ä.txt"},                // Ä
        {"\x86LAND.REF", "Åland.ref"},        // å for Å
        {"\x8FLAND.REF", "Åland.ref"},
        {"\x94ld.txt", "\x94ld.txt"},         // the bytes as they are
        {"\x94LD.TXT", "\x94ld.txt"},
        {"jörg/t1.txt", "jörg/T1.TXT"},       // a directory named by the system
        {"J\x99RG\\T1.TXT", "jörg/T1.TXT"},  // the same typed
        {"\x84\x94.txt", "äö.txt"},           // new: UTF-8 in the case typed
        {"uusi/\x8F.TXT", "uusi/Å.TXT"},
        {"a.txt", "a.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_path(dir.path + "/" + c.typed), dir.path + "/" + c.on_disk) << c.on_disk;
    EXPECT_TRUE(file_exists(dir.path + "/\x8E.TXT"));
    EXPECT_FALSE(file_exists(dir.path + "/\x84\x94.txt"));
    int handle = file_open_read(dir.path + "/\x8F" "LAND.REF");
    EXPECT_GE(handle, 0);
    file_close(handle);
}

TEST(FileNames, CaseOfCp437Letters) {
    const struct {
        unsigned char small, capital;
    } cases[] = {{'a', 'A'}, {'z', 'Z'}, {0x84, 0x8E}, {0x94, 0x99}, {0x86, 0x8F}, {0x82, 0x90},
                 {0x81, 0x9A}, {'A', 'A'}, {0x8E, 0x8E}, {'1', '1'}, {0xE1, 0xE1}};
    for (const auto& c : cases) EXPECT_EQ(cp437::to_upper(c.small), c.capital) << int(c.small);
}

}  // namespace
