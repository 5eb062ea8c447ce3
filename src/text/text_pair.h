// TextPair: every user-visible text as {Finnish, Swedish}, CP437 bytes.
#pragma once

enum Language { kFinnish = 0, kSwedish = 1 };

struct TextPair {
    const char* text[2];
};
