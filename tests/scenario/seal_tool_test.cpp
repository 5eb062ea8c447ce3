// ratko-seal: sealing, the UTF-8 conversion, the official check and its refusals, and an output
// replaced complete or not at all.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "scenario.h"

namespace {

// Written in binary, so CR LF and Ctrl-Z reach the tool as given. A file of the same name is
// overwritten; cases whose files are all written while their table is built therefore need a name
// each.
std::string scratch(const std::string& name, const std::string& content) {
    std::string path = tool_scratch_dir() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(SealTool, SealedFilesPassTheCheckAndChangedOnesDoNot) {
    std::string sealed = seal_with_tool("abc\r\n");
    // A sealed file is the content, the end marker 0x1A and two checksum bytes. The ASSERT stops
    // the test before the indexes 6 and 7 are read from a shorter string.
    ASSERT_EQ(sealed.size(), 5u + 3u);
    EXPECT_EQ(sealed.substr(0, 6), "abc\r\n\x1A");
    // The checksum is the seed plus the bytes, high byte first.
    unsigned sum = (12345u + 'a' + 'b' + 'c' + '\r' + '\n') & 0xFFFF;
    // For this content the sum is 12345 + 317 = 12662 = 0x3176, so the last two bytes are 0x31 and
    // 0x76. The end marker is not part of the sum. The casts keep a byte above 0x7F from comparing
    // as negative where char is signed.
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
        // A file that was read but is not validly sealed gives exit code 1, while the refusals in
        // the tests below give 2. Each case overwrites the same scratch file.
        ToolResult r = run_seal_tool({"--check", scratch("check", c.file)});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.label << ": " << r.output;
    }
}

TEST(SealTool, FromUtf8ConvertsToCp437WithCrLf) {
    const struct {
        const char* label;
        std::string utf8;
        // The expected bytes before the end marker, in CP437: ä is 0x84, ö 0x94, Ω 0xEA and the
        // no-break space 0xFF. An existing CR LF must not become two line ends, and two lone CRs
        // must stay two, so an empty line survives.
        std::string content;
    } cases[] = {
        {"LF and CR LF", "äö Ω\nrivi\r\nloppu", "\x84\x94 \xEA\r\nrivi\r\nloppu"},
        {"CR-only line ends", "01000 * Otsikko\r01001 % Runko\r\r", "01000 * Otsikko\r\n01001 % Runko\r\n\r\n"},
        {"a byte-order mark first", "\xEF\xBB\xBFnimi\"1\n", "nimi\"1\r\n"},
        {"a no-break space", "12\u00A0V\n", "12\xFFV\r\n"},
    };
    for (const auto& c : cases) {
        std::string sealed = seal_with_tool(c.utf8, true);
        // The last three bytes, the end marker and the checksum, are left out of the comparison.
        EXPECT_EQ(sealed.substr(0, sealed.size() - 3), c.content) << c.label;
    }
}

TEST(SealTool, BadInputIsRefusedWithAMessage) {
    const struct {
        const char* label;
        std::vector<std::string> args;
        // Part of the expected message. Positions count bytes from 1 within the line: in "hinta 5
        // €" eight bytes precede the euro sign, hence byte 9. The bytes C0 8A are an overlong form
        // of a line feed and must not pass as one. Literals are split after \x8A and \x1A because
        // the hex escape would otherwise swallow the hex digits that follow.
        const char* message;
    } cases[] = {
        {"no CP437 code", {"--from-utf8", scratch("euro", "ok\nhinta 5 €\n"), tool_scratch_dir() + "/o1"},
         "line 2, byte 9: character U+20AC"},
        {"not UTF-8", {"--from-utf8", scratch("latin1", "ok\nyl\xE4\n"), tool_scratch_dir() + "/o1"},
         "line 2, byte 3: not valid UTF-8 (byte 0xE4)"},
        {"an overlong line feed", {"--from-utf8", scratch("overlong", "a\xC0\x8A" "01001 % b\n"), tool_scratch_dir() + "/o1"},
         "line 1, byte 2: not valid UTF-8"},
        {"a cut sequence at the end", {"--from-utf8", scratch("cut", "ok\xC3"), tool_scratch_dir() + "/o1"},
         "line 1, byte 3: not valid UTF-8"},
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
        // FFFFFFFF is how a 32-bit -1 prints in hex; no message may show such a value as a
        // character or byte.
        EXPECT_EQ(r.output.find("FFFFFFFF"), std::string::npos) << c.label << ": " << r.output;
    }
}

// What is not a regular file is refused at once: a FIFO would block the read, /dev/zero never
// ends, and a directory given as OUT must survive.
TEST(SealTool, OnlyRegularFilesAreReadOrReplaced) {
    std::string fifo = tool_scratch_dir() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string dir = tool_scratch_dir() + "/empty-dir";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    // A valid input, so that in the last two cases only OUT can be the reason for the refusal.
    std::string fine = scratch("plain", "x");
    const struct {
        const char* label;
        std::vector<std::string> args;
    } cases[] = {
        {"a FIFO to seal", {fifo, tool_scratch_dir() + "/o4"}},
        {"a FIFO to check", {"--check", fifo}},
        {"/dev/zero to seal", {"--from-utf8", "/dev/zero", tool_scratch_dir() + "/o5"}},
        {"/dev/zero to check", {"--check", "/dev/zero"}},
        {"a directory to check", {"--check", dir}},
        {"an empty directory as OUT", {fine, dir}},
        {"a FIFO as OUT", {fine, fifo}},
    };
    for (const auto& c : cases) {
        ToolResult r = run_seal_tool(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.label << ": " << r.output;
        EXPECT_NE(r.output.find("is not a regular file"), std::string::npos) << c.label << ": " << r.output;
    }
    // The message alone does not prove that OUT was left alone: a file renamed over the FIFO would
    // show only here.
    struct stat st;
    EXPECT_TRUE(stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST(SealTool, ReplacesAReadOnlyOutput) {
    std::string out = tool_scratch_dir() + "/readonly";
    ASSERT_EQ(run_seal_tool({scratch("v1", "one"), out}).exit_code, 0);
    // Mode 0444 stops an ordinary user from opening the file for writing, but replacing it by a
    // rename needs write permission only on the directory.
    chmod(out.c_str(), 0444);
    ASSERT_EQ(run_seal_tool({scratch("v2", "two"), out}).exit_code, 0);
    std::ifstream in(out, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.substr(0, 3), "two");
}

// A file that cannot be opened gives an empty string, which equals no sealed file, so a missing
// OUT fails the comparison in the kill test.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs ratko-seal with the arguments, traced, and kills it with SIGKILL as it enters its n-th
// system call after the exec. The wait status; -1 when this system lets no process trace its child.
int seal_killed_at_system_call(int n, const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        // After PTRACE_TRACEME the exec stops the child with SIGTRAP, which the parent waits for.
        // If tracing is refused, the child exits instead and the parent returns -1. _exit keeps
        // the forked copy of the test process from running its exit handlers or flushing its
        // buffers.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(RATKO_SEAL_BIN)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(RATKO_SEAL_BIN, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);  // stopped at the exec
    if (!WIFSTOPPED(status)) return -1;
    // TRACESYSGOOD sets bit 0x80 in the stop signal of a system call, which tells it from a real
    // SIGTRAP below. EXITKILL ends the child if the test process dies.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int calls = 0, signal = 0;
    // A system call stops the child twice, on entry and on return, and only entries count. For n =
    // 2 the stops are entry 1, return 1, entry 2, and the kill comes there, before the second call
    // is carried out.
    bool entering = true;
    for (;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        waitpid(pid, &status, 0);
        // The child ended before reaching its n-th call; the caller sees this as a normal exit.
        if (!WIFSTOPPED(status)) return status;
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal of its own, delivered
            // Skips the toggle of entering, since a signal stop is neither an entry nor a return.
            continue;
        }
        if (entering && ++calls == n) {
            kill(pid, SIGKILL);
            ptrace(PTRACE_CONT, pid, nullptr, nullptr);
            waitpid(pid, &status, 0);
            return status;
        }
        entering = !entering;
    }
}

// Killed as it enters any of its system calls while it replaces a sealed, read-only OUT, ratko-seal
// leaves under OUT the old file whole or the new one whole, never a cut file or none.
TEST(SealTool, KilledAtAnySystemCallItLeavesTheOldOutputOrTheNew) {
    if (scenario_on_windows() || scenario_on_web()) GTEST_SKIP() << "the system calls of the POSIX build";
    // Old and new differ in both letter and length (6005 and 9005 bytes sealed), so a cut or mixed
    // file equals neither.
    const std::string old_sealed = seal_with_tool(std::string(6000, 'o') + "\r\n");
    const std::string in = scratch("new-bank", std::string(9000, 'n') + "\r\n");
    const std::string new_sealed = seal_with_tool(read_whole(in));
    const std::string out = tool_scratch_dir() + "/T1.TXT";
    int killed = 0;
    for (int n = 1; n < 1000; ++n) {
        // Makes OUT writable again for the reset; in the first round there is no file yet and the
        // failure does not matter. The temporary stream closes at the end of its statement, so the
        // old content is on file before the mode goes back to 0444.
        chmod(out.c_str(), 0644);
        std::ofstream(out, std::ios::binary | std::ios::trunc) << old_sealed;
        chmod(out.c_str(), 0444);
        int status = seal_killed_at_system_call(n, {in, out});
        if (status == -1) GTEST_SKIP() << "no process may be traced here";
        const std::string now = read_whole(out);
        EXPECT_TRUE(now == old_sealed || now == new_sealed)
            << "killed at system call " << n << ": " << now.size() << " bytes under OUT";
        // With n beyond the last call the run finishes undisturbed, so it must succeed and leave
        // the new file; this ends the loop.
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(now, new_sealed);
            break;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << n;
        ++killed;
    }
    EXPECT_GT(killed, 20);  // the run was cut at each of its calls before it ended
}

}  // namespace
