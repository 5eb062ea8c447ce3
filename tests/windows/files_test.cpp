// The Windows file layer: CP437 names on disk in UTF-16, the read-only attribute, device names,
// and documents written complete or not at all.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "data_fixture.h"
#include "platform/files.h"
#include "platform/output_device.h"
#include "platform/windows/device_names.h"
#include "platform/windows/wide_names.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::wstring> names_in(const std::string& dir) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(fs::path(wide_from_utf8(dir))))
        names.push_back(entry.path().filename().wstring());
    return names;
}

bool write_document(const std::string& path, const std::string& text) {
    OutputDevice* out = output_open(path, kOutputFile);
    if (!out) return false;
    output_write(out, text.data(), text.size());
    return output_close(out);
}

TEST(WindowsFiles, Cp437NamesAreUnicodeOnDisk) {
    DataDir dir;
    const std::string name = "\x8e\x99-\x84\x94\x86.TXT";  // ÄÖ-äöå.TXT in CP437
    ASSERT_TRUE(write_document(dir.file(name), "text"));
    EXPECT_EQ(names_in(dir.path), std::vector<std::wstring> {L"\u00c4\u00d6-\u00e4\u00f6\u00e5.TXT"});
    EXPECT_TRUE(file_exists(dir.file("\x84\x94-\x84\x94\x86.txt")));  // case ignored, ä for Ä too
    int h = file_open_read(dir.file(name));
    ASSERT_GE(h, 0);
    char buf[8] = {};
    EXPECT_EQ(file_read(h, buf, sizeof buf), 4);
    EXPECT_EQ(file_length(h), 4);
    file_close(h);
    EXPECT_EQ(std::string(buf), "text");
}

TEST(WindowsFiles, ReadOnlyIsTheAttribute) {
    DataDir dir;
    dir.write("DATA.TXT", "x");
    EXPECT_EQ(file_read_only_state(dir.file("data.txt")), kWritable);
    ASSERT_TRUE(file_make_read_only(dir.file("data.txt")));
    DWORD a = GetFileAttributesW(wide_from_utf8(dir.file("DATA.TXT")).c_str());
    EXPECT_TRUE(a & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(file_read_only_state(dir.file("DATA.TXT")), kReadOnly);
    EXPECT_EQ(file_read_only_state(dir.file("NONE.TXT")), kAttributeUnknown);
    EXPECT_FALSE(file_make_read_only(dir.path));  // a directory stays as it is
    // A read-only file is never replaced.
    EXPECT_FALSE(write_document(dir.file("DATA.TXT"), "new"));
    EXPECT_EQ(dir.read("DATA.TXT"), "x");
}

TEST(WindowsFiles, DeviceNamesNameNoFile) {
    DataDir dir;
    for (const char* name : {"prn", "CON", "nul", "aux", "com1", "LPT2", "con.txt", "Nul.Ref", "CONOUT$", "conin$"}) {
        EXPECT_FALSE(file_exists(name)) << name;
        EXPECT_FALSE(file_exists(dir.file(name))) << name;
        EXPECT_LT(file_open_read(name), 0) << name;
        EXPECT_EQ(output_open(dir.file(name), kOutputFile), nullptr) << name;
    }
    for (const char* name : {"CONSOLE.TXT", "COM10", "PRNX", "LPT0"}) EXPECT_FALSE(is_device_name(name)) << name;
    EXPECT_TRUE(directory_exists(dir.path));
    EXPECT_FALSE(file_exists(dir.path));
    EXPECT_FALSE(file_exists(dir.file("*.TXT")));
}

TEST(WindowsFiles, AWriteIsCompleteOrNothing) {
    DataDir dir;
    dir.write("Report.Txt", "old");
    OutputDevice* out = output_open(dir.file("REPORT.TXT"), kOutputFile);
    ASSERT_NE(out, nullptr);
    output_write(out, "new text", 8);
    // Until the close the old file stands as it was; the new one is a hidden temporary beside it.
    EXPECT_EQ(dir.read("Report.Txt"), "old");
    std::vector<std::wstring> names = names_in(dir.path);
    ASSERT_EQ(names.size(), 2u);
    const std::wstring temporary = names[0] == L"Report.Txt" ? names[1] : names[0];
    EXPECT_EQ(temporary.rfind(L".ratko-", 0), 0u);
    EXPECT_EQ(temporary.substr(temporary.size() - 4), L".tmp");
    DWORD attributes = GetFileAttributesW(wide_from_utf8(dir.path + "/").append(temporary).c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_TEMPORARY);
    ASSERT_TRUE(output_close(out));
    // The file under its name is an ordinary one.
    attributes = GetFileAttributesW(wide_from_utf8(dir.file("Report.Txt")).c_str());
    EXPECT_FALSE(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY)) << attributes;
    // The existing name keeps its case; no temporary file is left.
    EXPECT_EQ(names_in(dir.path), std::vector<std::wstring> {L"Report.Txt"});
    EXPECT_EQ(dir.read("Report.Txt"), "new text");
    // A new file gets the name as typed.
    ASSERT_TRUE(write_document(dir.file("New.Ref"), "n"));
    EXPECT_TRUE(fs::exists(fs::path(wide_from_utf8(dir.file("New.Ref")))));
    // A directory that does not exist, or is the name: nothing opened, the reason told.
    EXPECT_EQ(output_open(dir.file("NO/SUCH.TXT"), kOutputFile), nullptr);
    EXPECT_EQ(output_open_failure(), kOpenNoDirectory);
    EXPECT_EQ(output_open(dir.path, kOutputFile), nullptr);
    EXPECT_EQ(output_open_failure(), kOpenIsDirectory);
}

