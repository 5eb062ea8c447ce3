// ratko-monkey: random key streams fed to ratko-script from the main menu on, each stream a
// deterministic function of its seed. A run of KEYS keys is one or more program runs (sessions)
// in one temporary working directory; every session must end without a crash, a sanitizer
// report, a hang or a file outside the temporary directory, with exit code 0, 1, 3 or 100.
//
//   ratko-monkey [options] SEED KEYS
//
// On a failure the run's directory is kept; each failed session has its key file, the working
// directory as the session found it and a replay.sh that runs the session again.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/cp437.h"
#include "text/bank_texts.h"

namespace {

struct Options {
    unsigned long long seed = 0;
    long keys = 0;
    std::string bin = RATKO_SCRIPT_BIN;  // the program under test
    std::string data = RATKO_BUILD_DIR;  // where the sealed sample banks are
    std::string seal = RATKO_SEAL_BIN;   // seals reference files for official exams
    std::string base;                    // parent of the run directories
    int timeout_s = 60;                  // wall clock per session
    int dump_every = 100;                // keys between two screen dumps
    long stuck_keys = 5000;              // keys without a screen change that count as a hang
    long session_keys = 20000;           // most keys given to one program run
    bool keep = false;
    bool keep_refused = false;  // keep the directories of program runs that ended with 1 or 3
    bool verbose = false;
    bool print_keys = false;
};

// ---------------------------------------------------------------------------------------------
// The key stream

// splitmix64: the same numbers on every platform and compiler, unlike <random>'s distributions.
struct Rng {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(((next() >> 32) * n) >> 32); }
};

// How a key acts on a line being typed, for the guard against device names below.
enum LineEffect { kTyped, kErase, kEndsLine, kNoEffect };

struct KeyKind {
    const char* token;  // as the script backend reads it
    int weight;
    LineEffect effect;
    char typed;  // the character a typed key adds to a line
};

