// The guidance viewer: the short help text of the guidance file, one page per screen.
#pragma once

inline constexpr int kGuidanceBufferSize = 2306;
inline constexpr int kGuidanceReadLimit = 2128;
inline constexpr int kGuidancePageMax = 4;

struct GuidancePage {
    const char* first_line;
    int line_count;
};

extern GuidancePage guidance_pages[kGuidancePageMax];
extern int guidance_page_count;
// The language whose guidance is loaded, or -1.
extern int guidance_language;

// Reads the guidance file of the current language unless it is loaded already. Returns the
// loaded language, or -1 when the file could not be opened.
int load_guidance();
void view_guidance();
