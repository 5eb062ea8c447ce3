// Script backend: the program driven by a key script, with a virtual clock (pauses advance it and
// return at once), a beep log and screen dumps, so that whole program runs can be tested.

#include "platform/script_backend.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fstream>
#include <sstream>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// Plays a queue of key and dump events against the program. backend_open parses the script into
// the queue; backend_read_key hands out the keys in order and writes the dumps it meets on the
// way, while backend_pause moves the clock and takes a dump that waits for a pause. A dump joins
// the global screen, the clock, the beep count and the description last given to backend_describe.
// The run ends in backend_read_key once no key is left, or in backend_close, and either way the
// final files are written.
std::vector<ScriptEvent> events;
// Index of the first event not yet consumed; it moves forward as keys are read and dumps written.
size_t next_event = 0;
long clock_ms = 0;
// Clock reading in milliseconds at each beep, in order.
std::vector<long> beeps;
// Empty means that no dump or log is written.
std::string out_dir;
bool closed = false;
Moment described;

struct NamedKey {
    const char* name;
    int code;
};

const NamedKey kNamedKeys[] = {
    {"Enter", 13},
    {"Esc", 27},
    {"Tab", 9},
    {"Space", 32},
    {"BS", 8},
    {"BTab", kExtendedKey + 15},
    {"F1", kExtendedKey + 59},
    {"F2", kExtendedKey + 60},
    {"F3", kExtendedKey + 61},
    {"F4", kExtendedKey + 62},
    {"F5", kExtendedKey + 63},
    {"F6", kExtendedKey + 64},
    {"F7", kExtendedKey + 65},
    {"F8", kExtendedKey + 66},
    {"F9", kExtendedKey + 67},
    {"F10", kExtendedKey + 68},
    {"Home", kExtendedKey + 71},
    {"Up", kExtendedKey + 72},
    {"PgUp", kExtendedKey + 73},
    {"Left", kExtendedKey + 75},
    {"Right", kExtendedKey + 77},
    {"End", kExtendedKey + 79},
    {"Down", kExtendedKey + 80},
    {"PgDn", kExtendedKey + 81},
    {"Ins", kExtendedKey + 82},
    {"Del", kExtendedKey + 83},
};

// CP437 codes of a UTF-8 text; false when a character has none.
bool append_text(const std::string& utf8, bool ahead, std::vector<ScriptEvent>& out) {
    size_t i = 0;
    while (i < utf8.size()) {
        // The decoder moves i past the character it read, so the loop needs no step of its own.
        char32_t cp = cp437::decode_utf8(utf8.data(), utf8.size(), i);
        int code = cp == 0xFFFFFFFF ? -1 : cp437::from_unicode(cp);
        if (code < 0) return false;
        out.push_back({code, "", ahead});
        // Only the first character is waiting early: after !ahead, "ab" gives a waiting a and a b
        // that comes when it is asked for.
        ahead = false;
    }
    return true;
}

// Base 0 lets a script write 27 or 0x1B alike. Text after the digits, an empty string and numbers
// outside 0-255 are refused, and value is then left as it was.
bool parse_number(const std::string& s, int& value) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0' || v < 0 || v > 255) return false;
    value = static_cast<int>(v);
    return true;
}

// NAME.screen and NAME.moment in the output directory.
void write_dump(const std::string& name) {
    if (out_dir.empty()) return;
    script_write_dump(out_dir + "/" + name + ".screen");
    std::ofstream(out_dir + "/" + name + ".moment", std::ios::binary) << script_moment_text(described);
}

void write_final_files() {
    if (out_dir.empty()) return;
    write_dump("final");
    std::ofstream log(out_dir + "/beeps.log", std::ios::binary);
    for (long t : beeps) log << t << "\n";
}

}  // namespace

