// TextPair: every user-visible text as {Finnish, Swedish}, CP437 bytes.
#pragma once

enum Language { kFinnish = 0, kSwedish = 1 };

struct TextPair {
    const char* text[2];
};

// The member of the pair in the current language (Finnish while none is chosen yet).
const char* tr(const TextPair& pair);
// The member in the language of printed documents.
const char* tr_print(const TextPair& pair);
