// Runs the scripted program (ratko-script) once in a temporary directory and returns what it
// left: the screens it dumped, the beeps, standard output, the files of the directory and the
// exit code.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ScreenDump {
    std::vector<std::string> text;          // 25 rows, UTF-8, 80 glyphs each
    std::vector<std::vector<int>> attrs;    // 25 x 80
    int cursor_x = 0, cursor_y = 0;         // 1-based screen coordinates
    int beeps = 0;
    long clock_ms = 0;
    bool valid = false;

    // Row y (1-based) with trailing blanks removed.
    std::string row(int y) const;
    int fg(int x, int y) const { return attrs[y - 1][x - 1] & 15; }
    int bg(int x, int y) const { return (attrs[y - 1][x - 1] >> 4) & 7; }
    // The first row (1-based) that contains the text, or 0.
    int find(const std::string& utf8) const;
};

struct Scenario {
    std::string keys;                         // key script
    std::vector<std::string> args;            // command-line arguments
    std::map<std::string, std::string> program_files;  // files in the program's own directory
    std::map<std::string, std::string> work_files;     // files in the current directory
    bool sample_banks = false;                // copy the built sample data into the program directory
    std::vector<std::string> sample_files_left_out;  // sample files not copied (a missing bank)
    unsigned seed = 1;
    // A stand-in for the print spooler on PATH: each print job lands in the current directory as
    // printed.1, printed.2, ... (UTF-8, as the spooler receives it).
    bool fake_printer = false;
    // Or the body of a shell script that stands in for the spooler (one that fails, or hangs).
    std::string printer_script;
    std::map<std::string, std::string> env;  // further environment, e.g. RATKO_TODAY
};

struct ScenarioResult {
    int exit_code = -1;
    ScreenDump final_screen;
    std::map<std::string, ScreenDump> dumps;
    // The description of the screen at each dump, final included: NAME.moment as the script
    // backend writes it ("moment KIND LANGUAGE", then a line per item).
    std::map<std::string, std::string> moments;
    std::vector<long> beeps;  // virtual times
    std::string standard_output;
    std::map<std::string, std::string> work_files;  // after the run
};

// The exit code of a run whose script ran out of keys.
inline constexpr int kKeysRanOut = 100;

ScenarioResult run_scenario(const Scenario& scenario);
// Whether the program run is the web build's (under node): the page has no device nodes and
// prints through the browser, not a spooler.
bool scenario_on_web();
// Whether the programs run are those of the Windows build (under wine).
bool scenario_on_windows();
// In a test whose scenario has fake_printer or a printer_script: the stand-in is an `lp` on PATH,
// which the Windows build does not use (its spooler is tested end to end).
#define SKIP_WITHOUT_STAND_IN_SPOOLER() \
    if (scenario_on_windows()) GTEST_SKIP() << "no stand-in for the Windows spooler"

// A run of ratko-seal: its exit code and what it wrote (standard output and error together).
struct ToolResult {
    int exit_code = -1;
    std::string output;
};
// In a UTF-8 locale unless env (NAME=VALUE for the tool) names another.
ToolResult run_seal_tool(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
// Whether the tool's output holds the UTF-8 text as the build under test writes it: as it stands,
// or from the Windows build in the ANSI code page 1252 (wine's here), where a character the code
// page lacks comes out as some other (Ω as O) and so stands for any byte.
bool tool_output_has(const std::string& output, const std::string& utf8);
// The bytes of an official data file made by ratko-seal from the content (CP437 bytes, or UTF-8
// text with from_utf8).
std::string seal_with_tool(const std::string& content, bool from_utf8 = false);
// A scratch directory for tool runs, removed at exit.
std::string tool_scratch_dir();
// A locale whose character set is ISO 8859-1 (fi_FI.ISO-8859-1), made once in a directory of its
// own (for LOCPATH); "" where localedef or the locale's sources are missing.
std::string latin1_locale_dir();
