// The output destinations on POSIX: a file appears under its name only when complete and an
// overwritten one stays whole until then; why a destination cannot be opened; writes in blocks; a
// destination that does not take the bytes is given up with Esc; a signal during a save comes
// after it; temporaries of ended programs go, those still written stay; a file this user may not
// write is refused.

#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "data_fixture.h"
#include "platform/files.h"
#include "platform/output_device.h"
#include "platform/output_system.h"
#include "test_support.h"

namespace {

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputFile, AnOverwrittenFileStaysWholeUntilTheNewOneIsComplete) {
    DataDir dir;
    dir.write("KOE.TXT", "old document");
    chmod(dir.file("KOE.TXT").c_str(), 0640);
    OutputDevice* out = output_open(dir.file("koe.txt"), kOutputFile);  // matched ignoring case
    ASSERT_NE(out, nullptr);
    std::string text(10000, 'x');
    output_write(out, text.data(), text.size());
    EXPECT_EQ(dir.read("KOE.TXT"), "old document");
    EXPECT_EQ(names_in(dir.path).size(), 2u);  // the old file and the one being written
    ASSERT_TRUE(output_close(out));
    EXPECT_EQ(dir.read("KOE.TXT"), text);
    EXPECT_EQ(dir.mode("KOE.TXT"), 0640);  // the permissions of the file it replaced
    EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"KOE.TXT"});
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoOther) {
    DataDir dir;
    dir.write("koe.txt", "old document");
    // The size limit makes every write past 1000 bytes fail, as a full disk would.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    OutputDevice* out = output_open(dir.file("koe.txt"), kOutputFile);
    ASSERT_NE(out, nullptr);
    std::string text(5000, 'y');
    output_write(out, text.data(), text.size());
    bool closed = output_close(out);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(closed);
    EXPECT_EQ(dir.read("koe.txt"), "old document");
    EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"koe.txt"});
}

// The write() calls of this process so far as the kernel counts them, or -1 where it does not.
long write_calls() {
    std::ifstream io("/proc/self/io");
    std::string field;
    long value;
    while (io >> field >> value)
        if (field == "syscw:") return value;
    return -1;
}

TEST(OutputFile, WritesInBlocks) {
    DataDir dir;
    long before = write_calls();
    if (before < 0) GTEST_SKIP() << "no write count here (/proc/self/io)";
    OutputDevice* out = output_open(dir.file("doc"), kOutputFile);
    // A document written a byte at a time, as the text writer does.
    for (int i = 0; i < 9000; ++i) output_write(out, "z", 1);
    ASSERT_TRUE(output_close(out));
    EXPECT_EQ(dir.read("doc"), std::string(9000, 'z'));
    EXPECT_LE(write_calls() - before, 9000 / 2048 + 1);
}

TEST(OutputFile, WhyADestinationCannotBeOpened) {
    DataDir dir;
    mkdir(dir.file("sub").c_str(), 0755);
    dir.write("f.txt", "");
    const struct {
        const char* label;
        std::string path;
        OutputKind kind;
        int failure;
    } cases[] = {
        {"a directory", dir.file("SUB"), kOutputFile, kOpenIsDirectory},
        {"a directory given with a slash", dir.file("sub/"), kOutputFile, kOpenIsDirectory},
        {"a missing directory", dir.file("nowhere/koe.txt"), kOutputFile, kOpenNoDirectory},
        {"a file taken for a directory", dir.file("f.txt/koe.txt"), kOutputFile, kOpenNoDirectory},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(output_open(c.path, c.kind), nullptr) << c.label;
        EXPECT_EQ(output_open_failure(), c.failure) << c.label;
    }
    // Ports whose device this machine does not have.
    for (const auto& [name, node] : {std::pair{"LPT1", "/dev/lp0"}, {"LPT2", "/dev/lp1"}, {"COM2", "/dev/ttyS1"}}) {
        struct stat st;
        if (stat(node, &st) == 0) continue;
        EXPECT_EQ(output_open(name, kOutputPort), nullptr) << name;
        EXPECT_EQ(output_open_failure(), kOpenNoDevice) << name;
    }
    set_print_command_for_test(dir.file("no-such-lp"));
    EXPECT_EQ(output_open("prn", kOutputPrinter), nullptr);
    EXPECT_EQ(output_open_failure(), kOpenNoSpooler);
    set_print_command_for_test("lp");
    EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"f.txt", "sub"}));
}

