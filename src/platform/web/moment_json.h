// The description of the screen (platform/moment.h) as the page's script reads it: JSON, texts in
// UTF-8.
#pragma once

#include <string>

#include "platform/moment.h"

// {"kind":"page","language":"fi","items":[{"kind":"claim","text":"...","detail":"01003B",
// "mark":"+","current":true}, ...]}: a field left out is empty; language is "fi", "sv" or "".
// A control code (Esc among the keys of a question) is given as \u00XX, not as its PC glyph.
std::string moment_json(const Moment& m);
