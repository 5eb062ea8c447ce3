// Prompts and text entry: choose_by_key, ask_yes_no and read_line.

#include "console/prompts.h"

#include <cstring>

#include "codec/cp437.h"
#include "console/description.h"
#include "console/screen_layout.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/console_texts.h"

namespace {

int normalise_key(int code) {
    if (code == 0x82) return 0x90;  // é -> É
    return cp437::ascii_upper(code);
}

// Takes back the last character echoed. In column 1 it stands at the end of the row above (the
// echo wrapped there), which the console's BS does not reach.
void erase_echoed() {
    if (con_col() > 1) {
        con_puts("\b \b");
        return;
    }
    if (con_row() == 1) return;  // scrolled out of the window
    Window w = con_get_window();
    int last = w.right - w.left + 1;
    int row = con_row() - 1;
    con_goto(last, row);
    con_putc(' ');  // moves the cursor on to the row below
    con_goto(last, row);
}

void echo_choice(int code) {
    if (code >= 32)
        con_printf("%c\r\n", code);
    else if (code == kKeyEsc)
        con_puts("ESC\r\n");
    else
        con_printf("^%c\r\n", code + 64);
    con_clear_eol();
}

}  // namespace

int choose_by_key(const char* prompt, const char* keys) {
    con_printf("%s ", prompt);
    describe_question(prompt, keys);
    for (;;) {
        int code = con_read_key();
        if (code == kKeyExtended) {
            // An extended key never answers: its scan code is not looked up, so an arrow key
            // cannot confirm a question by accident. Both of its codes beep.
            beep();
            con_read_key();
            beep();
            continue;
        }
        code = normalise_key(code);
        const char* hit = std::strchr(keys, code);
        if (hit == nullptr) {
            beep();
            continue;
        }
        echo_choice(code);
        describe_answered();
        return static_cast<int>(hit - keys);
    }
}

int ask_yes_no(const char* prompt) { return choose_by_key(prompt, tr(console_text::kYesNoKeys)); }

char* read_line(LineBuffer& buffer) {
    int maximum = buffer.maximum < 0 ? 0 : buffer.maximum > kLineCapacity ? kLineCapacity : buffer.maximum;
    buffer.count = 0;
    describe_prompt_start();
    for (;;) {
        buffer.text[buffer.count] = '\0';
        describe_prompt(buffer.text);
        int code = con_read_key();
        if (code == kKeyExtended) {
            con_read_key();
        } else if (code == '\b') {
            if (buffer.count == 0) {
                beep();
            } else {
                --buffer.count;
                erase_echoed();
            }
        } else if (code == kKeyEnter || code == kKeyCtrlEnter) {
            break;
        } else if (code == kKeyEsc) {
            buffer.text[0] = kKeyEsc;
            buffer.count = 1;
            con_set_fg(kLightMagenta);
            con_puts("ESC");
            con_set_fg(kLightGrey);
            break;
        } else if (code == kKeyHold) {
            hold_screen();
        } else if (code == 7 || (buffer.no_control_codes && (code < 32 || code == 127))) {
            // BEL would echo as a sound that does not move the cursor, putting the screen out of
            // step with the text for every later Backspace.
            beep();
        } else if (buffer.count < maximum) {
            buffer.text[buffer.count++] = static_cast<char>(code);
            con_putc(static_cast<uint8_t>(code));
        } else {
            beep();
        }
    }
    buffer.text[buffer.count] = '\0';
    describe_answered();
    return buffer.text;
}
