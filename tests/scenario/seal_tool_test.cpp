// ratko-seal: sealing, the UTF-8 conversion, the official check and its refusals.

#include <gtest/gtest.h>

#include <fstream>

#include "scenario.h"

namespace {

std::string scratch(const std::string& name, const std::string& content) {
    std::string path = tool_scratch_dir() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(SealTool, SealedFilesPassTheCheckAndChangedOnesDoNot) {
    std::string sealed = seal_with_tool("abc\r\n");
    ASSERT_EQ(sealed.size(), 5u + 3u);
    EXPECT_EQ(sealed.substr(0, 6), "abc\r\n\x1A");
    // The checksum is the seed plus the bytes, high byte first.
    unsigned sum = (12345u + 'a' + 'b' + 'c' + '\r' + '\n') & 0xFFFF;
    EXPECT_EQ(static_cast<unsigned char>(sealed[6]), sum >> 8);
    EXPECT_EQ(static_cast<unsigned char>(sealed[7]), sum & 0xFF);

    const struct {
        const char* label;
        std::string file;
        int exit_code;
    } cases[] = {
        {"sealed", sealed, 0},
        {"empty sealed", seal_with_tool(""), 0},
        {"a content byte changed", "abd" + sealed.substr(3), 1},
        {"a byte after the checksum", sealed + "x", 1},
        {"checksum cut short", sealed.substr(0, 7), 1},
        {"no end marker", "abc\r\n", 1},
    };
    for (const auto& c : cases) {
        ToolResult r = run_seal_tool({"--check", scratch("check", c.file)});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.label << ": " << r.output;
    }
}

TEST(SealTool, FromUtf8ConvertsToCp437WithCrLf) {
    std::string sealed = seal_with_tool("äö Ω\nrivi\r\nloppu", true);
    EXPECT_EQ(sealed.substr(0, sealed.size() - 3), "\x84\x94 \xEA\r\nrivi\r\nloppu");
}

TEST(SealTool, BadInputIsRefusedWithAMessage) {
    const struct {
        const char* label;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"no CP437 code", {"--from-utf8", scratch("euro", "ok\nhinta 5 €\n"), tool_scratch_dir() + "/o1"}, "line 2"},
        {"a Ctrl-Z inside", {scratch("ctrlz", "ab\x1A" "cd"), tool_scratch_dir() + "/o2"}, "Ctrl-Z"},
        {"missing input", {tool_scratch_dir() + "/none", tool_scratch_dir() + "/o3"}, "cannot open"},
        {"no arguments", {}, "usage"},
        {"one argument", {"x"}, "usage"},
        {"unwritable output", {scratch("fine", "x"), tool_scratch_dir() + "/no/such/dir/out"}, "cannot create"},
    };
    for (const auto& c : cases) {
        ToolResult r = run_seal_tool(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.label;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.label << ": " << r.output;
    }
}

TEST(SealTool, ReplacesAReadOnlyOutput) {
    std::string out = tool_scratch_dir() + "/readonly";
    ASSERT_EQ(run_seal_tool({scratch("v1", "one"), out}).exit_code, 0);
    chmod(out.c_str(), 0444);
    ASSERT_EQ(run_seal_tool({scratch("v2", "two"), out}).exit_code, 0);
    std::ifstream in(out, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.substr(0, 3), "two");
}

}  // namespace
