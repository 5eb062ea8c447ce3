// The data-file reader: the checksum trailer, byte and line delivery, the search, names ignoring
// case, the read-only step and the diskette prompt.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bank/data_file.h"
#include "bank/file_messages.h"
#include "codec/cp437.h"
#include "data_fixture.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

// Reads the whole content; official tells whether no not-official message appeared.
std::string read_all(bool& official) {
    std::string bytes;
    // The reader hands bytes over as int, so content byte 0xFF arrives as 255 and is not mistaken
    // for the -1 that ends the loop.
    for (int c; (c = read_data_byte()) != -1;) bytes += static_cast<char>(c);
    // Asked after the loop, because the checksum can be judged only once the whole content has
    // been read.
    official = !screen_shows("ei ole virallinen.");
    return bytes;
}

// Ctrl-Z, then the sum with its high byte first: 0x1234 gives 1A 12 34. The braces build the
// string from a list of characters, so a zero byte in the sum does not cut it short.
std::string trailer(uint16_t sum) { return std::string{static_cast<char>(kEndOfData), static_cast<char>(sum >> 8), static_cast<char>(sum & 0xFF)}; }

TEST(DataFile, ChecksumTrailerCases) {
    // The sum starts at the seed and adds each content byte as unsigned, in 16 bits. An empty file
    // thus carries the bare seed, and "ab" carries seed + 97 + 98.
    const uint16_t seed = checksum_seed;
    const std::string ff(1, '\xFF');
    // The trailer must match the sum and also be the last thing in the file: "ab" with its right
    // sum is official, but the same with "zz" behind it is not. In both cases the content
    // delivered ends before the Ctrl-Z.
    const struct {
        const char* label;
        std::string file;
        std::string content;  // what the reader delivers
        bool official;
    } cases[] = {
        {"empty official file", trailer(seed), "", true},
        {"byte 0xFF counts 255", ff + trailer(static_cast<uint16_t>(seed + 255)), ff, true},
        {"sealed text", sealed("ab\r\ncd"), "ab\r\ncd", true},
        {"one byte after the checksum", sealed("ab") + "x", "ab", false},
        {"ends right after the Ctrl-Z", "ab\x1A", "ab", false},
        {"only one checksum byte", sealed("ab").substr(0, 4), "ab", false},
        {"wrong sum", "ab" + trailer(static_cast<uint16_t>(seed + 1)), "ab", false},
        {"no Ctrl-Z at all", "abc", "abc", false},
        {"early Ctrl-Z: the rest is never delivered", "ab" + trailer(static_cast<uint16_t>(seed + 'a' + 'b')) + "zz", "ab", false},
        {"early Ctrl-Z with a valid trailer after it", "ab" + trailer(static_cast<uint16_t>(seed + 'a' + 'b')), "ab", true},
    };
    for (const auto& c : cases) {
        DataDir dir;
        dir.write("DATA", c.file);
        start_with_keys("");
        ASSERT_EQ(open_data_file("DATA", 0, screen_file_messages()), 0) << c.label;
        bool official;
        EXPECT_EQ(read_all(official), c.content) << c.label;
        EXPECT_EQ(official, c.official) << c.label;
        // Reading on after the end keeps giving -1 and never gives out trailer bytes.
        EXPECT_EQ(read_data_byte(), -1) << c.label;
    }
}

TEST(DataFile, LongContentSpansBlocksAndKeepsTheSum) {
    std::string content;
    // Three full blocks and 7 bytes more, so the trailer does not begin at a block's start. Byte
    // value 26 is Ctrl-Z and would end the content early, so it is replaced with 'x'; the other
    // values from 0 to 250 occur as they are.
    for (int i = 0; i < 3 * kBlockSize + 7; ++i) content += static_cast<char>(i % 251 == 26 ? 'x' : i % 251);
    DataDir dir;
    dir.write("BIG", sealed(content));
    start_with_keys("");
    ASSERT_EQ(open_data_file("BIG", 0, screen_file_messages()), 0);
    bool official;
    EXPECT_EQ(read_all(official), content);
    EXPECT_TRUE(official);
}

