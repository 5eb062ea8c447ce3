// Terminal backend of the shipped program: the screen model on ncursesw, opened on /dev/tty so
// that standard output stays free. Raw keys, CP437 glyphs, a colour-pair scheme for 16- and
// 8-colour terminals, the 80 x 25 size check, and the terminal restored on every way out.

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/posix/children.h"
#include "platform/posix/terminal_keys.h"
#include "platform/process.h"

namespace {

bool is_open = false;
int tty_fd = -1;
FILE* tty_out = nullptr;
FILE* tty_in = nullptr;
SCREEN* term = nullptr;
termios saved_termios;
bool saved_termios_valid = false;

// Bytes that take the terminal off the alternate screen with a visible cursor and plain colours;
// prepared at open so that a signal handler only has to write them.
char restore_bytes[256];
size_t restore_length = 0;

bool rich_colours = false;  // one pair per foreground x background
bool has_colour = false;
bool too_small = false;

Cell shown[kScreenRows][kScreenCols];
bool shown_valid = false;

// Raw reads kept for later, oldest first: the keys that came right behind a lone Esc.
constexpr int kAheadSize = 2;  // decode_escape takes these first, and keeps at most two
RawKey ahead[kAheadSize];
int ahead_count = 0;

// The PC code that backend_key_waiting has read ahead, or -1.
int waiting_code = -1;

// DOS colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, grey) to curses ones.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT};

bool has_capability(const char* cap) {
    const char* s = tigetstr(const_cast<char*>(cap));
    return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

void append_restore(const char* cap) {
    const char* s = tigetstr(const_cast<char*>(cap));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    size_t n = std::strlen(s);
    if (restore_length + n >= sizeof restore_bytes) return;
    std::memcpy(restore_bytes + restore_length, s, n);
    restore_length += n;
}

void restore_terminal_from_signal() {
    if (tty_fd >= 0) {
        if (restore_length > 0) {
            ssize_t ignored = write(tty_fd, restore_bytes, restore_length);
            (void)ignored;
        }
        if (saved_termios_valid) tcsetattr(tty_fd, TCSANOW, &saved_termios);
    }
}

void on_fatal_signal(int sig) {
    restore_terminal_from_signal();
    // A spooler started for a print must not outlive the program.
    children_end();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_broken_pipe(int) {}

void install_signal_handlers() {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
    // A write into a pipe that nobody reads (standard output, the spooler's input) fails with
    // EPIPE and is handled there, instead of killing the program with the terminal raw. Caught,
    // not ignored: a started program gets the default action back. Kept to the very end, since
    // the exit flushes standard output once more.
    struct sigaction pipe_sa {};
    pipe_sa.sa_handler = on_broken_pipe;
    sigemptyset(&pipe_sa.sa_mask);
    sigaction(SIGPIPE, &pipe_sa, nullptr);
}

void reset_signal_handlers() {
    for (int sig : kFatalSignals) signal(sig, SIG_DFL);
}

short pair_for(int fg, int bg) {
    if (rich_colours) return static_cast<short>(1 + fg + 16 * bg);
    return static_cast<short>(bg * 8 + (7 - (fg & 7)));
}

void init_colour_pairs() {
    has_colour = has_colors();
    if (!has_colour) return;
    start_color();
    rich_colours = COLORS >= 16 && COLOR_PAIRS > 128;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < (rich_colours ? 16 : 8); ++fg) {
            short pair = pair_for(fg, bg);
            if (pair == 0) continue;  // pair 0 is the terminal's own light grey on black
            short cfg = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(pair, cfg, kCursesColour[bg]);
        }
}

void draw_cell(int y, int x, Cell c) {
    int fg = c.attr & 0x0F;
    int bg = (c.attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (has_colour) {
        pair = pair_for(fg, bg);
        if (!rich_colours && fg >= 8) attrs |= A_BOLD;
    } else {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg >= 8) attrs |= A_BOLD;
    }
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437::kToUnicode[c.ch]), 0};
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
}

