// Requests: a wish to work a type (or any work) on a day costs its weight
// when the cell holds something else; a wish not to work it, when it holds it.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/term.h"

namespace rotab::assistant::requests {

Cost Full(const RosterState& state);
Cost Change(const RosterState& state, int s, int d, int v);
void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet);

// Whether value v of a cell grants the request.
bool Granted(const Model& model, const Request& request, int v);

}  // namespace rotab::assistant::requests
