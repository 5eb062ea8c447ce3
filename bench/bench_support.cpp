// Helpers of the benchmark on POSIX.

#include "bench_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// Gives the benchmark its contact with the operating system: scratch directories, whole-file reads
// and writes, child processes, and the kernel's figures about the running process under /proc.
// Failures come back as false or -1 for the caller to judge, while a scratch directory that cannot
// be made ends the process with code 2. run_child is the largest piece: it prepares environment
// and arguments, forks, drains the child's output and then reaps it. The functions keep no state
// between calls.
extern char** environ;

TempDir::TempDir(const char* tag) {
    std::string pattern = std::string("/tmp/ratko-bench-") + tag + "-XXXXXX";
    // mkdtemp replaces the six X in place, so the template has to be a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    path = name.data();
}

TempDir::~TempDir() {
    // The program makes the banks it has read read-only; the directory itself stays writable.
    std::string cmd = "rm -rf '" + path + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path.c_str());
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes what is still buffered, so a write error that shows up this late still
    // counts in the result.
    out.close();
    return static_cast<bool>(out);
}

bool read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

bool copy_executable(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!read_file(from, bytes) || !write_file(to, bytes)) return false;
    return chmod(to.c_str(), 0755) == 0;
}

int run_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
              std::string* out, rusage* usage) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) entries.emplace_back(*e);
    for (const std::string& change : env) {
        // The name keeps its equals sign, so "PATH=/x" replaces an entry starting with "PATH=" and
        // leaves "PATHEXT=..." alone. A change no longer than its name, such as "PATH=", ends as a
        // removal.
        std::string name = change.substr(0, change.find('=') + 1);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; }),
                      entries.end());
        if (change.size() > name.size()) entries.push_back(change);
    }
    // These pointers lead into entries and argv_copy, so neither vector may change from here until
    // execve.
    std::vector<char*> envp, args;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = argv;
    for (std::string& a : argv_copy) args.push_back(a.data());
    args.push_back(nullptr);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        int null_in = open("/dev/null", O_RDONLY);
        if (null_in >= 0) dup2(null_in, STDIN_FILENO);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        execve(args[0], args.data(), envp.data());
        // _exit leaves alone the stdio buffers inherited from the parent, which exit would flush a
        // second time.
        _exit(127);
    }
    // The parent gives up its write end, or read would not see the end of the output. Draining
    // comes before wait4 because a child that fills the pipe blocks until someone reads.
    close(pipe_fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    rusage ru {};
    if (wait4(pid, &status, 0, &ru) != pid) return -1;
    if (out) *out = text;
    if (usage) *usage = ru;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t m = values.size() / 2;
    // Sorted 1, 2, 3 gives index 1, value 2; sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

MemoryStatus memory_status() {
    char text[4096];
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
    if (fd >= 0) close(fd);
    MemoryStatus m;
    if (n <= 0) return m;
    text[n] = 0;
    auto field = [&](const char* name) {
        const char* at = std::strstr(text, name);
        // atol skips the blanks after the name and stops at the unit: "VmRSS:   1234 kB" gives
        // 1234.
        return at ? std::atol(at + std::strlen(name)) : -1L;
    };
    m.peak_resident = field("VmHWM:");
    m.resident = field("VmRSS:");
    m.peak_size = field("VmPeak:");
    return m;
}

long write_calls() {
    char text[1024];
    int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
    if (fd >= 0) close(fd);
    if (n <= 0) return -1;
    text[n] = 0;
    const char* at = std::strstr(text, "syscw:");
    return at ? std::atol(at + 6) : -1;
}

long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
