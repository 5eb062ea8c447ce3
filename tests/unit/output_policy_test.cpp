// The output policy of every face on a fake system layer: an in-memory disk whose every call can
// fail or be the last one made (the program killed there). Whatever call fails, the failure is
// reported and the name keeps what it held; wherever the program stops, a name holds its old or
// its complete new content, never a part. Also: the bytes reach the system in blocks, the reasons
// of a failed open, the printer's text and its give-up with Esc, the temporaries of ended
// programs, and the ends held back while a file is saved.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>

#include "platform/output_device.h"
#include "platform/output_system.h"
#include "test_support.h"

namespace {

constexpr long kOwnPid = 1000, kRunningPid = 2000;

// The fake system: files by path, open handles by number, and the count of calls made.
struct Fake {
    std::map<std::string, std::string> files;
    std::map<SystemHandle, std::string> open;  // handle -> path (the printer's: "PRINTER")
    std::set<std::string> unseen;              // names that `stands` does not see (taken a moment later)
    std::string printed;
    int calls = 0, writes = 0, holds = 0;
    int fail_at = 0;       // the call that fails (0: none)
    int stop_at = 0;       // the call before which the disk is kept as the program leaves it
    std::string failed;    // the name of the call that failed
    std::map<std::string, std::string> at_stop;
    bool end_came = false;
    bool printer_waits = false;
    bool stopped_job = false;
    SystemHandle next = 1;
};
Fake fake;

// Counts a call; true when it is the one that fails (errno set).
bool fails(const char* call) {
    ++fake.calls;
    if (fake.calls == fake.stop_at) fake.at_stop = fake.files;
    if (fake.calls != fake.fail_at) return false;
    fake.failed = call;
    errno = EIO;
    return true;
}

Standing look(const std::string& name, std::string& target) {
    fails("look");
    target = "dir/" + name;
    return fake.files.count(target) ? kStandsFile : kStandsNothing;
}
bool stands(const std::string& name) {
    fails("stands");
    return fake.files.count(name) && !fake.unseen.count(name);
}
SystemHandle create(const std::string& path, const std::string&) {
    if (fails("create")) return kNoHandle;
    if (fake.files.count(path)) {
        errno = EEXIST;
        return kNoHandle;
    }
    fake.files[path] = "";
    fake.open[fake.next] = path;
    return fake.next++;
}
SystemHandle open_in_place(const std::string&) { return fails("open_in_place") ? kNoHandle : fake.next++; }
bool sync(SystemHandle) { return !fails("sync"); }
bool replace(const std::string& from, const std::string& to) {
    if (fails("replace")) return false;
    fake.files[to] = fake.files[from];
    fake.files.erase(from);
    return true;
}
bool claim(const std::string& from, const std::string& to) {
    if (fails("claim")) return false;
    if (fake.files.count(to)) {
        errno = EEXIST;
        return false;
    }
    fake.files[to] = fake.files[from];
    return true;
}
bool remove_file(const std::string& path) {
    if (fails("remove") || !fake.files.erase(path)) return false;
    return true;
}
void sync_directory(const std::string&) { fails("sync_directory"); }
bool list(const std::string& directory, std::vector<std::string>& names) {
    if (fails("list")) return false;
    for (const auto& [path, content] : fake.files)
        if (path.rfind(directory, 0) == 0 && path.find('/', directory.size()) == std::string::npos)
            names.push_back(path.substr(directory.size()));
    return true;
}
long process_id() { return kOwnPid; }
bool process_running(long pid) { return pid == kOwnPid || pid == kRunningPid; }
bool abandoned(const std::string&) { return !fails("abandoned"); }
void hold(bool held) { fake.holds += held ? 1 : -1; }
bool pending() { return fake.end_came; }
SystemHandle open_printer(std::string& looked_for) {
    if (fails("open_printer")) return kNoHandle;
    looked_for = "";
    fake.open[fake.next] = "PRINTER";
    return fake.next++;
}
SystemHandle open_port(const std::string&) {
    errno = ENXIO;
    return kNoHandle;
}
bool write(OutputKind kind, SystemHandle handle, const char* bytes, size_t count, const GiveUp& give_up) {
    if (fails("write")) return false;
    ++fake.writes;
    if (kind == kOutputPrinter && fake.printer_waits) {
        while (!give_up()) {
        }
        return false;
    }
    std::string& to = kind == kOutputPrinter ? fake.printed : fake.files[fake.open.at(handle)];
    to.append(bytes, count);
    return true;
}
bool close(OutputKind, SystemHandle handle, bool stop, const GiveUp&) {
    fake.stopped_job = stop;
    fake.open.erase(handle);
    return !fails("close");
}

const OutputSystem kFakeSystem = {
    {.separators = "/", .look = look, .stands = stands, .create = create, .open_in_place = open_in_place,
     .sync = sync, .replace = replace, .claim = claim, .remove = remove_file, .sync_directory = sync_directory},
    {.list = list, .process_id = process_id, .process_running = process_running, .abandoned = abandoned},
    {.hold = hold, .pending = pending},
    {.open_printer = open_printer, .printer_reads_utf8 = true, .open_port = open_port, .write = write,
     .close = close}};

struct OnFakeSystem {
    OnFakeSystem() {
        fake = Fake();
        use_output_system_for_test(&kFakeSystem);
    }
    ~OnFakeSystem() { use_output_system_for_test(nullptr); }
};

bool is_temporary(const std::string& path) { return path.find("/.ratko-") != std::string::npos || path.rfind(".ratko-", 0) == 0; }

size_t temporaries(const std::map<std::string, std::string>& files) {
    size_t n = 0;
    for (const auto& [path, content] : files) n += is_temporary(path);
    return n;
}

const std::string kDocument = [] {
    std::string text;
    for (int i = 0; text.size() < 3 * kOutputBlockSize + 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}();

// The saves tried at every call: one replaces a file, one makes a new file, one takes the first
// free name while another program takes the name it found free.
struct Save {
    const char* label;
    std::map<std::string, std::string> before;
    std::string name;  // what output_open gets; "" for the first free name
};
const Save kSaves[] = {
    {"an existing file replaced", {{"dir/KOE.TXT", "old document"}}, "KOE.TXT"},
    {"a new file", {{"dir/MUU.TXT", "another"}}, "KOE.TXT"},
    {"the first free name", {{"E.000", "earlier"}, {"E.001", "taken meanwhile"}}, ""},
};

// Runs the save (the document written a byte at a time, as the text writer does); true when
// output_close reported success. `taken` receives the first free name taken.
bool run_save(const Save& save, std::string& taken) {
    fake.files = save.before;
    fake.unseen = {"E.001"};
    auto names = [](int n) { return n < 3 ? "E.00" + std::to_string(n) : std::string(); };
    OutputDevice* out = save.name.empty() ? output_open_first_free(names, &taken) : output_open(save.name, kOutputFile);
    if (!out) return false;
    for (char c : kDocument) output_write(out, &c, 1);
    return output_close(out);
}

// The name the save writes, and what it holds when the save failed or did not happen.
std::string target_of(const Save& save, const std::string& taken) {
    return save.name.empty() ? (taken.empty() ? "E.002" : taken) : "dir/" + save.name;
}

TEST(OutputPolicy, EveryCallFailingIsReportedAndKeepsWhatTheNameHeld) {
    OnFakeSystem on;
    for (const Save& save : kSaves) {
        std::string taken;
        fake = Fake();
        ASSERT_TRUE(run_save(save, taken)) << save.label;
        const int calls = fake.calls;
        const std::string target = target_of(save, taken);
        EXPECT_EQ(fake.files.at(target), kDocument) << save.label;
        EXPECT_EQ(fake.writes, static_cast<int>(kDocument.size() / kOutputBlockSize) + 1) << save.label;
        for (int k = 1; k <= calls; ++k) {
            fake = Fake();
            fake.fail_at = k;
            taken.clear();
            bool ok = run_save(save, taken);
            std::string at = std::string(save.label) + ", call " + std::to_string(k) + " (" + fake.failed + ") failing";
            // Only what cleans up (and the queries) may fail without failing the save.
            const std::set<std::string> harmless = {"look", "stands", "remove", "sync_directory", "list", "abandoned"};
            if (!harmless.count(fake.failed)) EXPECT_FALSE(ok) << at;
            auto was = save.before.find(target);
            if (ok)
                EXPECT_EQ(fake.files[target], kDocument) << at;
            else if (was != save.before.end())
                EXPECT_EQ(fake.files[target], was->second) << at;
            else
                EXPECT_EQ(fake.files.count(target), 0u) << at;
            for (const auto& [path, content] : save.before)
                if (path != target || !ok) EXPECT_EQ(fake.files[path], content) << at << ": " << path;
            if (fake.failed != "remove") EXPECT_EQ(temporaries(fake.files), 0u) << at;
            EXPECT_EQ(fake.holds, 0) << at << ": the ends are still held";
        }
    }
}

TEST(OutputPolicy, WhereverTheProgramStopsANameHoldsAWholeFile) {
    OnFakeSystem on;
    for (const Save& save : kSaves) {
        std::string taken;
        fake = Fake();
        run_save(save, taken);
        const int calls = fake.calls;
        for (int k = 1; k <= calls; ++k) {
            fake = Fake();
            fake.stop_at = k;
            taken.clear();
            run_save(save, taken);
            for (const auto& [path, content] : fake.at_stop) {
                if (is_temporary(path)) continue;
                auto was = save.before.find(path);
                bool old = was != save.before.end() && content == was->second;
                EXPECT_TRUE(old || content == kDocument)
                    << save.label << ", stopped before call " << k << ": " << path << " holds " << content.size()
                    << " bytes";
            }
        }
    }
}

int create_error = 0;

TEST(OutputPolicy, WhyADestinationCannotBeOpened) {
    OnFakeSystem on;
    const struct {
        int error;
        int failure;
    } files[] = {{ENOENT, kOpenNoDirectory}, {ENOTDIR, kOpenNoDirectory}, {EACCES, kOpenNoPermission},
                 {EPERM, kOpenNoPermission}, {EROFS, kOpenReadOnlyDisk},   {ENOSPC, kOpenDiskFull},
                 {EISDIR, kOpenIsDirectory}, {EINVAL, kOpenFailedOther}};
    // The temporary file cannot be created, for the reason of the system's error.
    OutputSystem failing = kFakeSystem;
    failing.files.create = [](const std::string&, const std::string&) -> SystemHandle {
        errno = create_error;
        return kNoHandle;
    };
    use_output_system_for_test(&failing);
    for (const auto& c : files) {
        create_error = c.error;
        EXPECT_EQ(output_open("KOE.TXT", kOutputFile), nullptr) << c.error;
        EXPECT_EQ(output_open_failure(), c.failure) << c.error;
        EXPECT_EQ(fake.holds, 0) << c.error;
    }
    use_output_system_for_test(&kFakeSystem);
    EXPECT_EQ(output_open("LPT3", kOutputPort), nullptr);
    EXPECT_EQ(output_open_failure(), kOpenNoDevice);
    EXPECT_EQ(output_open("com1", kOutputPort), nullptr);  // the fake has no ports: ENXIO
    EXPECT_EQ(output_open_failure(), kOpenNoDevice);
    for (const auto& [error, failure] : {std::pair{ENOENT, kOpenNoSpooler}, {ENODEV, kOpenNoPrinter}}) {
        OutputSystem s = kFakeSystem;
        s.devices.open_printer = [](std::string& looked_for) -> SystemHandle {
            looked_for = "Kirjoitin 2";
            errno = create_error;
            return kNoHandle;
        };
        use_output_system_for_test(&s);
        create_error = error;
        EXPECT_EQ(output_open("prn", kOutputPrinter), nullptr);
        EXPECT_EQ(output_open_failure(), failure);
        EXPECT_EQ(output_printer_looked_for(), "Kirjoitin 2");
        use_output_system_for_test(&kFakeSystem);
    }
}

TEST(OutputPolicy, ThePrinterReadsUtf8AndIsGivenUpWithEsc) {
    OnFakeSystem on;
    OutputDevice* out = output_open("prn", kOutputPrinter);
    ASSERT_NE(out, nullptr);
    output_write(out, "\x84\x94\r\n\f", 5);  // ä ö, the line end and the page break as they are
    EXPECT_TRUE(output_close(out));
    EXPECT_EQ(fake.printed, "\xc3\xa4\xc3\xb6\r\n\f");
    EXPECT_FALSE(fake.stopped_job);

    // A printer that takes nothing: keys typed meanwhile beep, Esc gives it up and drops the job.
    fake.printer_waits = true;
    start_with_keys("!ahead a !ahead Esc");
    out = output_open("prn", kOutputPrinter);
    ASSERT_NE(out, nullptr);
    output_write(out, "x", 1);
    EXPECT_FALSE(output_close(out));
    EXPECT_TRUE(fake.stopped_job);
    EXPECT_TRUE(fake.open.empty());
    EXPECT_EQ(script_beep_count(), 1);
}

TEST(OutputPolicy, TemporariesOfEndedProgramsAreRemovedWhenAFileIsSavedBeside) {
    OnFakeSystem on;
    const struct {
        const char* name;
        bool kept;
    } cases[] = {
        {".ratko-3000-0.tmp", false},  // its program has ended
        {".ratko-3000-17.tmp", false},
        {".ratko-2000-0.tmp", true},   // its program still runs
        {".ratko-1000-5.tmp", true},   // this program's own
        {"ratko-3000-0.tmp", true},    // not a name of ours
        {".ratko-3000-0.txt", true},
        {".ratko--0.tmp", true},
        {".ratko-3000.tmp", true},
        {".ratko-30x0-1.tmp", true},
        {".ratko-3000-1-2.tmp", true},
    };
    for (const auto& c : cases) fake.files[std::string("dir/") + c.name] = "left";
    fake.files["elsewhere/.ratko-3000-0.tmp"] = "left";  // another directory: not looked at
    OutputDevice* out = output_open("KOE.TXT", kOutputFile);
    ASSERT_NE(out, nullptr);
    output_write(out, "new", 3);
    ASSERT_TRUE(output_close(out));
    for (const auto& c : cases) EXPECT_EQ(fake.files.count(std::string("dir/") + c.name), c.kept ? 1u : 0u) << c.name;
    EXPECT_EQ(fake.files.count("elsewhere/.ratko-3000-0.tmp"), 1u);
    EXPECT_EQ(fake.files["dir/KOE.TXT"], "new");
}

TEST(OutputPolicy, AnEndDuringASaveComesAfterItAndIsTold) {
    OnFakeSystem on;
    for (bool fails_at_close : {false, true}) {
        fake = Fake();
        fake.end_came = true;
        testing::internal::CaptureStderr();
        OutputDevice* out = output_open("KOE.TXT", kOutputFile);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(fake.holds, 1);  // held from the open
        output_write(out, "new", 3);
        if (fails_at_close) fake.fail_at = fake.calls + 2;  // the write of the block, then the sync
        bool ok = output_close(out);
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fake.holds, 0);
        EXPECT_EQ(ok, !fails_at_close);
        EXPECT_NE(told.find("dir/KOE.TXT"), std::string::npos) << told;
        EXPECT_NE(told.find(fails_at_close ? "could not be saved" : "is complete"), std::string::npos) << told;
    }
    // Nothing is told when no end came.
    fake = Fake();
    testing::internal::CaptureStderr();
    OutputDevice* out = output_open("KOE.TXT", kOutputFile);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(output_close(out));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
