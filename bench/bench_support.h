// Small helpers shared by the parts of the benchmark: temporary directories, files, child
// processes and medians.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

// A fresh directory under /tmp, removed with its files when the object goes.
struct TempDir {
    std::string path;
    explicit TempDir(const char* tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

bool write_file(const std::string& path, const std::string& bytes);
bool read_file(const std::string& path, std::string& bytes);
bool copy_executable(const std::string& from, const std::string& to);

// Runs argv[0] with the extra environment entries ("NAME=value"; "NAME=" alone removes NAME)
// in directory cwd; collects its standard output and its resource usage. Returns the exit code,
// or -1 when it could not be run or ended by a signal.
int run_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
              std::string* out, rusage* usage);

double median(std::vector<double> values);
// Figures of /proc/self/status in KB, read in one pass.
struct MemoryStatus {
    long peak_resident = -1;  // VmHWM
    long resident = -1;       // VmRSS
    long peak_size = -1;      // VmPeak: the address space, touched or not
};
MemoryStatus memory_status();
// The write-type system calls (write, writev, pwrite, ...) this process has made, as the kernel
// counts them in /proc/self/io; -1 where it does not.
long write_calls();
// Size of a file in bytes, -1 when it is missing.
long file_size(const std::string& path);
