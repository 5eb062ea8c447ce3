// Web backend of the page: the screen model drawn by the page's script as 25 rows of text, keys
// taken from the page's queue of keyboard events, waits through Asyncify (a wait for a key awaits
// the page's promise that the next key event resolves, a pause awaits its timer, and the browser
// has its tab meanwhile), the beep as a Web Audio tone. The page's side is page.js.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "codec/cp437.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/web/moment_json.h"
#include "platform/web/web_keys.h"

namespace {

Cell shown[kScreenRows][kScreenCols];
int shown_x = -1, shown_y = -1;
int waiting_code = -1;  // a key that backend_key_waiting took from the queue

// clang-format off
EM_JS(void, page_open, (const char32_t* glyphs), {
    Module.ratkoPage.open(HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + 256));
});
EM_JS(void, page_present, (const Cell* cells, int cursor_x, int cursor_y), {
    Module.ratkoPage.present(HEAPU8.subarray(cells, cells + 2 * 80 * 25), cursor_x, cursor_y);
});
// Copies the oldest queued key event as "code\tkey\tmodifiers" into buf; 0 when none is queued.
EM_JS(int, page_take_key_event, (char* buf, int size), {
    var e = Module.ratkoPage.takeKeyEvent();
    if (e === null) return 0;
    stringToUTF8(e.code + "\t" + e.key + "\t" + e.modifiers, buf, size);
    return 1;
});
// Returns once a key event is queued: at once when one is, otherwise when the next one comes. The
// program wakes as from its timers (callUserCallback), so that a program that has ended after the
// wake ends the runtime too.
EM_JS(void, page_wait_for_key_event, (), {
    Asyncify.handleSleep(function(wakeUp) {
        Module.ratkoPage.keyEvent().then(function() { callUserCallback(wakeUp); }).catch(Module.ratkoFault);
    });
});
EM_JS(void, page_describe, (const char* json), { Module.ratkoPage.describe(UTF8ToString(json)); });
EM_JS(void, page_beep, (), { Module.ratkoPage.beep(); });
// clang-format on

// The next key of the queue as a PC code, or -1 when the queue is empty. Keys that mean nothing
// are dropped; a character without a CP437 code beeps, as on the terminal.
int next_queued_key() {
    char event[128];
    while (page_take_key_event(event, sizeof event)) {
        char* key = std::strchr(event, '\t');
        char* modifiers = key ? std::strchr(key + 1, '\t') : nullptr;
        if (!modifiers) continue;
        *key++ = '\0';
        *modifiers++ = '\0';
        int code = pc_key_for_web_event(event, key, std::atoi(modifiers));
        if (code == kWebKeyBeep) page_beep();
        if (code >= 0) return code;
    }
    return -1;
}

}  // namespace

void backend_open() { page_open(cp437::kToUnicode); }

void backend_present(const Screen& s) {
    if (std::memcmp(shown, s.cells, sizeof shown) == 0 && shown_x == s.cursor_x && shown_y == s.cursor_y) return;
    std::memcpy(shown, s.cells, sizeof shown);
    shown_x = s.cursor_x;
    shown_y = s.cursor_y;
    page_present(&s.cells[0][0], s.cursor_x, s.cursor_y);
}

// The description drives the page's reading view, its focus and its announcements.
void backend_describe(const Moment& m) { page_describe(moment_json(m).c_str()); }

int backend_read_key() {
    int code = waiting_code;
    waiting_code = -1;
    while (code < 0) {
        page_wait_for_key_event();
        code = next_queued_key();
    }
    return code;
}

bool backend_key_waiting() {
    if (waiting_code < 0) waiting_code = next_queued_key();
    return waiting_code >= 0;
}

void backend_pause(int milliseconds) { emscripten_sleep(milliseconds > 0 ? milliseconds : 0); }

void backend_beep() { page_beep(); }

unsigned backend_clock_seed() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void backend_today(int& year, int& month, int& day) { system_today(year, month, day); }

void backend_close() {}

void backend_exit(int code) { std::exit(code); }

// The sample data is packed into the page's file system here (see page.cmake).
std::string backend_program_dir() { return "/ratko"; }

// Standard output has no window of its own in the page: what the program writes there (the
// numbering errors of a bank) is shown on the screen.
bool backend_stdout_is_console() { return true; }
