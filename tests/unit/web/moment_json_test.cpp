// The description of the screen as the page's script reads it: texts in UTF-8, JSON escapes,
// control codes as \u00XX rather than their PC glyphs, empty fields left out.

#include <gtest/gtest.h>

#include "platform/web/moment_json.h"
#include "codec/cp437.h"

namespace {

TEST(MomentJson, ItemsInUtf8WithTheirFields) {
    Moment m;
    m.kind = MomentKind::kPage;
    m.language = 1;
    Said heading;
    heading.kind = SaidKind::kHeading;
    heading.text = "Ohms lag, sida 1"_cp;
    Said claim;
    claim.kind = SaidKind::kClaim;
    claim.text = "R = 1 kΩ \"eller\" 1 \\ 2"_cp;
    claim.detail = "01003B";
    claim.mark = '?';
    claim.current = true;
    Said question;
    question.kind = SaidKind::kQuestion;
    question.text = "Rätt? J/N"_cp;
    question.key = "JN\x1B";
    m.items = {heading, claim, question};
    EXPECT_EQ(moment_json(m),
              "{\"kind\":\"page\",\"language\":\"sv\",\"items\":["
              "{\"kind\":\"heading\",\"text\":\"Ohms lag, sida 1\"},"
              "{\"kind\":\"claim\",\"text\":\"R = 1 kΩ \\\"eller\\\" 1 \\\\ 2\",\"detail\":\"01003B\",\"mark\":\"?\","
              "\"current\":true},"
              "{\"kind\":\"question\",\"text\":\"Rätt? J/N\",\"key\":\"JN\\u001b\"}]}");
}

TEST(MomentJson, NoLanguageBeforeItIsChosen) {
    Moment m;
    m.kind = MomentKind::kLanguage;
    EXPECT_EQ(moment_json(m), "{\"kind\":\"language\",\"language\":\"\",\"items\":[]}");
}

}  // namespace
