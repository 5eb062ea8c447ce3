// The terminal program in a pseudo-terminal: keys go in one at a time, and what comes out until
// the terminal has been quiet for a while is what that key cost.

#include "terminal_bytes.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

long elapsed_ms(Clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Output read until none has come for quiet_ms, but not before at_least_ms nor after at_most_ms.
std::string drain(int fd, int quiet_ms, int at_least_ms = 0, int at_most_ms = 10000, double* last_byte_ms = nullptr) {
    // Time spent counts from this call. A wait is normally quiet_ms, stretched to reach
    // at_least_ms and cut off at at_most_ms. With 600, 3800 and 15000, a wait starting at 1000 ms
    // lasts up to 2800 ms, and one starting at 14700 ms at most 300 ms.
    std::string out;
    Clock::time_point start = Clock::now();
    for (;;) {
        long spent = elapsed_ms(start);
        if (spent >= at_most_ms) break;
        long wait = quiet_ms;
        if (spent < at_least_ms) wait = std::max<long>(wait, at_least_ms - spent);
        pollfd p = {fd, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(std::min<long>(wait, at_most_ms - spent)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (elapsed_ms(start) >= at_least_ms) break;
            continue;
        }
        char buf[8192];
        ssize_t n = read(fd, buf, sizeof buf);
        // A hang-up also makes poll return a positive count, so it is this read that ends the loop
        // then.
        if (n <= 0) break;  // the program has gone
        out.append(buf, static_cast<size_t>(n));
        // Overwritten after every read, so the quiet wait at the end is not part of the figure;
        // with no output the caller's value stays untouched.
        if (last_byte_ms) *last_byte_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return out;
}

bool send(int fd, const char* keys) {
    size_t n = std::strlen(keys);
    return write(fd, keys, n) == static_cast<ssize_t>(n);
}

// Keeps reading while it waits, because a child blocked on a full terminal buffer could not finish
// its exit. The 40 rounds of up to 50 ms give it about 2 seconds before SIGKILL. The child is
// reaped on both paths; fd stays open for the caller to close.
void end_child(pid_t pid, int fd) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        drain(fd, 50, 0, 50);
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A pause longer than this inside one response would push the rest of it into the next key's
// figures.
constexpr int kQuietMs = 250;

// Characters the terminal is asked to show: escape sequences and control codes left out, a UTF-8
// character counted once.
long printed_characters(const std::string& bytes) {
    long count = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B && i + 1 < bytes.size()) {
            unsigned char next = static_cast<unsigned char>(bytes[++i]);
            // The scan stops before the final byte, so ESC [ 1 ; 3 1 m followed by A counts as one
            // character. A sequence cut off by the end of the string just ends the loop.
            if (next == '[') {
                while (i + 1 < bytes.size() && !(bytes[i + 1] >= 0x40 && bytes[i + 1] <= 0x7E)) ++i;
                ++i;  // the final byte
            } else if (next == '(' || next == ')') {
                ++i;  // the character set
            }
            continue;
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the two bytes C3 A4 count
        // once, at C3.
        if (c < 0x20 || c == 0x7F || (c & 0xC0) == 0x80) continue;
        ++count;
    }
    return count;
}

KeyOutput output_of(const std::string& bytes, double last_byte_ms) {
    KeyOutput k;
    k.last_byte_ms = last_byte_ms;
    k.bytes = static_cast<long>(bytes.size());
    k.printed = printed_characters(bytes);
    k.sent = bytes;
    return k;
}

}  // namespace

std::string escaped(const std::string& bytes) {
    std::string s;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and pass through
    // unchanged.
    for (unsigned char c : bytes) {
        char buf[8];
        if (c == 0x1B)
            s += "\\e";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        } else
            s += static_cast<char>(c);
    }
    return s;
}

// Plays one fixed key sequence and stores what each step sent. The order matters, since every key
// acts on the screen the one before it left. ok turns true only at the very end; each earlier
// return leaves it false with error set.
TerminalSession measure_terminal_session(const std::string& program, const std::string& bank) {
    TerminalSession result;
    TempDir dir("tty");
    std::string copy = dir.file("ratko");
    if (!copy_executable(program, copy) || !write_file(dir.file("T1.TXT"), bank)) {
        result.error = "cannot prepare " + dir.path;
        return result;
    }
    winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    int fd = -1;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
    if (pid < 0) {
        result.error = std::string("forkpty: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        // The child leaves through _exit, so it neither runs the parent's cleanup of the temporary
        // directory nor flushes copied stdio buffers.
        if (chdir(dir.path.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        // LC_ALL would override LANG, and LINES and COLUMNS could override the 80 x 25 given to
        // forkpty.
        unsetenv("LC_ALL");
        unsetenv("LINES");
        unsetenv("COLUMNS");
        // SU selects Finnish, which skips the language question and makes "sivu" the word to look
        // for below. execl returns only when it fails.
        execl(copy.c_str(), copy.c_str(), "SU", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Each key is drained until quiet before the next goes in, so no output is charged to the
    // wrong key. ms stays 0 when nothing comes.
    auto key = [&](const char* keys) {
        send(fd, keys);
        double ms = 0;
        std::string out = drain(fd, kQuietMs, 0, 10000, &ms);
        return output_of(out, ms);
    };
    // The same size again: the program still takes the signal as a resize and repaints every cell.
    auto repaint = [&]() {
        kill(pid, SIGWINCH);
        double ms = 0;
        std::string out = drain(fd, kQuietMs, 0, 10000, &ms);
        return output_of(out, ms);
    };

    // The title screen stays for 3 seconds before the menu asks for the module.
    std::string startup = drain(fd, 600, 3800, 15000);
    result.load = key("1");
    // The results of this key and the next are dropped, but draining them keeps their output out
    // of first_page.
    key("\r");
    key("t");
    result.first_page = key("a");
    result.first_tab = key("\t");
    for (const char* k : {"PgDn", "PgUp", "PgDn"}) {
        TerminalSession::PageChange c;
        c.key = k;
        // The third letter tells the names apart, D in PgDn and U in PgUp; the sequences are the
        // ones xterm sends for these keys.
        c.change = key(k[2] == 'D' ? "\033[6~" : "\033[5~");
        c.repaint = repaint();
        result.page_changes.push_back(c);
    }
    for (int i = 0; i < 3; ++i) result.tabs.push_back(key("\t"));
    result.answer = key("+");
    // Stopped before the results are judged, so the error returns below leave no child behind; fd
    // is closed afterwards because end_child still reads from it.
    end_child(pid, fd);
    close(fd);

    if (startup.empty() || result.load.bytes == 0) {
        result.error = "the program showed nothing in the pseudo-terminal";
        return result;
    }
    if (result.first_page.sent.find("sivu") == std::string::npos) {
        result.error = "no exam page was reached (no \"sivu\" in the output)";
        return result;
    }
    result.ok = true;
    return result;
}