// An unofficial file read in strict mode: the message with the advice, the program is to end with
// exit code 3, and the file is not made read-only; not strict, the message and a pause of 3 s.
TEST(DataFile, UnofficialInStrictModeEndsWithExitCode3) {
    for (int strict : {1, 0}) {
        SCOPED_TRACE(strict);
        DataDir dir;
        // This file has a complete trailer, but its sum 0x0102 does not match the content.
        dir.write("DATA", "no trailer\x1A\x01\x02");
        start_with_keys("");
        open_data_file("DATA", strict, screen_file_messages());
        // Opening alone does not bring the verdict; the file has to be read to its end.
        while (read_data_byte() != -1) {
        }
        // The exit code is left in program.fatal_end and the call returns, which lets the test go
        // on and look at the screen.
        EXPECT_EQ(program.fatal_end, strict ? 3 : 0);
        EXPECT_TRUE(screen_shows("Tiedosto 'DATA' ei ole virallinen."));
        EXPECT_EQ(screen_shows(cp437::from_utf8("Hanki uusi")), strict == 1);
        EXPECT_EQ(script_clock_ms(), strict ? 0 : 3000);
        // When not strict, a file with a wrong sum still becomes read-only, unlike one that has no
        // Ctrl-Z at all, as RAW shows in a later test.
        EXPECT_EQ(dir.mode("DATA") == 0444, strict == 0);
    }
}

TEST(DataFile, LinesEndAtLfOrFfDropCrAndAreCutAtTheMaximum) {
    DataDir dir;
    std::string forty(40, 'k');
    dir.write("LINES", sealed(forty + "\r\nnext\fform\r\n\r\nlast"));
    start_with_keys("");
    ASSERT_EQ(open_data_file("LINES", 0, screen_file_messages()), 0);
    // Room for the 30 characters asked for and the ending zero.
    char buf[31];
    // The 10 characters beyond the maximum are dropped with the rest of their line; the next call
    // starts at "next".
    EXPECT_EQ(read_data_line(buf, 30), 30);
    EXPECT_EQ(std::string(buf), forty.substr(0, 30));
    // An empty line gives 0 and the end gives -1, so a caller can tell them apart. The last line
    // counts though no LF ends it, and at the end the buffer is emptied.
    const struct {
        int result;
        const char* text;
    } expected[] = {{4, "next"}, {4, "form"}, {0, ""}, {4, "last"}, {-1, ""}};
    for (const auto& e : expected) {
        EXPECT_EQ(read_data_line(buf, 30), e.result);
        EXPECT_STREQ(buf, e.text);
    }
}

TEST(DataFile, SearchOrderAndNamesIgnoringCase) {
    DataDir dir;
    dir.write("t1.txt", sealed("program dir"));
    start_with_keys("");
    ASSERT_EQ(open_data_file("T1.TXT", 0, screen_file_messages()), 0);
    bool official;
    EXPECT_EQ(read_all(official), "program dir");
    // The name is reported as it was asked for, not as t1.txt, the spelling on disk.
    EXPECT_EQ(data_file_name(), "T1.TXT");

    EXPECT_EQ(open_data_file("MISSING", 0, screen_file_messages()), -1);

    // A name with a directory part is opened as the path it is.
    DataDir other;
    mkdir(other.file("Sub").c_str(), 0755);
    other.write("Sub/Reference.Txt", sealed("by path"));
    // Typed as on DOS: backslashes between the parts, and both the directory and the file in
    // another case than on disk.
    std::string typed = other.path + "\\SUB\\reference.txt";
    ASSERT_EQ(open_data_file(typed.c_str(), 0, screen_file_messages()), 0);
    EXPECT_EQ(read_all(official), "by path");
    EXPECT_EQ(data_file_name(), typed);
}

TEST(DataFile, ACompleteReadMakesTheFileReadOnly) {
    DataDir dir;
    dir.write("FULL", sealed("text"));
    dir.write("PART", sealed("text"));
    dir.write("ALREADY", sealed("text"));
    // Explicit modes make the start independent of the umask of whoever runs the tests.
    chmod(dir.file("FULL").c_str(), 0664);
    chmod(dir.file("PART").c_str(), 0664);
    chmod(dir.file("ALREADY").c_str(), 0444);
    start_with_keys("");
    bool official;
    ASSERT_EQ(open_data_file("FULL", 0, screen_file_messages()), 0);
    // Reaching the end of the content is what triggers the change from 0664 to 0444.
    read_all(official);
    EXPECT_EQ(dir.mode("FULL"), 0444);
    ASSERT_EQ(open_data_file("PART", 0, screen_file_messages()), 0);
    // One byte is read and the file closed before its end, so its sum was never checked and its
    // mode must stay.
    read_data_byte();
    close_data_file();
    EXPECT_EQ(dir.mode("PART"), 0664);
    ASSERT_EQ(open_data_file("ALREADY", 0, screen_file_messages()), 0);
    read_all(official);
    EXPECT_EQ(dir.mode("ALREADY"), 0444);
    // A file found unofficial at its physical end is not touched.
    dir.write("RAW", "no trailer");
    chmod(dir.file("RAW").c_str(), 0644);
    ASSERT_EQ(open_data_file("RAW", 0, screen_file_messages()), 0);
    read_all(official);
    EXPECT_EQ(dir.mode("RAW"), 0644);
}

