#include "assistant/term_sequences.h"

namespace rotab::assistant::sequences {
namespace {

// Calls `visit(first, last, work, cost)` for each run of work days or of
// days off that lies within [from, to] and reaches into the period, with
// cell `changed` read as `value`. from must start a run and to end one.
template <typename Visit>
void ForEachRun(const RosterState& state, int s, int from, int to, int changed, int value,
                Visit visit) {
  const Model& m = state.model();
  const Staff& staff = m.staff[s];
  auto work = [&](int d) { return state.IsWork(d == changed ? value : state.At(s, d)); };
  for (int a = from; a <= to;) {
    const bool w = work(a);
    int b = a;
    while (b < to && work(b + 1) == w) ++b;
    if (b >= 0) {
      const int length = b - a + 1;
      const bool open = a == state.FirstKnown(s) || (b == m.days - 1 && m.min_runs_open_at_end);
      const Limit& limit = w ? staff.consecutive_work : staff.consecutive_off;
      Cost cost = Weighted(Above(limit, length), limit.max_weight);
      if (!open) cost += Weighted(Below(limit, length), limit.min_weight);
      visit(a, b, w, cost);
    }
    a = b + 1;
  }
}

Cost RunsCost(const RosterState& state, int s, int from, int to, int changed, int value) {
  Cost sum;
  ForEachRun(state, s, from, to, changed, value,
             [&](int, int, bool, const Cost& cost) { sum += cost; });
  return sum;
}

// The next-day rules between day d - 1 and day d.
Cost PairCost(const Model& m, int earlier, int later) {
  if (later == kOutside) return {};
  return Cost{static_cast<long long>(Barred(m, earlier, later)) +
                  static_cast<long long>(MissesRequired(m, earlier, later)),
              0};
}

}  // namespace

bool Barred(const Model& model, int earlier, int later) {
  return model.IsWork(earlier) && later >= 0 && model.barred_next[earlier][later];
}

bool MissesRequired(const Model& model, int earlier, int later) {
  if (earlier < 0 || earlier >= static_cast<int>(model.required_next.size())) return false;
  const int required = model.required_next[earlier];
  return required >= 0 && later != required;
}

Cost Full(const RosterState& state) {
  Cost cost;
  const Model& m = state.model();
  for (int s = 0; s < state.StaffCount(); ++s) {
    cost += RunsCost(state, s, state.FirstKnown(s), m.days - 1, kOutside, 0);
    for (int d = 0; d < m.days; ++d) cost += PairCost(m, state.At(s, d - 1), state.At(s, d));
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  const int old = state.At(s, d);
  if (old == v) return {};
  const Model& m = state.model();
  Cost change = PairCost(m, state.At(s, d - 1), v) - PairCost(m, state.At(s, d - 1), old) +
                PairCost(m, v, state.At(s, d + 1)) - PairCost(m, old, state.At(s, d + 1));
  if (state.IsWork(old) == state.IsWork(v)) return change;
  // Only the runs through d - 1, d and d + 1 change; where they begin and end
  // does not depend on d itself.
  const int first = state.FirstKnown(s);
  int from = d, to = d;
  if (d - 1 >= first) {
    from = d - 1;
    const bool w = state.IsWork(state.At(s, from));
    while (from - 1 >= first && state.IsWork(state.At(s, from - 1)) == w) --from;
  }
  if (d + 1 < m.days) {
    to = d + 1;
    const bool w = state.IsWork(state.At(s, to));
    while (to + 1 < m.days && state.IsWork(state.At(s, to + 1)) == w) ++to;
  }
  return change + RunsCost(state, s, from, to, d, v) - RunsCost(state, s, from, to, d, old);
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  const Model& m = state.model();
  for (int s = 0; s < state.StaffCount(); ++s) {
    const Staff& staff = m.staff[s];
    ForEachRun(state, s, state.FirstKnown(s), m.days - 1, kOutside, 0,
               [&](int a, int b, bool work, const Cost& cost) {
                 if (cost == Cost{}) return;
                 const Limit& limit = work ? staff.consecutive_work : staff.consecutive_off;
                 const int length = b - a + 1;
                 const bool too_long = Above(limit, length) > 0;
                 const Rule rule = too_long ? Rule::kRunTooLong
                                   : work   ? Rule::kRunTooShort
                                            : Rule::kOffRunTooShort;
                 const int bound = too_long ? *limit.max : *limit.min;
                 unmet.push_back({rule, s, a, -1, -1, length, bound, cost.hard > 0, UnitsOf(cost)});
               });
    for (int d = 0; d < m.days; ++d) {
      const int earlier = state.At(s, d - 1), later = state.At(s, d);
      if (Barred(m, earlier, later)) {
        unmet.push_back({Rule::kBarredNext, s, d, later, -1, earlier, 0, true, 1});
      }
      if (later != kOutside && MissesRequired(m, earlier, later)) {
        unmet.push_back(
            {Rule::kMissingNext, s, d, m.required_next[earlier], -1, earlier, 0, true, 1});
      }
    }
  }
}

}  // namespace rotab::assistant::sequences
