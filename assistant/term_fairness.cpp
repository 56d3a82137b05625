#include "assistant/term_fairness.h"

#include <algorithm>

namespace rotab::assistant::fairness {
namespace {

// The spread of type t after staff s's count of it moves by `sign`, read
// from the number of staff at each count.
int SpreadAfter(const RosterState& state, int s, int t, int sign) {
  const int count = state.TypeCountOf(s, t);
  int most = state.Most(t), fewest = state.Fewest(t);
  const bool alone = state.AtCount(t, count) == 1;
  if (sign > 0) {
    most = std::max(most, count + 1);
    if (alone && fewest == count) fewest = count + 1;
  } else {
    fewest = std::min(fewest, count - 1);
    if (alone && most == count) most = count - 1;
  }
  return most - fewest;
}

bool Counted(const RosterState& state, int s, int t) {
  return state.model().weights.fairness != 0 && state.IsWork(t) && state.Allowed(s, t);
}

}  // namespace

Cost Full(const RosterState& state) {
  const Model& m = state.model();
  if (m.weights.fairness == 0) return {};
  Cost cost;
  for (int t = 0; t < m.TypeCount(); ++t) {
    if (!m.IsWork(t)) continue;
    int most = -1, fewest = -1;
    for (int s = 0; s < state.StaffCount(); ++s) {
      if (!state.Allowed(s, t)) continue;
      const int n = state.TypeCountOf(s, t);
      most = most < 0 ? n : std::max(most, n);
      fewest = fewest < 0 ? n : std::min(fewest, n);
    }
    cost += Weighted(most - fewest, m.weights.fairness);
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  const int old = state.At(s, d);
  if (old == v) return {};
  const long long weight = state.model().weights.fairness;
  Cost change;
  if (old >= 0 && Counted(state, s, old)) {
    change += Weighted(SpreadAfter(state, s, old, -1), weight) -
              Weighted(state.Most(old) - state.Fewest(old), weight);
  }
  if (v >= 0 && Counted(state, s, v)) {
    change += Weighted(SpreadAfter(state, s, v, +1), weight) -
              Weighted(state.Most(v) - state.Fewest(v), weight);
  }
  return change;
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  const Model& m = state.model();
  if (m.weights.fairness == 0) return;
  for (int t = 0; t < m.TypeCount(); ++t) {
    if (!m.IsWork(t) || state.Most(t) == state.Fewest(t)) continue;
    const Cost cost = Weighted(state.Most(t) - state.Fewest(t), m.weights.fairness);
    unmet.push_back(
        {Rule::kFairness, -1, -1, t, -1, state.Most(t), state.Fewest(t), false, UnitsOf(cost)});
  }
}

}  // namespace rotab::assistant::fairness
