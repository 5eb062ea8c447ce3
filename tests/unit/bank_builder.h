// Builds a statement bank in memory for the tests of composition, pages and scoring: groups of
// stems, each stem with a number of claims, every text one display line unless asked otherwise.
#pragma once

#include <string>
#include <vector>

#include "bank/bank_loader.h"
#include "state/program_state.h"

struct GroupShape {
    std::vector<int> claims_per_stem;
    int stem_lines = 1;
    int claim_lines = 1;
    bool titled = true;
    char* stem_text = nullptr;   // default "text"
    char* claim_text = nullptr;  // default "text"
};

inline char bank_builder_text[] = "text";
inline char bank_builder_title[] = "Group title";

// Fills the bank for the module; claim kinds alternate + and -.
inline void build_bank(int module, const std::vector<GroupShape>& shapes) {
    release_bank();
    statement_count = 0;
    program.module = module;
    for (size_t g = 0; g < shapes.size(); ++g) {
        StatementGroup& group = groups[g];
        group = {static_cast<int>(g + 1), shapes[g].titled ? bank_builder_title : nullptr, 0, 0};
        int number = 0;
        for (int claims : shapes[g].claims_per_stem) {
            ++number;
            Statement stem{};
            stem.module = static_cast<uint8_t>(module);
            stem.group_slot = static_cast<uint8_t>(g);
            stem.number = static_cast<int16_t>(number);
            stem.letter = ' ';
            stem.claim_count = static_cast<uint8_t>(claims);
            stem.kind = '%';
            stem.line_count = shapes[g].stem_lines;
            stem.text = shapes[g].stem_text ? shapes[g].stem_text : bank_builder_text;
            stem.answer = '?';
            statements[statement_count++] = stem;
            ++group.group_stem_count;
            for (int c = 0; c < claims; ++c) {
                Statement claim = stem;
                claim.letter = static_cast<char>('A' + c);
                claim.claim_count = 0;
                claim.kind = c % 2 ? '-' : '+';
                claim.line_count = shapes[g].claim_lines;
                claim.text = shapes[g].claim_text ? shapes[g].claim_text : bank_builder_text;
                statements[statement_count++] = claim;
                ++group.group_claim_count;
            }
        }
    }
    group_count = static_cast<int>(shapes.size());
}
