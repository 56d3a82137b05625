#include "assistant/term_counts.h"

#include <cstdlib>

namespace rotab::assistant::counts {
namespace {

Cost TypeCost(const Staff& staff, int t, int count) {
  if (t < 0 || t >= static_cast<int>(staff.type_count.size())) return {};
  return LimitCost(staff.type_count[t], count);
}

long long WorkAmount(const Staff& staff, int days, long long minutes) {
  return staff.work_in_minutes ? minutes : days;
}

// Work missed in minutes counts as a hard rule broken by shifts' worth (the
// shortest work type's length, rounded up), not by the minute: one shift too
// many or too few then weighs as much as any other hard rule broken once.
Cost WorkCost(const RosterState& state, const Staff& staff, long long amount) {
  if (!staff.work_in_minutes) return LimitCost(staff.work, amount);
  const long long unit = state.ShortestWork();
  auto units = [&](long long missed, long long weight) {
    return weight == kHard ? Weighted((missed + unit - 1) / unit, kHard) : Weighted(missed, weight);
  };
  return units(Below(staff.work, amount), staff.work.min_weight) +
         units(Above(staff.work, amount), staff.work.max_weight);
}

Cost DaysOffCost(const Model& m, const Staff& staff, int work_days) {
  if (!staff.days_off_target) return {};
  return Weighted(std::abs(m.days - work_days - *staff.days_off_target), m.weights.days_off_gap);
}

}  // namespace

Cost Full(const RosterState& state) {
  const Model& m = state.model();
  Cost cost;
  for (int s = 0; s < state.StaffCount(); ++s) {
    const Staff& staff = m.staff[s];
    for (int t = 0; t < m.TypeCount(); ++t) cost += TypeCost(staff, t, state.TypeCountOf(s, t));
    cost += WorkCost(state, staff, WorkAmount(staff, state.WorkDays(s), state.WorkMinutes(s)));
    cost += LimitCost(staff.weekends, state.WeekendsWorked(s));
    cost += DaysOffCost(m, staff, state.WorkDays(s));
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  const int old = state.At(s, d);
  if (old == v) return {};
  const Model& m = state.model();
  const Staff& staff = m.staff[s];
  Cost change;
  if (old >= 0) {
    const int n = state.TypeCountOf(s, old);
    change += TypeCost(staff, old, n - 1) - TypeCost(staff, old, n);
  }
  if (v >= 0) {
    const int n = state.TypeCountOf(s, v);
    change += TypeCost(staff, v, n + 1) - TypeCost(staff, v, n);
  }
  const int work_change = state.IsWork(v) - state.IsWork(old);
  const long long minutes_change =
      (state.IsWork(v) ? m.types[v].minutes : 0) - (state.IsWork(old) ? m.types[old].minutes : 0);
  if (work_change == 0 && minutes_change == 0) return change;
  const int days = state.WorkDays(s);
  const long long minutes = state.WorkMinutes(s);
  change +=
      WorkCost(state, staff, WorkAmount(staff, days + work_change, minutes + minutes_change)) -
      WorkCost(state, staff, WorkAmount(staff, days, minutes));
  change += DaysOffCost(m, staff, days + work_change) - DaysOffCost(m, staff, days);
  const int w = state.WeekendOf(d);
  if (w >= 0 && work_change != 0) {
    const int in_weekend = state.WeekendDays(s, w);
    const int worked = state.WeekendsWorked(s);
    int after = worked;
    if (work_change > 0 && in_weekend == 0) ++after;
    if (work_change < 0 && in_weekend == 1) --after;
    change += LimitCost(staff.weekends, after) - LimitCost(staff.weekends, worked);
  }
  return change;
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  const Model& m = state.model();
  auto add = [&](Rule rule, int s, int t, long long value, int limit, const Cost& cost) {
    unmet.push_back(
        {rule, s, -1, t, -1, static_cast<int>(value), limit, cost.hard > 0, UnitsOf(cost)});
  };
  auto limit_rules = [&](const Limit& limit, long long value, Rule below, Rule above, int s,
                         int t) {
    if (Below(limit, value) > 0) {
      add(below, s, t, value, *limit.min, Weighted(Below(limit, value), limit.min_weight));
    }
    if (Above(limit, value) > 0) {
      add(above, s, t, value, *limit.max, Weighted(Above(limit, value), limit.max_weight));
    }
  };
  for (int s = 0; s < state.StaffCount(); ++s) {
    const Staff& staff = m.staff[s];
    for (int t = 0; t < static_cast<int>(staff.type_count.size()) && t < m.TypeCount(); ++t) {
      limit_rules(staff.type_count[t], state.TypeCountOf(s, t), Rule::kTypeCountMin,
                  Rule::kTypeCountMax, s, t);
    }
    limit_rules(staff.work, WorkAmount(staff, state.WorkDays(s), state.WorkMinutes(s)),
                Rule::kWorkMin, Rule::kWorkMax, s, -1);
    if (Above(staff.weekends, state.WeekendsWorked(s)) > 0) {
      add(Rule::kWeekends, s, -1, state.WeekendsWorked(s), *staff.weekends.max,
          Weighted(Above(staff.weekends, state.WeekendsWorked(s)), staff.weekends.max_weight));
    }
    const Cost gap = DaysOffCost(m, staff, state.WorkDays(s));
    if (!(gap == Cost{}) ||
        (staff.days_off_target && m.days - state.WorkDays(s) != *staff.days_off_target)) {
      add(Rule::kDaysOffTarget, s, -1, m.days - state.WorkDays(s),
          staff.days_off_target.value_or(0), gap);
    }
  }
}

}  // namespace rotab::assistant::counts
