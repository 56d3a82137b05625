// Coverage: per day and type, people missing below the need and beyond the
// maximum; per skill cover, holders of the skill missing on the type.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/term.h"

namespace rotab::assistant::coverage {

Cost Full(const RosterState& state);
Cost Change(const RosterState& state, int s, int d, int v);
void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet);

// The cost of `count` people on type t on day d.
Cost CoverCost(const Cover& cover, int count);

}  // namespace rotab::assistant::coverage