// A read-only bind mount of the directory; unmounted when the test ends, however it ends.
struct ReadOnlyMount {
    std::string path;
    bool made;
    explicit ReadOnlyMount(const std::string& dir) : path(dir) {
        // Two steps, because the read-only flag is applied by remounting a bind mount that already
        // exists. The && makes the result 0 only if both succeed.
        std::string cmd = "mount --bind '" + dir + "' '" + dir + "' 2>/dev/null && mount -o remount,ro,bind '" + dir +
                          "' '" + dir + "' 2>/dev/null";
        made = std::system(cmd.c_str()) == 0;
        // The bind may have worked and the remount failed; this takes away the writable mount left
        // over. The destructor then does nothing, as made is false.
        if (!made) unmount();
    }
    void unmount() const { (void)!std::system(("umount '" + path + "' 2>/dev/null").c_str()); }
    ~ReadOnlyMount() {
        if (made) unmount();
    }
};

TEST(DataFile, ReadOnlyMountStandsForAWriteProtectedDiskette) {
    DataDir dir;
    dir.write("DATA", sealed("text"));
    // Has to come before the mount, which would refuse a change of mode.
    chmod(dir.file("DATA").c_str(), 0644);
    // Declared after dir and so destroyed before it: the directory is writable again by the time
    // the fixture ends.
    ReadOnlyMount mount(dir.path);
    if (!mount.made) GTEST_SKIP() << "mounting needs privileges this machine does not give";
    start_with_keys("");
    ASSERT_TRUE(file_on_read_only_mount(dir.file("DATA")));
    ASSERT_EQ(open_data_file("DATA", 0, screen_file_messages()), 0);
    bool official;
    read_all(official);
    // Failing to make the file read-only is no error for the reader: the content is still official
    // and the mode stays 0644.
    EXPECT_TRUE(official);
    EXPECT_EQ(dir.mode("DATA"), 0644);
}

TEST(DataFile, DiskettePromptRepeatsOnTheSameRowUntilEsc) {
    DataDir dir;
    DataDir diskette;
    program.search_drive[1] = "A:";
    map_drive_for_test('A', diskette.path);
    // Each Enter tries the drive again, and Esc gives up with -1.
    start_with_keys("Enter Enter Esc");
    con_goto(1, 3);
    EXPECT_EQ(open_data_file("TOPAS", 1, screen_file_messages()), -1);
    EXPECT_EQ(screen_row(1), "");  // Esc clears the screen
    // Two retries: the prompt stood on one row each time (shown three times in all, beeping).
    EXPECT_EQ(script_beep_count(), 3);

    // Starts the beep count afresh, so the 0 below belongs to this second open alone.
    start_with_keys("Enter");
    diskette.write("TOPAS", sealed("x"));
    con_goto(1, 3);
    // Found at once on the mapped drive: no prompt.
    EXPECT_EQ(open_data_file("TOPAS", 1, screen_file_messages()), 0);
    EXPECT_EQ(script_beep_count(), 0);
    close_data_file();
    // The search drive and the drive mapping are global; left set, they would send later tests to
    // a directory that is gone.
    program.search_drive[1] = "";
    map_drive_for_test('A', "");
}

TEST(DataFile, DisketteTestBits) {
    DataDir diskette;
    map_drive_for_test('B', diskette.path);
    // Three different answers: C is not a diskette drive, B is mapped to a readable directory and
    // gives 0, and A is a diskette drive with nothing mapped to it.
    EXPECT_EQ(test_diskette('C'), kOtherDrive);
    EXPECT_EQ(test_diskette('B'), 0);
    EXPECT_EQ(test_diskette('A'), kDisketteUnreadable);
    map_drive_for_test('B', "");
}

}  // namespace

namespace {

TEST(DataFile, OnlyRegularFilesAreOpened) {
    DataDir dir;
    ASSERT_EQ(mkfifo(dir.file("PIPE.REF").c_str(), 0644), 0);
    mkdir(dir.file("SUB").c_str(), 0755);
    start_with_keys("");
    // A named pipe would block the open for ever and a device would never end.
    EXPECT_EQ(open_data_file("PIPE.REF", 0, screen_file_messages()), -1);
    EXPECT_EQ(open_data_file("SUB", 0, screen_file_messages()), -1);
    // An absolute path is opened as given, without the search, so the check for a regular file has
    // to hold on that way too.
    EXPECT_EQ(open_data_file("/dev/zero", 0, screen_file_messages()), -1);
}

}  // namespace
