#include "assistant/term_sequences.h"

namespace rotab::assistant::sequences {
namespace {

// The cost of a run of work days (or of days off) from day a to day b; none
// for a run that ends before the period.
Cost RunCost(const RosterState& state, int s, int a, int b, bool work) {
  if (b < 0) return {};
  const Model& m = state.model();
  const Limit& limit = work ? m.staff[s].consecutive_work : m.staff[s].consecutive_off;
  const int length = b - a + 1;
  Cost cost = Weighted(Above(limit, length), limit.max_weight);
  const bool open = a == state.FirstKnown(s) || (b == m.days - 1 && m.min_runs_open_at_end);
  if (!open) cost += Weighted(Below(limit, length), limit.min_weight);
  return cost;
}

// Calls `visit(first, last, work)` for each run of staff s's row.
template <typename Visit>
void ForEachRun(const RosterState& state, int s, Visit visit) {
  const int last = state.Days() - 1;
  for (int a = state.FirstKnown(s); a <= last;) {
    const bool w = state.IsWork(state.At(s, a));
    int b = a;
    while (b < last && state.IsWork(state.At(s, b + 1)) == w) ++b;
    visit(a, b, w);
    a = b + 1;
  }
}

bool HasRunRules(const Staff& staff) {
  return staff.consecutive_work.min || staff.consecutive_work.max || staff.consecutive_off.min ||
         staff.consecutive_off.max;
}

// The next-day rules between two days in a row.
Cost PairCost(const RosterState& state, int earlier, int later) {
  if (later == kOutside) return {};
  const int required = state.RequiredAfter(earlier);
  return Cost{static_cast<long long>(state.Barred(earlier, later)) +
                  static_cast<long long>(required >= 0 && later != required),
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
    ForEachRun(state, s, [&](int a, int b, bool w) { cost += RunCost(state, s, a, b, w); });
    for (int d = 0; d < m.days; ++d) cost += PairCost(state, state.At(s, d - 1), state.At(s, d));
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  const int old = state.At(s, d);
  if (old == v) return {};
  const Model& m = state.model();
  Cost change = PairCost(state, state.At(s, d - 1), v) - PairCost(state, state.At(s, d - 1), old) +
                PairCost(state, v, state.At(s, d + 1)) - PairCost(state, old, state.At(s, d + 1));
  if (state.IsWork(old) == state.IsWork(v) || !HasRunRules(m.staff[s])) return change;
  // Only the runs through d - 1, d and d + 1 change: the run that ends the
  // day before and the one that starts the day after, each either joined to
  // day d or apart from it.
  const int first = state.FirstKnown(s);
  const bool left = d - 1 >= first, right = d + 1 < m.days;
  const bool left_work = left && state.IsWork(state.At(s, d - 1));
  const bool right_work = right && state.IsWork(state.At(s, d + 1));
  int from = d - 1, to = d + 1;
  while (left && from - 1 >= first && state.IsWork(state.At(s, from - 1)) == left_work) --from;
  while (right && to + 1 < m.days && state.IsWork(state.At(s, to + 1)) == right_work) ++to;
  auto runs = [&](bool work) {
    Cost cost;
    int a = d, b = d;
    if (left && left_work == work) a = from;
    if (left && left_work != work) cost += RunCost(state, s, from, d - 1, left_work);
    if (right && right_work == work) b = to;
    if (right && right_work != work) cost += RunCost(state, s, d + 1, to, right_work);
    return cost + RunCost(state, s, a, b, work);
  };
  return change + runs(state.IsWork(v)) - runs(state.IsWork(old));
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  const Model& m = state.model();
  for (int s = 0; s < state.StaffCount(); ++s) {
    const Staff& staff = m.staff[s];
    ForEachRun(state, s, [&](int a, int b, bool work) {
      const Cost cost = RunCost(state, s, a, b, work);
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
