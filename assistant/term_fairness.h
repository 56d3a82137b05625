// Fairness: per work type, the most minus the fewest of it among the staff
// allowed to work it, at the model's fairness weight per unit.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/term.h"

namespace rotab::assistant::fairness {

Cost Full(const RosterState& state);
Cost Change(const RosterState& state, int s, int d, int v);
void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet);

}  // namespace rotab::assistant::fairness
