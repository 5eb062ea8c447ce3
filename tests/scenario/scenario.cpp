// The scenario runner: one scripted program run in a fresh temporary directory.

#include "scenario.h"

#include <dirent.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Sets up a temporary directory tree, runs the program there as a child process and turns the
// files it leaves into a ScenarioResult. Environment variables decide whether the native, Windows
// or web build is started, and the command is worked out before the fork. The child gets its
// script, output folder and seed through its environment; the parent waits, reads everything back
// and only then deletes the tree. The sealing tool runs through a shell instead, in a scratch
// directory that all its calls share until exit. A file that can't be opened reads as an empty
// string.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary);
    f << content;
}

// Reads 25 text rows, a line "--", 25 rows of colours and then lines of a key with its values. A
// dump cut short comes back with valid still false, holding what was read so far.
ScreenDump parse_dump(const std::string& text) {
    ScreenDump d;
    std::istringstream in(text);
    std::string line;
    for (int y = 0; y < 25 && std::getline(in, line); ++y) d.text.push_back(line);
    if (!std::getline(in, line) || line != "--") return d;
    for (int y = 0; y < 25 && std::getline(in, line); ++y) {
        std::vector<int> row;
        // Each cell is two hex digits: "0B1F" gives 11 and 31. Writing the bound as x + 1 < size
        // keeps an empty line from wrapping below zero.
        for (size_t x = 0; x + 1 < line.size(); x += 2) row.push_back(std::stoi(line.substr(x, 2), nullptr, 16));
        d.attrs.push_back(row);
    }
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string key;
        f >> key;
        if (key == "cursor") f >> d.cursor_x >> d.cursor_y;
        if (key == "beeps") f >> d.beeps;
        if (key == "clock") f >> d.clock_ms;
    }
    d.valid = d.text.size() == 25 && d.attrs.size() == 25;
    return d;
}

std::vector<std::string> list_dir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// The names are collected before anything is deleted, so the directory isn't changed while it is
// being read.
void remove_tree(const std::string& dir) {
    for (const std::string& name : list_dir(dir)) {
        std::string path = dir + "/" + name;
        struct stat st {};
        // lstat doesn't follow links, so a link to a directory is unlinked itself and its target
        // is left alone.
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // A scenario may leave a directory without write permission, and its entries couldn't
            // be removed until that is restored.
            chmod(path.c_str(), 0700);
            remove_tree(path);
        } else {
            unlink(path.c_str());
        }
    }
    rmdir(dir.c_str());
}

const char* const kSampleData[] = {"T1.TXT", "T1S.TXT", "T2.TXT", "T2S.TXT", "TOPAS", "TGUIDE"};

// With RATKO_SCENARIO_WINDOWS naming the Windows build, its programs run under wine
// (RATKO_WINE_RUN, tools/wine-run.sh) in place of this build's.
std::string windows_build() {
    // Unset and empty both give "", which the callers take to mean that the Windows build isn't in
    // use.
    const char* dir = std::getenv("RATKO_SCENARIO_WINDOWS");
    return dir ? dir : "";
}

// A path of this system as wine's programs name it (Z: is the root).
std::string windows_path(std::string path) {
    if (path.empty()) return "";  // an empty setting stays empty
    for (char& c : path)
        if (c == '/') c = '\\';
    // For example "/tmp/a" becomes "Z:\tmp\a".
    return "Z:" + path;
}

// The command line that starts a program of the build under test.
std::vector<std::string> program_command(const char* native, const char* windows_name) {
    if (windows_build().empty()) return {native};
    const char* run = std::getenv("RATKO_WINE_RUN");
    // The program's path must stay last: run_scenario takes it from command.back() when it has to
    // start it through cmd.
    return {run ? run : "wine-run.sh", windows_build() + "/wine-prefix", windows_build() + "/" + windows_name};
}

std::string build_dir() { return windows_build().empty() ? std::string(RATKO_BUILD_DIR) : windows_build(); }

// The script program run: this build's, the Windows build's under wine, or with RATKO_SCENARIO_WEB
// naming the web build's ratko-script.js, that one under node (found on PATH before a scenario
// changes PATH).
std::vector<std::string> script_command() {
    if (!windows_build().empty()) return program_command(RATKO_SCRIPT_BIN, "ratko-script.exe");
    const char* web = std::getenv("RATKO_SCENARIO_WEB");
    if (!web) return {RATKO_SCRIPT_BIN};
    std::istringstream path(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    std::string node = "node";
    for (std::string dir; std::getline(path, dir, ':');)
        if (access((dir + "/node").c_str(), X_OK) == 0) {
            // execv doesn't search PATH, so the full path found here goes into the command.
            node = dir + "/node";
            break;
        }
    return {node, web};
}

}  // namespace

