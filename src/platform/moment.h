// What the user sees and acts on at a moment of the program, said in words beside the cells of
// the screen: the page and its claims with their marks, the question and the keys that answer it,
// the prompt and what is typed, the results. A face that presents the same moment another way
// (a narrow screen, large text, speech) reads this record; texts are CP437, as on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class MomentKind : uint8_t {
    kDialogue,  // lines written one below the other, and what is asked below them
    kLanguage,  // the language question of start-up
    kTitle,     // the title screen
    kModule,    // the module question
    kLoad,      // the load report of a bank
    kMenu,      // the main menu
    kPage,      // a page of statements to answer
    kFeedback,  // a claim with its correct answer and the explanation
    kResults,   // the grades of a run
    kGuidance,  // a page of the guidance text
};
inline constexpr const char* kMomentKindNames[] = {"dialogue", "language", "title",    "module",  "load",
                                                   "menu",     "page",     "feedback", "results", "guidance"};
static_assert(sizeof kMomentKindNames / sizeof kMomentKindNames[0] == static_cast<int>(MomentKind::kGuidance) + 1);

enum class SaidKind : uint8_t {
    kHeading,      // the title of the screen; on a page, key the marks its claims take
    kText,         // a line of a message, a report or the guidance
    kStem,         // the stem of a block
    kClaim,        // a claim: detail its reference number, mark its answer box, current the cursor's
    kVerdict,      // mark: the answer given, which was not the correct one
    kCorrect,      // mark: the correct answer of the claim shown
    kExplanation,  // why the correct answer is correct
    kResult,       // text a group (or the whole run), detail its grade
    kChoice,       // key the key that chooses it, text what it does
    kQuestion,     // text the question, key the keys that answer it (Esc as 27)
    kPrompt,       // text the label, detail what is typed so far
    kNotice,       // a text shown over the screen until a key is pressed
    kKey,          // a key of the key-help line: key its name there (Enter, PgDn, F10, TAB), text its use
};
inline constexpr const char* kSaidKindNames[] = {"heading", "text",   "stem",     "claim",  "verdict",
                                                 "correct", "explanation", "result", "choice", "question",
                                                 "prompt",  "notice", "key"};
static_assert(sizeof kSaidKindNames / sizeof kSaidKindNames[0] == static_cast<int>(SaidKind::kKey) + 1);

struct Said {
    SaidKind kind = SaidKind::kText;
    std::string text;
    std::string detail;
    std::string key;
    char mark = 0;
    bool current = false;
    bool operator==(const Said&) const = default;
};

struct Moment {
    MomentKind kind = MomentKind::kDialogue;
    int language = -1;  // 0 Finnish, 1 Swedish, -1 before it is chosen
    std::vector<Said> items;
    bool operator==(const Moment&) const = default;
};

inline const char* moment_kind_name(MomentKind kind) { return kMomentKindNames[static_cast<int>(kind)]; }
inline const char* said_kind_name(SaidKind kind) { return kSaidKindNames[static_cast<int>(kind)]; }