void show_too_small() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    werase(stdscr);
    SizeRequestLine request = con_size_request();
    for (int i = 0; request && i < rows; ++i) {
        const char* line = request(i);
        if (line == nullptr) break;
        char text[256];
        std::snprintf(text, sizeof text, line, cols, rows);
        // Cut at the right edge: a wrapped line would run into the next one.
        wchar_t glyphs[sizeof text];
        int n = 0;
        for (const char* c = text; *c && n < cols; ++c)
            glyphs[n++] = static_cast<wchar_t>(cp437::kToUnicode[static_cast<uint8_t>(*c)]);
        mvwaddnwstr(stdscr, i, 0, glyphs, n);
    }
    wrefresh(stdscr);
}

// Checks the terminal size; shows the request for 80 x 25 or repaints everything.
void check_size() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    too_small = rows < kScreenRows || cols < kScreenCols;
    shown_valid = false;
    if (too_small) {
        show_too_small();
    } else {
        werase(stdscr);
        clearok(curscr, TRUE);
        backend_present(screen);
    }
}

bool take_ahead(RawKey& key) {
    if (ahead_count == 0) return false;
    key = ahead[0];
    ahead[0] = ahead[1];
    --ahead_count;
    return true;
}

// One raw read from curses (waiting for it, or not at all), or the read kept for later.
int raw_read(wint_t* ch, bool wait) {
    RawKey key;
    if (take_ahead(key)) {
        *ch = static_cast<wint_t>(key.value);
        return key.is_curses_key ? KEY_CODE_YES : OK;
    }
    if (wait) return wget_wch(stdscr, ch);
    nodelay(stdscr, TRUE);
    int result = wget_wch(stdscr, ch);
    nodelay(stdscr, FALSE);
    return result;
}

constexpr int kEscapeDelayMs = 25;

// What came right behind an Esc: first the reads kept for later, which came with it. The first
// read from curses does not wait: curses has waited the escape delay after the Esc already and
// keeps what came as the start of a sequence it did not know. The rest of such a sequence gets
// the escape delay per byte, as curses gives it.
EscapeMeaning read_escape() {
    int reads = 0;
    return decode_escape([&reads](RawKey& key) {
        if (take_ahead(key)) return true;
        wtimeout(stdscr, reads++ == 0 ? 0 : kEscapeDelayMs);
        wint_t ch = 0;
        int result = wget_wch(stdscr, &ch);
        wtimeout(stdscr, -1);
        if (result == ERR) return false;
        key.is_curses_key = result == KEY_CODE_YES;
        key.value = static_cast<int>(ch);
        return true;
    });
}

// Translates one raw read into a PC code; -1 when it delivers nothing.
int translate(int result, wint_t ch) {
    if (result == OK && ch == 27) {
        EscapeMeaning meaning = read_escape();
        // Kept before the reads not yet taken: they came after these.
        const int kept = meaning.leftover_count;
        if (ahead_count + kept > kAheadSize) ahead_count = kAheadSize - kept;
        for (int i = ahead_count - 1; i >= 0; --i) ahead[i + kept] = ahead[i];
        for (int i = 0; i < kept; ++i) ahead[i] = meaning.leftover[i];
        ahead_count += kept;
        if (meaning.beep) ::beep();
        return meaning.pc_code;
    }
    if (result == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
            check_size();
            return -1;
        }
        // A key that the PC keyboard has no code for is one that means nothing.
        int code = pc_key_for_curses(static_cast<int>(ch));
        if (code < 0) ::beep();
        return code;
    }
    if (ch == 127) return 8;
    if (ch < 128) return static_cast<int>(ch);
    int code = cp437::from_unicode(static_cast<char32_t>(ch));
    if (code < 0) ::beep();
    return code;
}

