// Sequences: runs of work days too long or too short, runs of days off too
// short, a type on the day after one that bars it, and a day after a type
// that requires another (runs and rules reach back into the previous month's
// last days).
//
// A run that touches the first known day is taken to go on before it, so no
// minimum holds it; nor one that touches the period's last day when the model
// says runs go on after the period. Maximums count the days that are known.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/term.h"

namespace rotab::assistant::sequences {

Cost Full(const RosterState& state);
Cost Change(const RosterState& state, int s, int d, int v);
void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet);

// Whether type `later` may not come the day after value `earlier` / is not
// the type `earlier` requires on the next day.
bool Barred(const Model& model, int earlier, int later);
bool MissesRequired(const Model& model, int earlier, int later);

}  // namespace rotab::assistant::sequences
