// The pass forecast.

#include "history/forecast.h"

#include <cmath>

#include "bank/bank_loader.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "history/practice_record.h"
#include "run/scoring.h"

namespace {

// The forecast draws from a seed of its own, so that the same history gives the same figure.
constexpr unsigned kForecastSeed = 1;

}  // namespace

std::vector<char> claim_knowledge(const History& history, const std::string& bank) {
    // The result is indexed like the statement table, and a statement without a record stays
    // unseen.
    std::vector<char> knowledge(static_cast<size_t>(statement_count), kClaimUnseen);
    std::vector<const ClaimHistory*> records = bank_claims(history, bank);
    // Only the last answer counts: anything other than 'R' there makes the claim wrong, whatever
    // came before.
    for (size_t s = 0; s < records.size(); ++s)
        if (records[s]) knowledge[s] = records[s]->last == 'R' ? kClaimRight : kClaimWrong;
    return knowledge;
}

double pass_chance(int right, int unseen, int total) {
    if (total <= 0) return 0.0;
    // Finds the smallest number of right answers that reaches the pass level. If none does, needed
    // ends at total + 1, more than the known and guessed answers can supply, and the chance is 0.
    int needed = 0;
    while (needed <= total && grade_level(needed, total) < kPassLevel) ++needed;
    int guesses_needed = needed - right;
    if (guesses_needed <= 0) return 1.0;
    if (guesses_needed > unseen) return 0.0;
    // P(at least guesses_needed heads of `unseen` fair coins), summed in logarithms.
    double chance = 0.0;
    // With 2 guesses needed of 3 unseen claims this sums 3/8 and 1/8 to 0.5. Logarithms keep the
    // factorials from overflowing.
    for (int k = guesses_needed; k <= unseen; ++k)
        chance += std::exp(std::lgamma(unseen + 1.0) - std::lgamma(k + 1.0) - std::lgamma(unseen - k + 1.0) -
                           unseen * std::log(2.0));
    // Rounding in the sum can carry it slightly past 1.
    return chance > 1.0 ? 1.0 : chance;
}

int pass_forecast(const std::vector<char>& knowledge) {
    // The drawing below reseeds the shared generator, so its state is saved here and put back
    // afterwards.
    unsigned saved = random_state_now();
    seed_random(kForecastSeed);
    double sum = 0.0;
    bool certain = true;
    for (int draw = 0; draw < kForecastDraws; ++draw) {
        draw_exam_by_quota();
        int right = 0, unseen = 0, total = 0;
        for (int e = 0; e < exam_set.count; ++e) {
            int s = exam_set.entries[e];
            if (statements[s].kind == '%') continue;
            ++total;
            right += knowledge[static_cast<size_t>(s)] == kClaimRight;
            unseen += knowledge[static_cast<size_t>(s)] == kClaimUnseen;
        }
        double chance = pass_chance(right, unseen, total);
        certain = certain && chance == 1.0;
        sum += chance;
    }
    seed_random(saved);
    // The shared exam set served as scratch space and is left empty, so a set composed before this
    // call is lost.
    exam_set.count = exam_set.stems_in_set = 0;
    int percent = static_cast<int>(std::lround(100.0 * sum / kForecastDraws));
    // 100 % only when every exam drawn passes for sure.
    return percent == 100 && !certain ? 99 : percent;
}