// No '/' or '\' (a typed name stays in the working directory), no '*' (a developer diagnostic
// ends the program on it) and no ':' (drive letters). '#' would start a comment: code:35.
std::vector<KeyKind> key_table() {
    std::vector<KeyKind> t;
    // X quits at the main menu: rare, so that a program run gets deep before it ends.
    for (char c = 'a'; c <= 'z'; ++c) t.push_back({nullptr, c == 'x' ? 2 : 10, kTyped, c});
    for (char c = 'A'; c <= 'Z'; ++c) t.push_back({nullptr, 4, kTyped, c});
    // The letters of Finnish and Swedish beyond ASCII, as their CP437 codes (é upper-cases to É).
    for (const char* c : {"ä", "ö", "å", "Ä", "Ö", "Å", "é"}) t.push_back({c, 2, kTyped, '\x80'});
    for (char c = '0'; c <= '9'; ++c) t.push_back({nullptr, 8, kTyped, c});
    for (char c : std::string("+-%?!X")) t.push_back({nullptr, c == 'X' ? 3 : 15, kTyped, c});
    t.push_back({"code:35", 15, kTyped, '#'});
    t.push_back({nullptr, 10, kTyped, '.'});
    t.push_back({"Enter", 60, kEndsLine, 0});
    t.push_back({"Esc", 25, kEndsLine, 0});
    t.push_back({"Tab", 20, kTyped, '\t'});
    t.push_back({"BTab", 10, kNoEffect, 0});
    t.push_back({"Space", 20, kTyped, ' '});
    t.push_back({"BS", 20, kErase, 0});
    for (const char* f : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"})
        t.push_back({f, 5, kNoEffect, 0});
    for (const char* k : {"Home", "Up", "PgUp", "Left", "Right", "End", "Down", "PgDn", "Ins", "Del"})
        t.push_back({k, 6, kNoEffect, 0});
    // Ctrl+K and Ctrl+E start the automatic paper series, Ctrl+W picks the third output channel,
    // Ctrl+C leaves a feedback page; Ctrl+J is Ctrl+Enter.
    for (const char* k : {"C-k", "C-e", "C-w", "C-c"}) t.push_back({k, 4, kTyped, 1});
    t.push_back({"C-j", 4, kEndsLine, 0});
    // '<' holds the screen until '>': '>' comes three times as often.
    t.push_back({nullptr, 5, kNoEffect, '<'});
    t.push_back({nullptr, 15, kTyped, '>'});
    // The rest of the terminal key table: F11, F12, keypad 5, Shift+F1..F10, Ctrl+F1..F10.
    static const char* const kRare[] = {"ext:133", "ext:134", "ext:76", "ext:84", "ext:89",
                                        "ext:93", "ext:94", "ext:99", "ext:103"};
    for (const char* k : kRare) t.push_back({k, 2, kNoEffect, 0});
    return t;
}

struct Key {
    std::string token;
    bool ahead;  // pressed before the program asks (the key-waiting tests see it)
};

// The device names a typed file name must never be: they would open /dev/lp0 or /dev/ttyS0.
bool ends_with_port_name(const std::string& line) {
    if (line.size() < 4) return false;
    std::string tail = line.substr(line.size() - 4);
    for (char& c : tail) c = static_cast<char>(cp437::ascii_upper(c));
    return tail == "LPT1" || tail == "LPT2" || tail == "COM1" || tail == "COM2";
}

// Names typed now and then as a whole, after enough BS to empty a line and before Enter: a name
// written once is found again when a prompt reads a file, and PRN and CON reach the printer and
// the screen. Other typed names are whatever the random keys make of them.
const char* const kNames[] = {"a",   "B",   "ab.1",  "ref", "REF", "koe.txt", "x1.x",  "printed.1", "printed.2", "t1.txt",
                              "TGUIDE", "prn", "PRN", "con", "CON", "..",      "a.b.c", "a.exe",     "off1",      "OFF2"};

// Rarer still, a way from the menu (Esc leads back to it from most places) into an exam from a
// reference file, official (with place, supervisor and examinee) or not, in Finnish (T L ... K/E)
// and in Swedish (T F ... J/N); the official files are those seal_reference_files keeps.
// \x1b is Esc, \b BS, \r Enter.
const char* const kPaths[] = {
    "\x1b\x1b\x1bTL\b\b\b\b\b\b\b\b\b\b\b\boff1\rK\rpaikka\rKvalvoja\rKnimi\rK",
    "\x1b\x1b\x1bTF\b\b\b\b\b\b\b\b\b\b\b\bOFF2\rJ\rort\rJovervakare\rJnamn\rJ",
    "\x1b\x1b\x1bTL\b\b\b\b\b\b\b\b\b\b\b\bref\rE",
    "\x1b\x1b\x1bTF\b\b\b\b\b\b\b\b\b\b\b\bREF\rN",
};

// KEYS keys from SEED. Every line the program reads is a suffix of `line` (the keys typed since
// the last Enter or Esc, less those erased), so a line can only end as a device name when `line`
// does; Enter is then replaced. A hold ('<') can hide keys from the program, which this does not
// follow; the chance of such a name left after it is negligible.
std::vector<Key> generate_keys(unsigned long long seed, long count, int dump_every) {
    static const std::vector<KeyKind> table = key_table();
    int total = 0;
    for (const KeyKind& k : table) total += k.weight;
    Rng rng{seed * 0x2545F4914F6CDD1Dull + 1};
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(count));
    std::string line, burst;
    size_t next_in_burst = 0;
    while (static_cast<long>(keys.size()) < count) {
        const KeyKind* k = nullptr;
        KeyKind from_burst;
        if (next_in_burst == burst.size()) {
            uint32_t r = rng.below(600);
            if (r < 10) burst = std::string(12, '\b') + kNames[rng.below(sizeof kNames / sizeof kNames[0])] + '\r';
            if (r == 10) burst = kPaths[rng.below(sizeof kPaths / sizeof kPaths[0])];
            if (r <= 10) next_in_burst = 0;
        }
        if (next_in_burst < burst.size()) {
            char c = burst[next_in_burst++];
            from_burst = c == '\r'   ? KeyKind{"Enter", 0, kEndsLine, 0}
                         : c == '\x1b' ? KeyKind{"Esc", 0, kEndsLine, 0}
                         : c == '\b' ? KeyKind{"BS", 0, kErase, 0}
                                     : KeyKind{nullptr, 0, kTyped, c};
            k = &from_burst;
        } else {
            int pick = static_cast<int>(rng.below(static_cast<uint32_t>(total)));
            size_t i = 0;
            while (pick >= table[i].weight) pick -= table[i++].weight;
            k = &table[i];
        }
        if (k->effect == kEndsLine && ends_with_port_name(line)) continue;
        if (k->effect == kTyped) line += k->typed;
        if (k->effect == kErase && !line.empty()) line.pop_back();
        if (k->effect == kEndsLine) line.clear();
        if (line.size() > 200) line.erase(0, 100);
        Key key;
        key.token = k->token ? k->token : std::string(1, k->typed);
        if (key.token == "#") key.token = "code:35";  // '#' would start a comment
        // A dump between an early key and the program would hide the key from the key-waiting
        // test, so the keys right after a dump are never early.
        key.ahead = rng.below(100) < 3 && keys.size() % static_cast<size_t>(dump_every) != 0;
        keys.push_back(key);
    }
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Files and directories

bool write_file(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << content;
    f.close();
    return f && chmod(path.c_str(), mode) == 0;
}

std::string read_file(const std::string& path, size_t limit = SIZE_MAX) {
    std::ifstream f(path, std::ios::binary);
    std::string s;
    char buf[65536];
    while (s.size() < limit && f.read(buf, sizeof buf).gcount() > 0)
        s.append(buf, static_cast<size_t>(f.gcount()));
    if (s.size() > limit) s.resize(limit);
    return s;
}

std::vector<std::string> list_dir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

bool is_dir(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void remove_tree(const std::string& path) {
    if (is_dir(path)) {
        chmod(path.c_str(), 0700);
        for (const std::string& n : list_dir(path)) remove_tree(path + "/" + n);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// Copies the regular files and directories under from (the program writes nothing else).
bool copy_tree(const std::string& from, const std::string& to) {
    if (mkdir(to.c_str(), 0700) != 0 && errno != EEXIST) return false;
    bool ok = true;
    for (const std::string& n : list_dir(from)) {
        std::string src = from + "/" + n, dst = to + "/" + n;
        struct stat st;
        if (lstat(src.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            ok = copy_tree(src, dst) && ok;
        } else if (S_ISREG(st.st_mode)) {
            ok = write_file(dst, read_file(src), st.st_mode & 07777) && ok;
        }
    }
    return ok;
}

std::string absolute(const std::string& path) {
    char* r = realpath(path.c_str(), nullptr);
    if (!r) return path;
    std::string s = r;
    free(r);
    return s;
}

std::string dir_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// ---------------------------------------------------------------------------------------------
// One session: one program run on a slice of the stream

// Stand-ins for the print spooler: one that keeps what it is given in the working directory, one
// that takes it and fails, one that fails at once.
const char* const kSpoolers[] = {
    "#!/bin/sh\n# Stand-in print spooler: keeps the document in the working directory.\n"
    "n=1\nwhile [ -e printed.$n ]; do n=$((n+1)); done\ncat > printed.$n\n",
    "#!/bin/sh\n# Stand-in print spooler that reads the document and then fails.\ncat > /dev/null\nexit 1\n",
    "#!/bin/sh\n# Stand-in print spooler that fails without reading.\nexit 1\n",
};

struct Session {
    int number = 0;
    long first = 0;  // index in the stream of its first key
    long count = 0;  // keys given
    const char* language = "su";
    char module = '1';
    unsigned clock_seed = 1;
    std::string today;
    int spooler = 0;
};

struct Outcome {
    bool failed = false;
    std::string failure;  // what went wrong, for the report
    int exit_code = -1;
    long keys_read = 0;  // at least this many keys of the session were read
    int dumps = 0;
    std::string refusal;  // the last screen line of an exit 1 or 3
    int shown_dump = -1;  // the dump shown with a failure: the last one, or where a stuck screen began
};

// Screen dumps without the beep and clock lines, so that a hold's beeping is no change.
std::string screen_content(const std::string& dump) {
    std::string out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("beeps ", 0) != 0 && line.rfind("clock ", 0) != 0) out += line + "\n";
    return out;
}

std::string screen_text(const std::string& dump) {
    std::string out;
    std::istringstream in(dump);
    std::string line;
    for (int y = 0; y < 25 && std::getline(in, line); ++y) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += "  |" + line + "\n";
    }
    return out;
}

std::string dump_name(long index) {
    char name[32];
    std::snprintf(name, sizeof name, "d%07ld", index);
    return name;
}

std::string session_script(const Options& o, const Session& s, const std::vector<Key>& keys) {
    std::string text = "# ratko-monkey seed " + std::to_string(o.seed) + ", session " + std::to_string(s.number) +
                       ": keys " + std::to_string(s.first) + ".." + std::to_string(s.first + s.count - 1) +
                       " of the stream, a screen dump every " + std::to_string(o.dump_every) + " keys\n";
    text += "# the answer to the module question\n";
    text += std::string(1, s.module) + "\n";
    for (long i = 0; i < s.count; ++i) {
        if (i % o.dump_every == 0) text += (i ? "\n" : "") + std::string("!dump ") + dump_name(i) + "\n";
        const Key& k = keys[static_cast<size_t>(s.first + i)];
        if (k.ahead) text += "!ahead ";
        text += k.token + " ";
    }
    return text + "\n";
}

std::string env_line(const Session& s) {
    return "RATKO_SEED=" + std::to_string(s.clock_seed) + " RATKO_TODAY=" + s.today;
}

void write_replay_script(const Options& o, const std::string& dir, const Session& s) {
    std::string text =
        "#!/bin/sh\n"
        "# Runs session " + std::to_string(s.number) + " of ratko-monkey seed " + std::to_string(o.seed) +
        " again: the same keys, clock seed, date and spooler, on a fresh copy of the working\n"
        "# directory as the session found it. Usage: sh replay.sh [RATKO_SCRIPT_BINARY]\n"
        "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
        "bin=${1:-" + shell_quote(o.bin) + "}\n"
        "rm -rf \"$here/replay\"\n"
        "mkdir -p \"$here/replay/out\" \"$here/replay/tmp\"\n"
        "cp -pR \"$here/work-before\" \"$here/replay/work\"\n"
        "cd \"$here/replay/work\" || exit 2\n"
        "PATH=\"$here/bin:$PATH\" RATKO_SCRIPT=\"$here/keys\" RATKO_SCRIPT_OUT=\"$here/replay/out\" \\\n"
        "  RATKO_PROGRAM_DIR=\"$here/../prog\" TMPDIR=\"$here/replay/tmp\" " + env_line(s) + " \\\n"
        "  \"$bin\" " + s.language + "\n"
        "status=$?\n"
        "echo \"exit code $status; screens in $here/replay/out\"\n"
        "exit $status\n";
    write_file(dir + "/replay.sh", text, 0755);
}

// The names in the directories a stray file could land in.
std::set<std::string> snapshot(const std::vector<std::string>& dirs) {
    std::set<std::string> names;
    for (const std::string& d : dirs)
        for (const std::string& n : list_dir(d)) names.insert(d + "/" + n);
    return names;
}

bool has_sanitizer_report(const std::string& err) {
    for (const char* marker : {"Sanitizer", "runtime error:", "==ERROR", "SUMMARY:"})
        if (err.find(marker) != std::string::npos) return true;
    return false;
}

// Texts of the program's own internal-error exits: an exit 1 or 3 with one is a bug.
bool has_internal_error(const std::string& err) {
    for (const char* marker : {"Ohjelmointivirhe", "tekstita(f==NULL"})
        if (err.find(marker) != std::string::npos) return true;
    return false;
}

std::string last_line(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        size_t a = line.find_first_not_of(' ');
        if (a != std::string::npos) last = line.substr(a);
    }
    return last;
}

double now_s() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A backtrace of a hung program through gdb, when there is one.
void backtrace_with_gdb(pid_t pid, const std::string& out_path) {
    pid_t g = fork();
    if (g == 0) {
        int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        std::string p = std::to_string(pid);
        execlp("gdb", "gdb", "-p", p.c_str(), "-batch", "-ex", "thread apply all bt", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (g < 0) return;
    double end = now_s() + 30;
    int status;
    while (waitpid(g, &status, WNOHANG) == 0) {
        if (now_s() > end) {
            kill(g, SIGKILL);
            waitpid(g, &status, 0);
            return;
        }
        usleep(20000);
    }
}

void set_default_env(const char* name, const char* value) {
    if (!std::getenv(name)) setenv(name, value, 1);
}

Outcome run_session(const Options& o, const std::string& root, const Session& s, const std::vector<Key>& keys,
                    const std::vector<std::string>& watched) {
    Outcome r;
    const std::string dir = root + "/session-" + std::to_string(s.number);
    const std::string work = root + "/work", out = dir + "/out", tmp = dir + "/tmp";
    remove_tree(dir);
    mkdir(dir.c_str(), 0700);
    mkdir(out.c_str(), 0700);
    mkdir(tmp.c_str(), 0700);
    mkdir((dir + "/bin").c_str(), 0700);
    write_file(dir + "/bin/lp", kSpoolers[s.spooler], 0755);
    write_file(dir + "/keys", session_script(o, s, keys));
    copy_tree(work, dir + "/work-before");
    write_replay_script(o, dir, s);

    std::set<std::string> before = snapshot(watched);
    double start = now_s();
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(work.c_str()) != 0) _exit(127);
        int in = open("/dev/null", O_RDONLY);
        int so = open((dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int se = open((dir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || so < 0 || se < 0) _exit(127);
        dup2(in, 0);
        dup2(so, 1);
        dup2(se, 2);
        std::string path = dir + "/bin:" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        setenv("PATH", path.c_str(), 1);
        setenv("RATKO_SCRIPT", (dir + "/keys").c_str(), 1);
        setenv("RATKO_SCRIPT_OUT", out.c_str(), 1);
        setenv("RATKO_PROGRAM_DIR", (root + "/prog").c_str(), 1);
        setenv("RATKO_SEED", std::to_string(s.clock_seed).c_str(), 1);
        setenv("RATKO_TODAY", s.today.c_str(), 1);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir + "/user-data").c_str(), 1);
        // Sanitizer reports exit with 86, which no path of the program uses; SIGABRT (sent to a
        // hung run) gives a stack trace.
        set_default_env("ASAN_OPTIONS", "exitcode=86:handle_abort=1:detect_leaks=1");
        set_default_env("UBSAN_OPTIONS", "exitcode=86:print_stacktrace=1");
        execl(o.bin.c_str(), o.bin.c_str(), s.language, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool timed_out = false;
    for (;;) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (now_s() - start > o.timeout_s) {
            timed_out = true;
            backtrace_with_gdb(pid, dir + "/hang-backtrace");
            kill(pid, SIGABRT);
            double end = now_s() + 10;
            while (waitpid(pid, &status, WNOHANG) == 0 && now_s() < end) usleep(20000);
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    // Spoolers left behind by a killed run.
    kill(-pid, SIGKILL);

    std::string err = read_file(dir + "/stderr", 1 << 20);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    // Keys read: the dump before key i is written when the program asks for key i.
    std::vector<std::string> dumps;
    for (long i = 0; i < s.count; i += o.dump_every)
        if (access((out + "/" + dump_name(i) + ".screen").c_str(), F_OK) == 0) dumps.push_back(dump_name(i));
    r.dumps = static_cast<int>(dumps.size());
    r.keys_read = r.exit_code == 100 ? s.count : static_cast<long>(r.dumps - 1) * o.dump_every;
    if (r.keys_read < 0) r.keys_read = 0;

    std::ostringstream why;
    if (timed_out) {
        why << "hang: no end after " << o.timeout_s << " s (backtrace in " << dir << "/hang-backtrace)";
    } else if (WIFSIGNALED(status)) {
        why << "crash: signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
    } else if (has_sanitizer_report(err)) {
        why << "sanitizer report, exit code " << r.exit_code;
    } else if (r.exit_code == 1 || r.exit_code == 3) {
        if (has_internal_error(err)) why << "internal error exit " << r.exit_code;
        r.refusal = last_line(err);
    } else if (r.exit_code != 0 && r.exit_code != 100) {
        why << "exit code " << r.exit_code;
    } else if (!err.empty()) {
        why << "output on standard error with exit code " << r.exit_code;
    }
    if (why.str().empty()) {
        std::set<std::string> after = snapshot(watched);
        for (const std::string& n : after)
            if (!before.count(n)) why << (why.str().empty() ? "file created outside the run directory:" : "") << " " << n;
    }
    if (why.str().empty()) {
        // A hang that still reads keys: the screen unchanged over stuck_keys keys.
        std::string previous;
        int same = 0;
        for (size_t i = 0; i < dumps.size(); ++i) {
            std::string content = screen_content(read_file(out + "/" + dumps[i] + ".screen"));
            same = content == previous ? same + 1 : 0;
            previous = content;
            if (static_cast<long>(same) * o.dump_every >= o.stuck_keys) {
                long from = static_cast<long>(i - static_cast<size_t>(same)) * o.dump_every;
                r.shown_dump = static_cast<int>(i) - same;
                why << "stuck: the screen did not change from key " << from << " to key "
                    << static_cast<long>(i) * o.dump_every << " of the session";
                break;
            }
        }
    }
    r.failed = !why.str().empty();
    r.failure = why.str();

    if (r.failed) {
        std::printf("monkey: FAILED seed %llu session %d (%s, module %c, %s, spooler %d): %s\n", o.seed, s.number,
                    s.language, s.module, env_line(s).c_str(), s.spooler, r.failure.c_str());
        if (!err.empty()) {
            std::string text = err.size() > 6000 ? err.substr(0, 6000) + "\n[...]\n" : err;
            std::printf("--- standard error\n%s", text.c_str());
            if (text.back() != '\n') std::printf("\n");
        }
        if (!dumps.empty()) {
            size_t shown = r.shown_dump >= 0 ? static_cast<size_t>(r.shown_dump) : dumps.size() - 1;
            long at = static_cast<long>(shown) * o.dump_every;
            std::printf("--- the screen when the program asked for key %ld of the session\n%s", at,
                        screen_text(read_file(out + "/" + dumps[shown] + ".screen")).c_str());
            std::printf("--- keys %ld.. of the session from there (the next ones are in the key file)\n ", at);
            for (long i = at; i < std::min(s.count, at + o.dump_every); ++i) {
                const Key& k = keys[static_cast<size_t>(s.first + i)];
                std::printf(" %s%s", k.ahead ? "!ahead " : "", k.token.c_str());
            }
            std::printf("\n");
        } else {
            std::printf("--- the failure came before the first random key\n");
        }
        std::printf("--- replay: sh %s/replay.sh   (keys in %s/keys)\n", dir.c_str(), dir.c_str());
        std::fflush(stdout);
    } else if (!o.keep && !(o.keep_refused && !r.refusal.empty())) {
        remove_tree(dir);
    }
    return r;
}

// The names of the official reference files that seal_reference_files keeps in the working
// directory, so that official exams can be taken from them.
const char* const kOfficialNames[] = {"off1", "OFF2"};

// A file the program saved as an exam reference file: its second line names a statement file.
bool is_reference_file(const std::string& path) {
    std::string text = read_file(path, 256);
    size_t end = text.find('\n');
    if (end == std::string::npos) return false;
    for (const TextPair& module : bank_text::kBankFileName)
        for (const char* bank : module.text)
            if (text.compare(end + 1, std::strlen(bank) + 1, std::string(bank) + " ") == 0) return true;
    return false;
}

// Runs a tool quietly; its exit code, or -1.
int run_quietly(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Keeps the official reference files in the working directory (when there is a ratko-seal): one
// that is missing, or that the program overwrote, is sealed from a reference file the program
// saved, and made read-only so that the program does not write over it again.
void seal_reference_files(const Options& o, const std::string& work, const std::string& scratch) {
    if (access(o.seal.c_str(), X_OK) != 0) return;
    std::vector<std::string> names = list_dir(work);
    std::sort(names.begin(), names.end());
    size_t next = 0;
    for (const char* official : kOfficialNames) {
        std::string to = work + "/" + official;
        if (access(to.c_str(), F_OK) == 0 && run_quietly({o.seal, "--check", to}) == 0) continue;
        while (next < names.size() && !is_reference_file(work + "/" + names[next])) ++next;
        if (next == names.size()) return;
        std::string from = work + "/" + names[next++], sealed = scratch + "/sealed";
        if (run_quietly({o.seal, from, sealed}) == 0 && rename(sealed.c_str(), to.c_str()) == 0)
            chmod(to.c_str(), 0444);
    }
}

Session make_session(Rng& rng, int number, long first, long count) {
    Session s;
    s.number = number;
    s.first = first;
    s.count = count;
    s.language = rng.below(2) ? "sv" : "su";
    s.module = rng.below(2) ? '2' : '1';
    s.clock_seed = static_cast<unsigned>(rng.below(65536));
    char today[16];
    std::snprintf(today, sizeof today, "%04u-%02u-%02u", 2020 + rng.below(15), 1 + rng.below(12), 1 + rng.below(28));
    s.today = today;
    uint32_t p = rng.below(10);
    s.spooler = p < 8 ? 0 : p == 8 ? 1 : 2;
    return s;
}

bool parse_long(const char* text, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return *text && *end == '\0' && errno == 0 && value >= 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: ratko-monkey [options] SEED KEYS\n"
                 "  --bin PATH          ratko-script to test (default: the one built beside this)\n"
                 "  --data DIR          directory of the sealed sample banks\n"
                 "  --seal PATH         ratko-seal, to make official reference files (default: the one built\n"
                 "                      beside this; none: no official exams)\n"
                 "  --base DIR          where the run directory goes (default: $TMPDIR or /tmp)\n"
                 "  --timeout SECONDS   wall-clock limit of one program run (60)\n"
                 "  --dump-every KEYS   keys between screen dumps (100)\n"
                 "  --stuck KEYS        keys without a screen change that count as a hang (5000)\n"
                 "  --session KEYS      most keys given to one program run (20000)\n"
                 "  --keep              keep the run directory after a run without failures\n"
                 "  --keep-refused      keep the directories of program runs that ended with 1 or 3\n"
                 "  --print-keys        print the key script of the whole stream and stop\n"
                 "  -v                  one line per program run\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](long long lo) -> long long {
            long long v = -1;
            if (i + 1 >= argc || !parse_long(argv[++i], v) || v < lo) {
                std::fprintf(stderr, "ratko-monkey: %s needs a number of at least %lld\n", a.c_str(), lo);
                std::exit(2);
            }
            return v;
        };
        if (a == "--bin" && i + 1 < argc) {
            o.bin = argv[++i];
        } else if (a == "--seal" && i + 1 < argc) {
            o.seal = argv[++i];
        } else if (a == "--data" && i + 1 < argc) {
            o.data = argv[++i];
        } else if (a == "--base" && i + 1 < argc) {
            o.base = argv[++i];
        } else if (a == "--timeout") {
            o.timeout_s = static_cast<int>(std::min(value(1), 86400LL));
        } else if (a == "--dump-every") {
            o.dump_every = static_cast<int>(std::min(value(1), 1000000LL));
        } else if (a == "--stuck") {
            o.stuck_keys = static_cast<long>(value(1));
        } else if (a == "--session") {
            o.session_keys = static_cast<long>(value(1));
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--keep-refused") {
            o.keep_refused = true;
        } else if (a == "--print-keys") {
            o.print_keys = true;
        } else if (a == "-v") {
            o.verbose = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage();
        } else {
            positional.push_back(argv[i]);
        }
    }
    long long seed, count;
    if (positional.size() != 2 || !parse_long(positional[0], seed) || !parse_long(positional[1], count) || count < 1)
        return usage();
    o.seed = static_cast<unsigned long long>(seed);
    o.keys = static_cast<long>(count);

    std::vector<Key> keys = generate_keys(o.seed, o.keys, o.dump_every);
    if (o.print_keys) {
        Session all;
        all.count = o.keys;
        std::fputs(session_script(o, all, keys).c_str(), stdout);
        return 0;
    }

    if (o.base.empty()) o.base = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    mkdir(o.base.c_str(), 0700);
    o.base = absolute(o.base);
    o.bin = absolute(o.bin);
    if (access(o.bin.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "ratko-monkey: %s is not a program\n", o.bin.c_str());
        return 2;
    }
    const std::string root = o.base + "/monkey-" + std::to_string(o.seed);
    remove_tree(root);
    if (mkdir(root.c_str(), 0700) != 0 || mkdir((root + "/prog").c_str(), 0700) != 0 ||
        mkdir((root + "/work").c_str(), 0700) != 0) {
        std::fprintf(stderr, "ratko-monkey: cannot make %s\n", root.c_str());
        return 2;
    }
    for (const char* name : bank_text::kDataFiles) {
        std::string from = o.data + "/" + name;
        if (access(from.c_str(), R_OK) != 0 || !write_file(root + "/prog/" + name, read_file(from))) {
            std::fprintf(stderr, "ratko-monkey: cannot copy the sealed bank %s\n", from.c_str());
            return 2;
        }
    }

    // Where a stray file could land: beside the program, the banks, the run directory and this
    // process; outside the run directory nothing may appear.
    char cwd[PATH_MAX];
    std::set<std::string> dirs = {dir_of(o.bin), absolute(o.data), o.base, getcwd(cwd, sizeof cwd) ? cwd : "."};
    std::vector<std::string> watched(dirs.begin(), dirs.end());

    Rng session_rng{o.seed ^ 0xA0761D6478BD642Full};
    double start = now_s();
    long position = 0, read = 0;
    int sessions = 0, quits = 0, refusals = 0, exhausted = 0, failures = 0;
    while (position < o.keys) {
        long count_here = std::min(o.session_keys, o.keys - position);
        Session s = make_session(session_rng, sessions++, position, count_here);
        Outcome r = run_session(o, root, s, keys, watched);
        if (!r.failed) seal_reference_files(o, root + "/work", root);
        read += r.keys_read;
        if (r.failed) ++failures;
        if (r.exit_code == 0) ++quits;
        if (r.exit_code == 100) ++exhausted;
        if (r.exit_code == 1 || r.exit_code == 3) ++refusals;
        if (o.verbose || (!r.failed && !r.refusal.empty()))
            std::printf("monkey: seed %llu session %d (%s, module %c): keys %ld.., exit %d, %ld keys read%s%s\n",
                        o.seed, s.number, s.language, s.module, s.first, r.exit_code, r.keys_read,
                        r.refusal.empty() ? "" : ": ", r.refusal.c_str());
        // A run that ended early goes on from the next dump after the last one it reached, so
        // that a stream quitting at once cannot repeat for ever.
        position += r.exit_code == 100 ? count_here : std::min(count_here, static_cast<long>(r.dumps) * o.dump_every);
        if (r.exit_code != 100 && r.dumps == 0) position += std::min(count_here, static_cast<long>(o.dump_every));
        std::fflush(stdout);
        // The rest of the stream would start from whatever the failure left behind.
        if (r.failed) break;
    }
    std::printf("monkey: seed %llu: %ld keys, at least %ld read in %d program runs (%d ran out of keys, %d quit, "
                "%d refused)%s, %.1f s\n",
                o.seed, o.keys, read, sessions, exhausted, quits, refusals, failures ? ", FAILED" : "", now_s() - start);
    if (failures) {
        std::printf("monkey: seed %llu: run directory kept: %s\n", o.seed, root.c_str());
        return 1;
    }
    if (!o.keep && !(o.keep_refused && refusals)) remove_tree(root);
    return 0;
}