// Events are appended to out as they are read, so a failure leaves those before the bad token in
// it.
bool parse_script_keys(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    size_t i = 0;
    bool ahead = false;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                // The backslash is skipped and the character behind it taken as it is, which lets
                // a quote or a backslash into the text.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                token += text[i++];
            }
            if (i >= text.size()) {
                error = "unterminated \"";
                return false;
            }
            ++i;
            if (!append_text(token, ahead, out)) {
                error = "no CP437 code in \"" + token + "\"";
                return false;
            }
            ahead = false;
            continue;
        }
        while (i < text.size() && !std::strchr(" \t\r\n", text[i])) token += text[i++];
        if (token == "!ahead") {
            // The mark stays set across blanks, comments and dumps until the next key or quoted
            // text uses it up.
            ahead = true;
            continue;
        }
        if (token == "!dump" || token == "!pause") {
            std::string name;
            while (i < text.size() && std::strchr(" \t", text[i])) ++i;
            while (i < text.size() && !std::strchr(" \t\r\n", text[i])) name += text[i++];
            if (name.empty()) {
                error = "!dump needs a name";
                return false;
            }
            out.push_back({token == "!dump" ? kDumpNow : kDumpAtPause, name, false});
            continue;
        }
        int code = -1;
        for (const NamedKey& k : kNamedKeys)
            if (token == k.name) code = k.code;
        // The letter's place in the alphabet is the code: C-a gives 1, C-c gives 3 and C-z gives
        // 26.
        if (token.size() == 3 && token[0] == 'C' && token[1] == '-' && token[2] >= 'a' && token[2] <= 'z')
            code = token[2] - 'a' + 1;
        int n = 0;
        // A bad number leaves code at -1, and the token then ends as an unknown one.
        if (token.rfind("code:", 0) == 0 && parse_number(token.substr(5), n)) code = n;
        if (token.rfind("ext:", 0) == 0 && parse_number(token.substr(4), n)) code = kExtendedKey + n;
        if (code >= 0) {
            out.push_back({code, "", ahead});
            ahead = false;
            continue;
        }
        size_t j = 0;
        char32_t cp = cp437::decode_utf8(token.data(), token.size(), j);
        // The token must be used up by one character: "ä" is two bytes and j ends at 2, while "ab"
        // stops at 1 and is refused.
        if (j == token.size() && cp != 0xFFFFFFFF && cp437::from_unicode(cp) >= 0) {
            append_text(token, ahead, out);
            ahead = false;
            continue;
        }
        error = "unknown key token '" + token + "'";
        return false;
    }
    return true;
}

// Starts a fresh run of the queue; the fixed date, the output directory and the last description
// are kept.
void script_set_keys(const std::vector<ScriptEvent>& e) {
    events = e;
    next_event = 0;
    clock_ms = 0;
    beeps.clear();
}

int script_beep_count() { return static_cast<int>(beeps.size()); }
long script_clock_ms() { return clock_ms; }

bool script_write_dump(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    for (int y = 0; y < kScreenRows; ++y) {
        std::string bytes;
        for (int x = 0; x < kScreenCols; ++x) bytes += static_cast<char>(screen.cells[y][x].ch);
        // Control codes are written as their glyphs, so a cell that holds code 10 does not break
        // the row in two.
        f << cp437::to_utf8(bytes, cp437::Controls::kAsGlyphs) << "\n";
    }
    f << "--\n";
    static const char kHex[] = "0123456789abcdef";
    for (int y = 0; y < kScreenRows; ++y) {
        std::string row;
        for (int x = 0; x < kScreenCols; ++x) {
            // Two digits a cell, background and blink first: attribute 0x1F becomes "1f", and a
            // row is 160 digits long.
            row += kHex[screen.cells[y][x].attr >> 4];
            row += kHex[screen.cells[y][x].attr & 15];
        }
        f << row << "\n";
    }
    f << "cursor " << screen.cursor_x << " " << screen.cursor_y << "\n";
    f << "window " << screen.window.left << " " << screen.window.top << " " << screen.window.right << " "
      << screen.window.bottom << "\n";
    f << "beeps " << beeps.size() << "\n";
    f << "clock " << clock_ms << "\n";
    return static_cast<bool>(f);
}

void backend_open() {
    const char* dir = std::getenv("RATKO_SCRIPT_OUT");
    // Set before the script is looked for, so dumps work without RATKO_SCRIPT too.
    out_dir = dir ? dir : "";
    const char* path = std::getenv("RATKO_SCRIPT");
    if (path == nullptr) return;
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::string error;
    std::vector<ScriptEvent> parsed;
    // Parsing goes into a local list, so the queue is replaced only by a script that was read
    // whole. An empty file is a valid script without keys. A bad one ends the program with code 2.
    if (!f || !parse_script_keys(text.str(), parsed, error)) {
        std::fprintf(stderr, "ratko-script: %s: %s\n", path, f ? error.c_str() : "cannot read");
        std::exit(2);
    }
    script_set_keys(parsed);
}