bool scenario_on_web() { return std::getenv("RATKO_SCENARIO_WEB") != nullptr; }

bool scenario_on_windows() { return !windows_build().empty(); }

std::string ScreenDump::row(int y) const {
    // A dump the run never made has no rows, and at() then throws instead of reading outside the
    // vector.
    std::string s = text.at(static_cast<size_t>(y - 1));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is "".
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

int ScreenDump::find(const std::string& utf8) const {
    for (size_t y = 0; y < text.size(); ++y)
        if (text[y].find(utf8) != std::string::npos) return static_cast<int>(y) + 1;
    return 0;
}

ScenarioResult run_scenario(const Scenario& s) {
    // mkdtemp writes the chosen name into this array, so it can't be a string literal.
    char templ[] = "/tmp/ratko-scenario-XXXXXX";
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    const std::string root = templ;
    // Program files, current directory and dumps are kept apart, so work_files in the result holds
    // just what is in the current directory.
    const std::string prog = root + "/prog", work = root + "/work", out = root + "/out";
    mkdir(prog.c_str(), 0700);
    mkdir(work.c_str(), 0700);
    mkdir(out.c_str(), 0700);
    write_file(root + "/keys", s.keys);
    if (s.sample_banks)
        for (const char* name : kSampleData)
            if (std::find(s.sample_files_left_out.begin(), s.sample_files_left_out.end(), name) ==
                s.sample_files_left_out.end())
                write_file(prog + "/" + name, read_file(build_dir() + "/" + name));
    // Written after the sample banks, so a scenario's file replaces a sample of the same name.
    for (const auto& [name, content] : s.program_files) write_file(prog + "/" + name, content);
    for (const auto& [name, content] : s.work_files) write_file(work + "/" + name, content);
    const bool printer = s.fake_printer || !s.printer_script.empty();
    if (printer) {
        mkdir((root + "/bin").c_str(), 0700);
        write_file(root + "/bin/lp", "#!/bin/sh\n" + (s.fake_printer ? std::string(
                                         "n=1\nwhile [ -e printed.$n ]; do n=$((n+1)); done\ncat > printed.$n\n")
                                                                   : s.printer_script));
        chmod((root + "/bin/lp").c_str(), 0755);
    }

    std::vector<std::string> command = script_command();
    pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers inherited from the parent; one of them would delete the
        // scratch directory the tests still use.
        if (chdir(work.c_str()) != 0) _exit(127);
        setenv("RATKO_SCRIPT", (root + "/keys").c_str(), 1);
        setenv("RATKO_SCRIPT_OUT", out.c_str(), 1);
        setenv("RATKO_PROGRAM_DIR", prog.c_str(), 1);
        setenv("RATKO_SEED", std::to_string(s.seed).c_str(), 1);
        // The practice history stays in the run's own folder unless the scenario names one.
        setenv("XDG_DATA_HOME", (root + "/user-data").c_str(), 1);
        for (const auto& [name, value] : s.env) setenv(name.c_str(), value.c_str(), 1);
        if (printer) setenv("PATH", (root + "/bin:" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")).c_str(), 1);
        FILE* o = freopen((root + "/stdout").c_str(), "w", stdout);
        (void)o;
        // No blank stands before && in the line built here, since cmd would take it into the value
        // of APPDATA.
        if (scenario_on_windows() && s.env.count("XDG_DATA_HOME")) {
            // The Windows build keeps the history in %APPDATA%, which wine sets for every program
            // it starts: a command prompt sets it to the scenario's folder for the program.
            std::string line = "set APPDATA=" + windows_path(s.env.at("XDG_DATA_HOME")) + "&& " + windows_path(command.back());
            for (const std::string& a : s.args) line += " " + a;
            command.back() = "cmd";
            command.insert(command.end(), {"/c", line});
        } else {
            command.insert(command.end(), s.args.begin(), s.args.end());
        }
        std::vector<char*> argv;
        // The pointers refer to the strings in command, which must not change from here until
        // execv.
        for (std::string& a : command) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The alarm survives execv. If it ends the program, the exit code below becomes 128 plus
        // the signal number, 128 + 14 = 142.
        alarm(60);  // a run that never ends is a failure, not a hung test
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    ScenarioResult r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.standard_output = read_file(root + "/stdout");
    for (const std::string& name : list_dir(out)) {
        // Both suffixes, ".screen" and ".moment", are seven characters long. The screen named
        // final goes into its own field, while its moment stays in the map under "final".
        if (name.size() > 7 && name.substr(name.size() - 7) == ".screen") {
            ScreenDump d = parse_dump(read_file(out + "/" + name));
            std::string key = name.substr(0, name.size() - 7);
            if (key == "final")
                r.final_screen = d;
            else
                r.dumps[key] = d;
        }
        if (name.size() > 7 && name.substr(name.size() - 7) == ".moment")
            r.moments[name.substr(0, name.size() - 7)] = read_file(out + "/" + name);
    }
    std::istringstream beeps(read_file(out + "/beeps.log"));
    for (long t; beeps >> t;) r.beeps.push_back(t);
    for (const std::string& name : list_dir(work)) r.work_files[name] = read_file(work + "/" + name);
    remove_tree(root);
    return r;
}

// The handler is registered after dir has been constructed, so at exit it runs before dir is
// destroyed and can still read the path.
std::string tool_scratch_dir() {
    static std::string dir;
    if (dir.empty()) {
        char name[] = "/tmp/ratko-seal-test-XXXXXX";
        dir = mkdtemp(name);
        std::atexit([] { remove_tree(dir); });
    }
    return dir;
}

std::string latin1_locale_dir() {
    static const std::string dir = [] {
        std::string d = tool_scratch_dir() + "/locales";
        std::string command =
            "mkdir -p " + d + " && localedef -c -i fi_FI -f ISO-8859-1 " + d + "/fi_FI.ISO-8859-1 >/dev/null 2>&1";
        // localedef may end with a warning status, so its exit code isn't judged: system() need
        // only have started a shell, and the locale's presence decides.
        return std::system(command.c_str()) >= 0 && access((d + "/fi_FI.ISO-8859-1").c_str(), F_OK) == 0 ? d
                                                                                                         : "";
    }();
    return dir;
}

ToolResult run_seal_tool(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    // Bounded, so that a tool that hangs or grows without end fails the test instead of the machine
    // (wine reserves more address space than the bound allows, and takes longer to start).
    std::string cmd = scenario_on_windows() ? "" : "ulimit -v 1000000; ";
    cmd += "LC_ALL=C.UTF-8 ";
    // These follow LC_ALL, and the shell lets the later assignment win, so env can name another
    // locale. Values and arguments stand in single quotes and must not contain one.
    for (const auto& [name, value] : env) cmd += name + "='" + value + "' ";
    cmd += scenario_on_windows() ? "timeout 30 " : "timeout 10 ";
    for (const std::string& word : program_command(RATKO_SEAL_BIN, "ratko-seal.exe")) cmd += "'" + word + "' ";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    ToolResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // The output is read to its end first, so the tool can't block on a full pipe. When timeout
    // stops the tool, the exit code is 124.
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool tool_output_has(const std::string& output, const std::string& utf8) {
    if (!scenario_on_windows()) return output.find(utf8) != std::string::npos;
    std::vector<int> pattern;  // bytes; -1 for any
    iconv_t to_1252 = iconv_open("CP1252", "UTF-8");
    for (size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the character's length: "ä" starts with 0xC3, below 0xE0, so two
        // bytes are taken. The length is capped at what is left of the text.
        size_t length = std::min<size_t>(lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4, utf8.size() - i);
        std::string in = utf8.substr(i, length);
        char out[4];
        char* in_at = in.data();
        char* out_at = out;
        size_t in_left = length, out_left = sizeof out;
        // Only a conversion to exactly one byte counts: "ä" gives 0xE4, while "Ω" isn't in the
        // code page and becomes -1.
        bool one_byte = iconv(to_1252, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1) &&
                        out_left == sizeof out - 1;
        pattern.push_back(one_byte ? static_cast<unsigned char>(out[0]) : -1);
        i += length;
    }
    iconv_close(to_1252);
    // Adding on the left avoids an unsigned subtraction that would wrap when the output is shorter
    // than the pattern.
    for (size_t at = 0; at + pattern.size() <= output.size(); ++at)
        if (std::equal(pattern.begin(), pattern.end(), output.begin() + static_cast<long>(at),
                       [](int p, char c) { return p < 0 || p == static_cast<unsigned char>(c); }))
            return true;
    return false;
}

std::string seal_with_tool(const std::string& content, bool from_utf8) {
    static int serial = 0;
    // The serial number gives each call its own pair of files in the shared scratch directory.
    std::string in = tool_scratch_dir() + "/in" + std::to_string(++serial);
    std::string out = in + ".sealed";
    write_file(in, content);
    std::vector<std::string> args;
    if (from_utf8) args.push_back("--from-utf8");
    args.push_back(in);
    args.push_back(out);
    ToolResult r = run_seal_tool(args);
    // Throwing with the tool's own output makes a bad bank fail the test here, before a run with
    // an empty file could give puzzling results.
    if (r.exit_code != 0)
        throw std::runtime_error("ratko-seal failed on " + in + " (exit code " + std::to_string(r.exit_code) + "): " +
                                 r.output);
    return read_file(out);
}
