// Composition of the weak-claims run.

#include "history/weak_claims.h"

#include <algorithm>

#include "bank/bank_loader.h"
#include "exam/composition.h"
#include "exam/random_draw.h"
#include "state/program_state.h"

namespace {

struct Candidate {
    int stem;
    int claims[4];
    int score;  // the lower, the weaker: most claims due first, then fewest already known
    int tie;    // random, so that equal blocks come in no fixed order
};

bool is_candidate_stem(int s) {
    return statements[s].kind == '%' && statements[s].module == program.module && statements[s].claim_count >= 4;
}

// The stem's four weakest claims (ties in random order), kept in their order in the bank.
Candidate weakest_block(int stem, const std::vector<char>& standing) {
    int count = statements[stem].claim_count;
    std::vector<std::pair<int, int>> ranked;  // (standing * 32768 + random, statement)
    for (int k = 0; k < count && stem + 1 + k < statement_count; ++k) {
        int s = stem + 1 + k;
        ranked.push_back({standing[static_cast<size_t>(s)] * 32768 + next_random(), s});
    }
    std::sort(ranked.begin(), ranked.end());
    Candidate c{stem, {}, 0, next_random()};
    int due = 0, known = 0;
    for (int i = 0; i < 4; ++i) {
        c.claims[i] = ranked[static_cast<size_t>(i)].second;
        due += standing[static_cast<size_t>(c.claims[i])] == 0;
        known += standing[static_cast<size_t>(c.claims[i])] == 2;
    }
    c.score = (4 - due) * 5 + known;
    std::sort(c.claims, c.claims + 4);
    return c;
}

}  // namespace

int compose_weak_claims(const std::vector<char>& standing) {
    std::vector<Candidate> candidates;
    for (int s = 0; s < statement_count; ++s)
        if (is_candidate_stem(s)) candidates.push_back(weakest_block(s, standing));
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score < b.score : a.tie < b.tie;
    });
    if (candidates.size() > static_cast<size_t>(kExamBlocks)) candidates.resize(kExamBlocks);
    // Group order is the order of the bank.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.stem < b.stem; });
    exam_set.count = 0;
    exam_set.stems_in_set = 0;
    exam_set.run_type = EveryStatement;
    for (const Candidate& c : candidates) {
        exam_set.entries[exam_set.count++] = static_cast<int16_t>(c.stem);
        for (int claim : c.claims) exam_set.entries[exam_set.count++] = static_cast<int16_t>(claim);
        ++exam_set.stems_in_set;
    }
    assign_pages();
    return exam_set.stems_in_set;
}