// Keeps a copy, which goes into the dumps written until the next description arrives.
void backend_describe(const Moment& m) { described = m; }

const Moment& script_moment() { return described; }

std::string script_moment_text(const Moment& m) {
    auto utf8 = [](const std::string& cp437_text) {
        std::string shown;
        for (unsigned char ch : cp437_text) {
            // Control codes are spelled out in ASCII before the conversion, since it would turn
            // them into glyphs: 27 becomes <Esc> and 13 becomes ^M.
            if (ch == 27)
                shown += "<Esc>";
            else if (ch < 32)
                shown += {'^', static_cast<char>(ch + 64)};
            else
                shown += static_cast<char>(ch);
        }
        return cp437::to_utf8(shown, cp437::Controls::kAsGlyphs);
    };
    static const char* const kLanguages[] = {"-", "fi", "sv"};
    // The table is shifted by one, so that language -1 gives "-", 0 "fi" and 1 "sv".
    std::string text = std::string("moment ") + moment_kind_name(m.kind) + " " + kLanguages[m.language + 1] + "\n";
    for (const Said& s : m.items) {
        text += said_kind_name(s.kind);
        if (!s.key.empty()) text += " key=" + utf8(s.key);
        if (s.mark) text += " mark=" + utf8(std::string(1, s.mark));
        if (s.current) text += " current";
        if (!s.detail.empty()) text += " detail=" + utf8(s.detail);
        text += ": " + utf8(s.text) + "\n";
    }
    return text;
}

// Nothing to show: the dumps read the global screen directly.
void backend_present(const Screen&) {}

int backend_read_key() {
    while (next_event < events.size()) {
        const ScriptEvent& e = events[next_event++];
        if (e.key >= 0) return e.key;
        // A dump meant for a pause that did not come is taken here, so that it is not lost.
        write_dump(e.dump);
    }
    // No key is left, so the program would wait forever; the run ends here instead.
    write_final_files();
    closed = true;
    // _Exit runs no destructors or exit handlers and need not flush the streams, so pending output
    // is pushed out first.
    std::fflush(stdout);
    std::_Exit(kScriptExhausted);
}

bool backend_key_waiting() {
    // A dump in front of a waiting key hides it until backend_read_key or backend_pause has taken
    // the dump.
    return next_event < events.size() && events[next_event].key >= 0 && events[next_event].ahead;
}

void backend_pause(int milliseconds) {
    // At most one dump is taken per pause, and before the clock moves, so it shows the time at
    // which the pause began. A pause of zero still takes it.
    if (next_event < events.size() && events[next_event].key == kDumpAtPause) {
        write_dump(events[next_event].dump);
        ++next_event;
    }
    if (milliseconds > 0) clock_ms += milliseconds;
}

void backend_beep() { beeps.push_back(clock_ms); }

// Today is RATKO_TODAY (YYYY-MM-DD) when set, so that dated file names can be tested, else the
// real date; unit tests set it with script_set_today.
static int fixed_year = 0, fixed_month = 0, fixed_day = 0;

void script_set_today(int year, int month, int day) {
    fixed_year = year;
    fixed_month = month;
    fixed_day = day;
}

void backend_today(int& year, int& month, int& day) {
    const char* env = std::getenv("RATKO_TODAY");
    // A date set by script_set_today wins over the variable; year 0 means that none was set. A
    // partly read variable may have changed the arguments, but system_today is then called to fill
    // them.
    if (fixed_year == 0 && env && std::sscanf(env, "%d-%d-%d", &year, &month, &day) == 3) return;
    if (fixed_year != 0) {
        year = fixed_year;
        month = fixed_month;
        day = fixed_day;
        return;
    }
    system_today(year, month, day);
}

unsigned backend_clock_seed() {
    // A constant default makes runs repeat; text without a leading number gives seed 0.
    const char* seed = std::getenv("RATKO_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 1u;
}

void backend_close() {
    // The final files are written once, however often this is called.
    if (closed) return;
    closed = true;
    write_final_files();
}

std::string backend_program_dir() {
    const char* dir = std::getenv("RATKO_PROGRAM_DIR");
    return dir ? std::string(dir) : process_program_dir();
}

bool backend_stdout_is_console() { return false; }

// Writes no final files itself; those come from backend_close.
void backend_exit(int code) { std::exit(code); }
