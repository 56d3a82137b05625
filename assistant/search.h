// The search: a greedy construction, late-acceptance hill climbing over the
// moves (moves.h) on a move budget, or on a time limit simulated annealing
// that now and then plans a whole row (row_plan.h), then chains of planned
// rows around the needs left short, and a descent to a local optimum of
// single changes, swaps and cover chains.
#pragma once

#include "assistant/evaluator.h"
#include "assistant/model.h"

namespace rotab::assistant {

// Improves the evaluator's roster in place; answers the moves tried.
long long RunSearch(Evaluator& evaluator, const SearchSettings& settings);

// The move budget when the settings give none: so many, plus so many per
// free cell.
long long DefaultMoveBudget(const Evaluator& evaluator);

}  // namespace rotab::assistant
