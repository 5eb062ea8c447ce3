// The description of the screen in words (platform/moment.h): the dialogues say here what they
// draw (the page and its claims, the menu, the results), what they ask (the question and its
// keys, the prompt and what is typed) and which keys the key-help line offers. Before each key
// read it goes to the console with the lines that the dialogue wrote below the screen.
#pragma once

#include "platform/moment.h"

// Starts the description of the screen just drawn. The dialogue written below it (messages,
// questions, prompts) begins at the cursor's row; the title, a page, a feedback page and a
// guidance page fill the screen and have none.
void describe_screen(MomentKind kind);
// Adds an item to the screen's description. Texts are CP437; the display lines of a text (joined
// by CR LF) are said as one flowing text.
void describe(SaidKind kind, const char* text, const char* detail = "", const char* key = "");
// A stem or claim of a page: its reference number, its mark, whether the cursor is on it.
void describe_entry(SaidKind kind, const char* text, const char* reference, char mark, bool current);
void describe_mark(SaidKind kind, char mark);
void describe_choice(char key, const char* text);

// What is asked until the answer comes: a question with the keys that answer it, a prompt with
// what is typed so far (its label is the text before the cursor), a notice over the screen.
// describe_answered ends it; the answer to the question of a menu ends the menu's description.
void describe_question(const char* prompt, const char* keys);
void describe_prompt_start();
void describe_prompt(const char* typed);
void describe_notice(const char* text);
void describe_answered();

// The keys of the key-help line now shown (and of its TAB line, or nullptr).
void describe_key_help(const char* tab_line, const char* help_line);

// The console's describer: hands the description to the console when it changed.
void publish_description();
