// Script backend of the test program: keys from a script, a virtual clock, a beep log and
// screen dumps. Configured from the environment:
//   RATKO_SCRIPT       file of key tokens (see parse_script_keys)
//   RATKO_SCRIPT_OUT   directory that receives NAME.screen dumps, final.screen and beeps.log, and
//                      beside each dump NAME.moment, the description of the screen then (see
//                      script_moment_text)
//   RATKO_PROGRAM_DIR  the directory the program reports as its own (default: its real one)
//   RATKO_SEED         the clock seed (default 1)
//   RATKO_TODAY        today's date as YYYY-MM-DD (default: the real date)
// When the keys run out the backend writes final.screen and ends the program with
// kScriptExhausted.
#pragma once

#include <string>
#include <vector>

#include "platform/moment.h"

inline constexpr int kScriptExhausted = 100;

inline constexpr int kDumpNow = -1;
inline constexpr int kDumpAtPause = -2;

// One scripted event: a key code (as backend_read_key returns it) or a screen dump.
struct ScriptEvent {
    int key;           // kDumpNow or kDumpAtPause for a dump
    std::string dump;  // dump name
    bool ahead;        // the key is already waiting (key-waiting tests see it)
};

// Parses key tokens separated by white space; '#' starts a comment. Returns false and sets
// error for an unknown token. Tokens:
//   a single character          that character ("ä" gives its CP437 code)
//   "text"                      each character of the text (\" and \\ inside)
//   Enter Esc Tab BTab Space BS F1..F10 Up Down Left Right Home End PgUp PgDn Ins Del
//   C-a .. C-z                  control codes 1-26
//   code:N  ext:N               a raw code, an extended key with scan code N
//   !dump NAME                  write NAME.screen when the program asks for the next key
//   !pause NAME                 write NAME.screen when the program next pauses (a title shown
//                               for some seconds, a message before its pause)
//   !ahead                      the next key is pressed before the program asks for it
bool parse_script_keys(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

// For unit tests: replaces the queued keys and resets the virtual clock and beep count.
void script_set_keys(const std::vector<ScriptEvent>& events);
int script_beep_count();
// Fixes today's date for the tests of dated file names.
void script_set_today(int year, int month, int day);
long script_clock_ms();
// Writes the screen model as a dump file (text rows as UTF-8, then the attributes in hex).
bool script_write_dump(const std::string& path);
// The description as text, UTF-8: "moment KIND LANGUAGE", then a line per item,
// "KIND[ key=KEYS][ mark=M][ current][ detail=DETAIL]: TEXT" (Esc in keys as <Esc>, another
// control code as ^X).
std::string script_moment_text(const Moment& m);
// The description last given to the backend.
const Moment& script_moment();
