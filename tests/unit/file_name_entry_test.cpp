// File-name entry: classification of names, the prompt loop, devices, the overwrite question and
// the read-only refusal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "codec/cp437.h"
#include "console/file_name_entry.h"
#include "data_fixture.h"
#include "test_support.h"

namespace {

TEST(FileNameEntry, Classification) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"REPORT.TXT", kOutputFile}, {"PRN", kOutputPrinter}, {"CON", kOutputConsole}, {"LPT1", kOutputPort},
        {"LPT2", kOutputPort},       {"COM1", kOutputPort},   {"COM2", kOutputPort},   {"LPT1.TXT", kOutputFile},
        {"LPT3", kOutputFile},       {"PROG.EXE", -1},        {"RUN.BAT", -1},         {"X.COM", -1},
        {"A.B.C", -1},               {"NAME.TEXT", -1},       {"*.TXT", -1},           {"A?.TXT", -1},
        {"C:\\A\\X.TXT", kOutputFile},  {"KOKEET/KOE1.REF", kOutputFile}, {"NODOT", kOutputFile},
        // Only the last part of a path is judged: folders may have dots of their own.
        {"C:\\DATA.OLD\\EXAM", kOutputFile}, {"C:\\RATKO-2.00-WIN64\\T1.REF", kOutputFile},
        {"..\\X.TXT", kOutputFile},   {"./DIR.D/NAME", kOutputFile},  {"C:\\A.B\\X", kOutputFile},
        {"A.B.C\\D.EF", kOutputFile}, {"KOE.D/X.COM", -1},            {"DIR.OLD\\PROG.EXE", -1},
        {"DIR.OLD\\NAME.TEXT", -1},   {"DIR\\A.B.C", -1},           {"KANSIO\\..", -1},
        {"DIR.D/*.TXT", -1},            {"A?.D\\X.TXT", -1},          {"DIR\\PRN", kOutputFile},
        // Windows's device namespace and a server's pipes and mailslots are no files; a share is a folder.
        {"\\\\.\\COM1", -1},             {"\\\\.\\PHYSICALDRIVE0", -1},  {"\\\\.\\PIPE\\X", -1},
        {"//./COM1", -1},               {"\\\\.", -1},                   {"\\\\?\\C:\\X", -1},
        {"\\??\\C:\\X", -1},             {"\\\\SERVER\\SHARE\\X.TXT", kOutputFile}, {".\\X.TXT", kOutputFile},
        {"\\\\LOCALHOST\\PIPE\\X", -1},  {"//SERVER/MAILSLOT/X", -1},      {"\\\\SERVER\\PIPES\\X.TXT", kOutputFile},
        {"C:\\PIPE\\X.TXT", kOutputFile},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_file_name(c.name), c.kind) << c.name;
}

struct Entry {
    int kind;
    std::string path;
    std::string typed;
};

// Both buffers start as "unchanged", so a test can tell a buffer left alone from one that was
// filled. They are copied into strings because the arrays end with this call.
Entry enter(const std::string& keys, int for_output) {
    start_with_keys(keys);
    char path[kFileNameMax + 1] = "unchanged";
    char typed[kFileNameMax + 1] = "unchanged";
    int kind = enter_file_name("koeväittämien"_cp, " viitetiedosto", path, for_output, typed);
    return {kind, path, typed};
}

TEST(FileNameEntry, PromptLoop) {
    Entry e = enter("\"report.txt\" Enter", 1);
    EXPECT_EQ(e.kind, kOutputFile);
    // The path comes back in capitals, while the typed form and the echo keep the letters as
    // entered.
    EXPECT_EQ(e.path, "REPORT.TXT");
    EXPECT_EQ(e.typed, "report.txt");
    EXPECT_EQ(screen_row(1), "Nime\x84 koev\x84itt\x84mien viitetiedosto: report.txt");

    // Enter on an empty line cancels just as Esc does, and the path buffer is not touched.
    e = enter("Enter", 1);
    EXPECT_EQ(e.kind, kOutputCancelled);
    EXPECT_EQ(e.path, "unchanged");
    EXPECT_EQ(enter("Esc", 0).kind, kOutputCancelled);

    e = enter("\"prn\" Enter", 1);
    EXPECT_EQ(e.kind, kOutputPrinter);
    EXPECT_EQ(e.path, "PRN");

    // A device where a file to read is wanted: a beep and a new prompt, no message.
    e = enter("\"prn\" Enter \"koe.ref\" Enter", 0);
    EXPECT_EQ(e.path, "KOE.REF");
    EXPECT_EQ(script_beep_count(), 1);
    // The new prompt directly follows the first; a message would have taken row 2, as it does for
    // prog.exe below.
    EXPECT_EQ(screen_row(2).substr(0, 5), "Nime\x84");

    e = enter("\"prog.exe\" Enter \"ok.txt\" Enter", 1);
    EXPECT_EQ(screen_row(2), "Kelvoton tiedoston nimi");
    EXPECT_EQ(script_beep_count(), 1);
    EXPECT_EQ(e.path, "OK.TXT");
}

// Tab, Ctrl+A and the other control codes are never part of a name: each beeps and is not echoed.
TEST(FileNameEntry, ControlCharactersAreRefused) {
    Entry e = enter("a Tab C-a code:31 code:127 b C-k \"ä.txt\" Enter", 1);
    EXPECT_EQ(e.kind, kOutputFile);
    EXPECT_EQ(e.typed, "ab\x84.txt");
    // One beep each for Tab, Ctrl+A, code 31, code 127 and Ctrl+K; the letters around them are
    // kept, with \x84 being ä in CP437.
    EXPECT_EQ(script_beep_count(), 5);
    EXPECT_EQ(screen_row(1), "Nime\x84 koev\x84itt\x84mien viitetiedosto: ab\x84.txt");
}

TEST(FileNameEntry, ExistingFilesAreProtected) {
    DataDir dir;
    dir.write("old.txt", "x");
    dir.write("locked.txt", "x");
    chmod(dir.file("locked.txt").c_str(), 0444);
    std::string old_name = dir.path + "/OLD.TXT";  // found whatever the case
    std::string locked = dir.path + "/locked.txt";

    Entry e = enter("\"" + old_name + "\" Enter k", 1);
    EXPECT_EQ(e.kind, kOutputFile);
    EXPECT_NE(screen_row(2).find("Tiedosto l\x94ytyy ennest\x84\x84n. Kirjoitanko p\x84\x84lle? K/E  K"), std::string::npos)
        << screen_row(2);

    // Answering e brings the name prompt back, so the same name can be entered a second time
    // before Esc leaves.
    e = enter("\"" + old_name + "\" Enter e \"" + old_name + "\" Enter Esc Esc", 1);
    EXPECT_EQ(e.kind, kOutputCancelled);
    EXPECT_EQ(script_beep_count(), 2);

    e = enter("\"" + locked + "\" Enter Esc", 1);
    EXPECT_EQ(e.kind, kOutputCancelled);
    EXPECT_NE(screen_row(2).find("Tiedosto on kirjoitussuojattu"), std::string::npos) << screen_row(2);
    // find counts from 0 and cell_attr from 1, hence the + 1; & 15 keeps the foreground colour
    // only.
    EXPECT_EQ(cell_attr(static_cast<int>(screen_row(2).find("Tiedosto on")) + 1, 2) & 15, 13);
    EXPECT_EQ(script_beep_count(), 1);
}

}  // namespace
