// The description of the screen: the items the dialogues say, the question or prompt of the
// moment, the keys of the key-help line, and the text rows of the dialogue below the screen.

#include "console/description.h"

#include <cstring>

#include "platform/console.h"
#include "state/program_state.h"

namespace {

MomentKind scene_kind = MomentKind::kDialogue;
std::vector<Said> scene;
std::vector<Said> asked;
int asked_from_row = 0;  // the screen row where the question or prompt begins; 0: nothing asked
std::vector<Said> keys;
std::string key_help_shown;  // the key-help line as the bottom row shows it
int main_bottom = kScreenRows - 1;  // the last row above the key-help area
Moment published;
bool any_published = false;

constexpr unsigned char kKeyHelpBar = 0xB3;  // '│' between the items of a key-help line

// The display lines of a CP437 text as one line: a line end is a blank, blanks at both ends go.
std::string flowing(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        char c = *p == '\n' ? ' ' : *p;
        if (c == '\r' || (c == ' ' && (out.empty() || out.back() == ' '))) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Text of the screen's row y (1-based) from column `from` to column `to`, blanks at both ends removed.
std::string row_text(int y, int from = 1, int to = kScreenCols) {
    std::string text;
    for (int x = from; x <= to; ++x) {
        unsigned char ch = screen.cells[y - 1][x - 1].ch;
        text += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    return flowing(text.c_str());
}

bool has_dialogue(MomentKind kind) {
    return kind != MomentKind::kTitle && kind != MomentKind::kPage && kind != MomentKind::kFeedback &&
           kind != MomentKind::kGuidance;
}

bool is_choice_screen(MomentKind kind) {
    return kind == MomentKind::kLanguage || kind == MomentKind::kModule || kind == MomentKind::kMenu;
}

}  // namespace

void describe_screen(MomentKind kind) {
    scene_kind = kind;
    scene.clear();
    con_mark_row();
}

void describe(SaidKind kind, const char* text, const char* detail, const char* key) {
    Said said;
    said.kind = kind;
    said.text = flowing(text);
    said.detail = flowing(detail);
    said.key = key;
    scene.push_back(said);
}

void describe_entry(SaidKind kind, const char* text, const char* reference, char mark, bool current) {
    describe(kind, text, reference);
    scene.back().mark = mark;
    scene.back().current = current;
}

void describe_mark(SaidKind kind, char mark) {
    describe(kind, "");
    scene.back().mark = mark;
}

void describe_choice(char key, const char* text) {
    describe(SaidKind::kChoice, text);
    scene.back().key = std::string(1, key);
}

void describe_question(const char* prompt, const char* answer_keys) {
    Said said;
    said.kind = SaidKind::kQuestion;
    said.text = flowing(prompt);
    said.key = answer_keys;
    asked = {said};
    // The question's own rows are not repeated as lines of the dialogue.
    const char* p = prompt;
    while (*p == '\r' || *p == '\n') ++p;
    int rows = 1;
    for (; *p; ++p) rows += *p == '\n';
    asked_from_row = screen.cursor_y - rows + 1;
}

void describe_prompt_start() {
    Said said;
    said.kind = SaidKind::kPrompt;
    said.text = row_text(screen.cursor_y, 1, screen.cursor_x - 1);
    asked = {said};
    asked_from_row = screen.cursor_y;
}

void describe_prompt(const char* typed) {
    if (!asked.empty() && asked[0].kind == SaidKind::kPrompt) asked[0].detail = typed;
}

void describe_notice(const char* text) {
    Said said;
    said.kind = SaidKind::kNotice;
    said.text = flowing(text);
    asked.push_back(said);
}

void describe_answered() {
    asked.clear();
    asked_from_row = 0;
    if (is_choice_screen(scene_kind)) {
        scene_kind = MomentKind::kDialogue;
        scene.clear();
    }
}

void describe_key_help(const char* tab_line, const char* help_line) {
    keys.clear();
    key_help_shown = flowing(help_line);
    main_bottom = kScreenRows - (tab_line ? 2 : 1);
    for (const char* line : {help_line, tab_line}) {
        if (!line) continue;
        // "Enter  Seuraava │ PgDn  Seuraava sivu": the key's name, then what it does.
        for (const char* item = line; *item;) {
            const char* end = std::strchr(item, static_cast<char>(kKeyHelpBar));
            std::string part = flowing(std::string(item, end ? end - item : std::strlen(item)).c_str());
            item = end ? end + 1 : item + std::strlen(item);
            if (part.empty()) continue;
            size_t blank = part.find(' ');
            Said said;
            said.kind = SaidKind::kKey;
            said.key = part.substr(0, blank);
            said.text = blank == std::string::npos ? "" : part.substr(blank + 1);
            keys.push_back(said);
        }
    }
}

void publish_description() {
    Moment m;
    m.language = program.language;
    RowMark mark = con_row_mark();
    // A screen cleared since it was described is gone: what is written now is a dialogue.
    m.kind = mark.cleared ? MomentKind::kDialogue : scene_kind;
    if (!mark.cleared) m.items = scene;
    if (has_dialogue(m.kind)) {
        int ask_first = asked_from_row > 0 ? asked_from_row : main_bottom + 1;
        int ask_last = asked_from_row > 0 ? screen.cursor_y : 0;
        for (int y = mark.row; y <= main_bottom; ++y) {
            if (y >= ask_first && y <= ask_last) continue;
            std::string line = row_text(y);
            if (line.empty()) continue;
            Said said;
            said.kind = SaidKind::kText;
            said.text = line;
            m.items.push_back(said);
        }
    }
    m.items.insert(m.items.end(), asked.begin(), asked.end());
    // A screen cleared whole takes the key-help line with it.
    if (row_text(kScreenRows) == key_help_shown) m.items.insert(m.items.end(), keys.begin(), keys.end());
    if (any_published && m == published) return;
    published = m;
    any_published = true;
    con_describe(m);
}