// The next PC code; without waiting, -1 when no key has come.
int next_code(bool wait) {
    int failures = 0;
    for (;;) {
        wint_t ch = 0;
        int result = raw_read(&ch, wait);
        if (result == ERR) {
            if (!wait) return -1;
            // A read that fails over and over means the terminal is gone.
            if (++failures > 100) {
                backend_close();
                std::exit(1);
            }
            continue;
        }
        failures = 0;
        int code = translate(result, ch);
        if (code >= 0 && !too_small) return code;
    }
}

}  // namespace

void backend_open() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

    tty_fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty_fd < 0) {
        // The system's reason is in the language of the locale, as UTF-8 after the fallback above.
        process_write_text(kStandardError, std::string("ratko: cannot open the terminal /dev/tty: ") +
                                               std::strerror(errno) + "\n");
        std::exit(1);
    }
    saved_termios_valid = tcgetattr(tty_fd, &saved_termios) == 0;
    tty_out = fdopen(tty_fd, "w");
    tty_in = fdopen(fcntl(tty_fd, F_DUPFD_CLOEXEC, 0), "r");  // close-on-exec, as every descriptor
    // Without the extended names of a terminal description, the keys it binds under them (Alt+Up
    // as kUP3 on xterm, the keypad's + as kpADD) reach decode_escape as their sequences, as on
    // every other terminal.
    use_extended_names(FALSE);
    term = tty_out && tty_in ? newterm(nullptr, tty_out, tty_in) : nullptr;
    if (term != nullptr) set_term(term);
    // A terminal that cannot place the cursor (TERM=dumb) would get every row written on the
    // last one: it is as useless here as an unknown one.
    if (term == nullptr || !has_capability("cup")) {
        if (term != nullptr) {
            endwin();
            delscreen(term);
            if (saved_termios_valid) tcsetattr(tty_fd, TCSANOW, &saved_termios);
        }
        std::fprintf(stderr, "ratko: cannot use the terminal (TERM=%s)\n", getenv("TERM") ? getenv("TERM") : "");
        std::exit(1);
    }
    is_open = true;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(kEscapeDelayMs);
    define_pc_key_sequences();
    init_colour_pairs();

    append_restore("sgr0");
    append_restore("cnorm");
    append_restore("rmcup");
    install_signal_handlers();
    curs_set(1);
    check_size();
}

// The terminal shows the cells only.
void backend_describe(const Moment&) {}

void backend_present(const Screen& s) {
    if (!is_open || too_small) return;
    for (int y = 0; y < kScreenRows; ++y)
        for (int x = 0; x < kScreenCols; ++x) {
            Cell c = s.cells[y][x];
            if (shown_valid && shown[y][x].ch == c.ch && shown[y][x].attr == c.attr) continue;
            draw_cell(y, x, c);
            shown[y][x] = c;
        }
    shown_valid = true;
    wmove(stdscr, s.cursor_y - 1, s.cursor_x - 1);
    wrefresh(stdscr);
}

int backend_read_key() {
    int code = waiting_code;
    waiting_code = -1;
    return code >= 0 ? code : next_code(true);
}

bool backend_key_waiting() {
    if (waiting_code < 0) waiting_code = next_code(false);
    return waiting_code >= 0;
}

void backend_pause(int milliseconds) {
    if (milliseconds > 0) napms(milliseconds);
}

void backend_beep() {
    if (is_open) ::beep();
}

unsigned backend_clock_seed() {
    timeval tv {};
    gettimeofday(&tv, nullptr);
    return static_cast<unsigned>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

void backend_today(int& year, int& month, int& day) { system_today(year, month, day); }

void backend_close() {
    if (!is_open) return;
    is_open = false;
    endwin();
    if (saved_termios_valid) tcsetattr(tty_fd, TCSANOW, &saved_termios);
    reset_signal_handlers();
}

std::string backend_program_dir() { return process_program_dir(); }

bool backend_stdout_is_console() { return isatty(STDOUT_FILENO) != 0; }

void backend_exit(int code) { std::exit(code); }
