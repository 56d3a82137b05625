// Counts per person over the period: of each type, of work (days or
// minutes), of weekends worked, and the gap between their days off and the
// target.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/term.h"

namespace rotab::assistant::counts {

Cost Full(const RosterState& state);
Cost Change(const RosterState& state, int s, int d, int v);
void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet);

}  // namespace rotab::assistant::counts