// The answers file's names: the first at which nothing stands, taken when the file is complete,
// and never one that another program took in the meantime.
TEST(WindowsFiles, TheFirstFreeNameIsTakenAtTheClose) {
    DataDir dir;
    std::string base = dir.path + "/E261224.";
    auto names = [&](int n) { return n < 4 ? base + "00" + std::to_string(n) : std::string(); };
    dir.write("e261224.000", "an earlier exam");  // taken, in another case too
    std::string taken;
    OutputDevice* out = output_open_first_free(names, &taken);
    ASSERT_NE(out, nullptr);
    output_write(out, "answers", 7);
    // Another exam ends first and takes the next name.
    dir.write("E261224.001", "the other exam");
    ASSERT_TRUE(output_close(out));
    EXPECT_EQ(taken, base + "002");
    EXPECT_EQ(dir.read("E261224.002"), "answers");
    EXPECT_FALSE(GetFileAttributesW(wide_from_utf8(dir.file("E261224.002")).c_str()) &
                 (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY));
    EXPECT_EQ(dir.read("e261224.000"), "an earlier exam");
    EXPECT_EQ(dir.read("E261224.001"), "the other exam");
    EXPECT_EQ(names_in(dir.path).size(), 3u);  // no temporary file left

    // Every name taken: a failure, and nothing is left behind.
    dir.write("E261224.003", "x");
    out = output_open_first_free([&](int n) { return n < 4 ? base + "00" + std::to_string(n) : std::string(); }, &taken);
    ASSERT_NE(out, nullptr);
    output_write(out, "more", 4);
    EXPECT_FALSE(output_close(out));
    EXPECT_EQ(names_in(dir.path).size(), 4u);
}

TEST(WindowsFiles, RealPathsIgnoreCase) {
    DataDir dir;
    fs::create_directory(fs::path(wide_from_utf8(dir.file("Sub"))));
    std::string real = real_path(dir.file("SUB"));
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real, real_path(dir.file("sub")));
    EXPECT_EQ(real.substr(real.size() - 4), "\\Sub");
    EXPECT_EQ(real_path(dir.file("NONE")), "");
}

TEST(WideNames, Conversions) {
    EXPECT_EQ(wide_from_cp437("A\x84\xc4\xea"), L"A\u00e4\u2500\u03a9");
    std::string out;
    EXPECT_TRUE(cp437_from_wide(L"A\u00e4\u2500\u03a9", out));
    EXPECT_EQ(out, "A\x84\xc4\xea");
    EXPECT_FALSE(cp437_from_wide(L"x\u20acy", out));
    EXPECT_EQ(out, "x?y");
    EXPECT_FALSE(cp437_from_wide(L"\U0001F600", out));  // a pair of surrogates: one character
    EXPECT_EQ(out, "?");
    EXPECT_EQ(utf8_from_wide(wide_from_utf8("p\xc3\xa4\xc3\xa4 \xf0\x9f\x98\x80")), "p\xc3\xa4\xc3\xa4 \xf0\x9f\x98\x80");
}

}  // namespace