TEST(OutputFile, ADestinationThatTakesNothingIsGivenUpWithEsc) {
    DataDir dir;
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader that never reads: the pipe fills and the writer waits.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    start_with_keys("!ahead Esc");  // typed while the program waits
    OutputDevice* out = output_open(fifo, kOutputFile);
    ASSERT_NE(out, nullptr);
    std::string text(1 << 20, 'w');
    output_write(out, text.data(), text.size());
    EXPECT_FALSE(output_close(out));
    close(reader);
    // No reader at all: the FIFO cannot be opened, and the open does not wait for one.
    EXPECT_EQ(output_open(fifo, kOutputFile), nullptr);
    EXPECT_EQ(output_open_failure(), kOpenNoDevice);
}

// The real system layer, with a sync that brings a signal to the program in the middle of a save.
bool (*real_sync)(SystemHandle) = nullptr;
int signal_in_sync = 0;

TEST(OutputFile, ASignalDuringASaveEndsTheProgramOnceTheFileIsComplete) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        DataDir dir;
        dir.write("koe.txt", "old document");
        std::string text(3 * 4096 + 7, 's');
        pid_t pid = fork();
        if (pid == 0) {
            rlimit no_core = {0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            if (!std::freopen(dir.file("stderr").c_str(), "w", stderr)) _exit(2);
            static OutputSystem system = output_system();
            real_sync = system.files.sync;
            signal_in_sync = signal;
            system.files.sync = [](SystemHandle file) {
                kill(getpid(), signal_in_sync);
                return real_sync(file);
            };
            use_output_system_for_test(&system);
            OutputDevice* out = output_open(dir.file("koe.txt"), kOutputFile);
            output_write(out, text.data(), text.size());
            output_close(out);
            _exit(0);  // not reached: the signal ends the program at the close
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": status " << status;
        EXPECT_EQ(dir.read("koe.txt"), text) << signal;
        EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"koe.txt", "stderr"})) << signal;
        std::string told = dir.read("stderr");
        EXPECT_NE(told.find(dir.file("koe.txt") + " is complete"), std::string::npos) << signal << ": " << told;
    }
}

TEST(OutputFile, TemporariesOfEndedProgramsGoThoseStillWrittenStay) {
    DataDir dir;
    // A program that has ended (waited for), and one that still writes its temporary: its name
    // says a process that no longer runs here, as for a writer on another machine.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string gone = ".ratko-" + std::to_string(ended) + "-0.tmp";
    const std::string written = ".ratko-" + std::to_string(ended) + "-1.tmp";
    dir.write(gone, "left by a killed program");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t writer = fork();
    if (writer == 0) {
        int fd = open(dir.file(written).c_str(), O_WRONLY | O_CREAT, 0666);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        fcntl(fd, F_SETLK, &lock);
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    OutputDevice* out = output_open(dir.file("koe.txt"), kOutputFile);
    ASSERT_NE(out, nullptr);
    output_write(out, "new", 3);
    EXPECT_TRUE(output_close(out));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{written, "koe.txt"}));
}

// A file of another owner whose permission bits allow writing to some, not to this user.
TEST(OutputFile, AFileThisUserMayNotWriteIsReadOnly) {
    DataDir dir;
    dir.write("root.txt", "not yours");
    chmod(dir.path.c_str(), 0777);
    pid_t pid = fork();
    if (pid == 0) {
        // As root: become another user, for whom the file (root's, 0644) is not writable. As any
        // other user: the file's own owner bits forbid writing while the group's allow it.
        if (getuid() == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        } else {
            chmod(dir.file("root.txt").c_str(), 0464);
        }
        bool refused = file_read_only_state(dir.file("root.txt")) == kReadOnly;
        OutputDevice* out = output_open(dir.file("root.txt"), kOutputFile);
        bool not_opened = out == nullptr && output_open_failure() == kOpenNoPermission;
        if (out) output_close(out);
        _exit(refused && not_opened ? 0 : 1);
    }
    chmod(dir.file("root.txt").c_str(), 0644);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("root.txt"), "not yours");
    // Its owner may.
    EXPECT_EQ(file_read_only_state(dir.file("root.txt")), kWritable);
}

}  // namespace
