// Texts of the console dialogues: the yes/no keys and the request for a terminal of 80 x 25
// (the key-help lines are in text/key_help_texts.h).
#pragma once

#include "codec/cp437.h"
#include "text/text_pair.h"

namespace console_text {

// Yes, no, Esc.
inline constexpr TextPair kYesNoKeys = {{"KE\x1B", "JN\x1B"}};

// Shown instead of the screen while the terminal is too small; the present columns and rows.
inline constexpr TextPair kSizeRequest = {{"ratko tarvitsee 80 x 25 merkkiä (nyt %d x %d)"_cp,
                                           "ratko behöver 80 x 25 tecken (nu %d x %d)"_cp}};

}  // namespace console_text
