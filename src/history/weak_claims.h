// The weak-claims run: 15 blocks in group order, chosen first for the claims answered wrong or
// due again, then for the claims never seen, then from the rest.
#pragma once

#include <vector>

// Composes the exam set from the claims' standing (by statement index: 0 due, 1 never seen,
// 2 the rest) and pages it; returns the number of blocks.
int compose_weak_claims(const std::vector<char>& standing);
