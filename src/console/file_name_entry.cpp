// File-name entry and checks.

#include "console/file_name_entry.h"

#include <cstring>

#include "codec/cp437.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "platform/files.h"
#include "state/program_state.h"
#include "text/file_texts.h"

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Whether the upper-cased name leads into Windows's device namespace (\\.\COM1,
// \\.\PHYSICALDRIVE0, \\.\PIPE\X) or to the pipes and mailslots of a server (\\SERVER\PIPE\X):
// a raw device or a pipe, never a file. (\\?\ and \??\ are refused for their '?'.)
bool reaches_devices(const char* name) {
    if (!is_separator(name[0]) || !is_separator(name[1])) return false;
    if (name[2] == '.' && (name[3] == '\0' || is_separator(name[3]))) return true;
    const char* share = name + 2;
    while (*share && !is_separator(*share)) ++share;
    if (*share == '\0') return false;
    ++share;
    for (const char* special : {"PIPE", "MAILSLOT"}) {
        size_t n = std::strlen(special);
        if (std::strncmp(share, special, n) == 0 && (share[n] == '\0' || is_separator(share[n]))) return true;
    }
    return false;
}

}  // namespace

int classify_file_name(const char* name) {
    if (std::strpbrk(name, "?*")) return -1;
    // The program's own devices go by their names; the system's are no files to write.
    if (reaches_devices(name)) return -1;
    // The extension is that of the last part of a path: the folders on the way may have dots.
    const char* last = name;
    for (const char* c = name; *c; ++c)
        if (is_separator(*c)) last = c + 1;
    if (const char* dot = std::strchr(last, '.')) {
        const char* extension = dot + 1;
        if (std::strchr(extension, '.') || std::strlen(extension) > 3) return -1;
        for (const char* forbidden : {"EXE", "COM", "BAT"})
            if (std::strcmp(extension, forbidden) == 0) return -1;
        return kOutputFile;
    }
    for (const char* port : {"LPT1", "LPT2", "COM1", "COM2"})
        if (std::strcmp(name, port) == 0) return kOutputPort;
    if (std::strcmp(name, "PRN") == 0) return kOutputPrinter;
    if (std::strcmp(name, "CON") == 0) return kOutputConsole;
    return kOutputFile;
}

int enter_file_name(const char* what, const char* what_suffix, char* output_path, int for_output, char* typed_path) {
    for (;;) {
        con_printf("%s %s%s: ", tr(file_text::kPromptWord), what, what_suffix);
        LineBuffer line{};
        line.maximum = kFileNameMax;
        line.no_control_codes = true;
        read_line(line);
        con_puts("\r\n");
        if (line.count == 0 || line.text[0] == kKeyEsc) return kOutputCancelled;
        char typed[kFileNameMax + 1];
        std::memcpy(typed, line.text, static_cast<size_t>(line.count) + 1);
        for (int i = 0; i < line.count; ++i) line.text[i] = static_cast<char>(cp437::ascii_upper(line.text[i]));
        int kind = classify_file_name(line.text);
        bool acceptable = kind >= 0;
        if (acceptable && !for_output && kind != kOutputFile) acceptable = false;
        if (acceptable && for_output && file_exists(typed)) {
            con_printf("%s ", tr(file_text::kFileExists));
            if (file_read_only_state(typed) == kReadOnly) {
                con_set_fg(kLightMagenta);
                con_printf("%s\r\n", tr(file_text::kWriteProtected));
                con_set_fg(kLightGrey);
                acceptable = false;
            } else if (ask_yes_no(tr(file_text::kOverwrite)) != kYes) {
                acceptable = false;
            }
        }
        if (!acceptable) {
            beep();
            if (kind < 0) con_printf("%s\r\n", tr(file_text::kInvalidName));
            continue;
        }
        std::memcpy(output_path, line.text, static_cast<size_t>(line.count) + 1);
        if (typed_path) std::memcpy(typed_path, typed, static_cast<size_t>(line.count) + 1);
        return kind;
    }
}
