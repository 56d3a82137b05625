// What every score term shares: the cost of missing a limit, and the shape
// of a term (its full count, its change for one cell, its unmet rules).
//
// A term is a namespace with three functions over a RosterState:
//   Cost Full(const RosterState&);                       counted from scratch
//   Cost Change(const RosterState&, int s, int d, int v); if cell (s, d) became v,
//                                                        read before the change
//   void AddUnmet(const RosterState&, std::vector<Unmet>&);
// The search sees only their sum (evaluator.h).
#pragma once

#include "assistant/model.h"
#include "assistant/solve.h"

namespace rotab::assistant {

// `units` missed at `weight` each; kHard counts them as hard units.
inline Cost Weighted(long long units, long long weight) {
  if (units <= 0) return {};
  return weight == kHard ? Cost{units, 0} : Cost{0, units * weight};
}

inline long long Below(const Limit& limit, long long value) {
  return limit.min && value < *limit.min ? *limit.min - value : 0;
}
inline long long Above(const Limit& limit, long long value) {
  return limit.max && value > *limit.max ? value - *limit.max : 0;
}

inline Cost LimitCost(const Limit& limit, long long value) {
  return Weighted(Below(limit, value), limit.min_weight) +
         Weighted(Above(limit, value), limit.max_weight);
}

inline long long UnitsOf(const Cost& cost) { return cost.hard != 0 ? cost.hard : cost.soft; }

}  // namespace rotab::assistant
