// Scoring: grade phrases on the seven-step scale, the results screen and its counts.

#include <gtest/gtest.h>

#include "bank_builder.h"
#include "codec/cp437.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "run/scoring.h"
#include "run/set_composition.h"
#include "test_support.h"
#include "text/text_pair.h"

namespace {

TEST(Scoring, GradePhrases) {
    program.module = 0;
    program.language = kFinnish;
    const struct {
        int width, correct, total;
        const char* grade;
    } cases[] = {
        {80, 45, 60, "tyydyttävä"_cp},
        {80, 44, 60, "lähes tyydyttävä"_cp},
        {80, 27, 60, "lisää opiskelua vaativa"_cp},
        {80, 26, 60, "heikko"},
        {80, 57, 60, "erinomainen"},
        {80, 60, 60, "erinomainen"},
        {80, 51, 60, "hyvä"_cp},
        {80, 33, 60, "oikeansuuntainen"},
        {80, 0, 8, "heikko"},
        {80, 0, 0, "-"},
        {8, 27, 60, "lisää"_cp},          // too long for the width: its first word
        {23, 27, 60, "lisää opiskelua vaativa"_cp},
        {3, 60, 60, "erinomainen"},       // one word stays whole
    };
    for (const auto& c : cases)
        EXPECT_STREQ(grade_phrase(c.width, c.correct, c.total), c.grade) << c.correct << "/" << c.total << " w" << c.width;
    program.language = kSwedish;
    const struct {
        int width, correct;
        const char* grade;
    } swedish[] = {
        {80, 45, "nöjaktigt"_cp},
        {80, 44, "nästan nöjaktigt"_cp},
        {16, 44, "nästan nöjaktigt"_cp},
        {15, 44, "nästan"_cp},
        {5, 33, "Du"},
    };
    for (const auto& c : swedish)
        EXPECT_STREQ(grade_phrase(c.width, c.correct, 60), c.grade) << c.correct << "/60 w" << c.width;
    program.language = kFinnish;
}

// A drawn T1 exam with the first `right` claims answered correctly and the rest wrong.
int results_with(int right, const std::string& keys = "Enter") {
    std::vector<GroupShape> shapes(10, GroupShape{{5, 5, 5}});
    shapes[3].titled = false;
    build_bank(0, shapes);
    seed_random(5);
    compose_exam_set(DrawnExam);
    int answered = 0;
    for (int e = 0; e < exam_set.count; ++e) {
        Statement& s = statements[exam_set.entries[e]];
        if (s.kind == '%') continue;
        s.answer = answered++ < right ? s.kind : (s.kind == '+' ? '-' : '+');
    }
    start_with_keys(keys);
    return show_results();
}

TEST(Scoring, ResultsScreen) {
    EXPECT_EQ(results_with(45), 15);
    EXPECT_EQ(screen_row(1), "Tuloksesi on kohta kohdalta");
    // Claims 1-45 are right: the groups before index 8 entirely, index 9 (2 blocks) not at all.
    EXPECT_EQ(screen_row(3), "Group title: erinomainen");
    EXPECT_EQ(screen_row(6), "Kohta  4: erinomainen");  // group index 3 has no title
    EXPECT_EQ(screen_row(12), "Group title: heikko");
    EXPECT_EQ(screen_row(13), "Vastasit 45 oikein 60:sta");
    EXPECT_EQ(screen_row(14), "");
    EXPECT_EQ(screen_row(15), "Kokonaisarvio on tyydytt\x84v\x84");
    EXPECT_EQ(results_with(60), 0);
}

}  // namespace
