#include "assistant/row_plan.h"

#include <algorithm>
#include <limits>

#include "assistant/term_coverage.h"
#include "assistant/term_requests.h"

namespace rotab::assistant {
namespace {

constexpr long long kNone = std::numeric_limits<long long>::max() / 4;
// A hard unit in a cell's cost (a cover maximum that is a hard rule).
constexpr long long kHardUnit = 1LL << 32;

bool IsHardMin(const Limit& limit) { return limit.min && limit.min_weight == kHard; }
bool IsHardMax(const Limit& limit) { return limit.max && limit.max_weight == kHard; }

}  // namespace

bool RowPlanner::Plan(const Evaluator& e, int s, std::vector<int>& row, Random* random, int noise,
                      int forced_day, int forced_value) {
  const RosterState& state = e.state();
  const Model& m = e.model();
  const Staff& staff = m.staff[s];
  const int days = state.Days();
  if (state.FirstKnown(s) < 0 || days == 0 || IsHardMax(staff.consecutive_off)) return false;
  values_ = state.Candidates(s);
  const int candidates = static_cast<int>(values_.size());
  for (int d = 0; d < days; ++d) {
    if (!state.IsFree(s, d) &&
        std::find(values_.begin(), values_.end(), state.At(s, d)) == values_.end()) {
      values_.push_back(state.At(s, d));
    }
  }
  const int nv = static_cast<int>(values_.size());
  // Work counted in units: days, or minutes where every type is as long.
  long long unit = 1;
  if (staff.work_in_minutes) {
    unit = 0;
    for (int v : values_) {
      if (!state.IsWork(v)) continue;
      const long long minutes = m.types[v].minutes;
      if (unit != 0 && minutes != unit) return false;
      unit = minutes;
    }
    if (unit == 0) unit = 1;
  }
  const Limit& run = staff.consecutive_work;
  const int max_run = IsHardMax(run) ? *run.max : days;
  const int min_run = IsHardMin(run) ? *run.min : 0;
  const int min_off = IsHardMin(staff.consecutive_off) ? *staff.consecutive_off.min : 0;
  const int work_cap = IsHardMax(run) ? max_run : std::max(min_run, 1);
  const int off_cap = std::max(min_off, 1);
  const int runs = std::max(work_cap, off_cap);
  const bool track_work = IsHardMin(staff.work) || IsHardMax(staff.work);
  int most_work = days;
  if (IsHardMax(staff.work)) {
    most_work = static_cast<int>(std::min<long long>(days, *staff.work.max / unit));
  }
  const int works = track_work ? most_work + 1 : 1;
  const bool track_weekends = IsHardMax(staff.weekends);
  const int weekends = track_weekends ? std::max(0, *staff.weekends.max) + 1 : 1;
  const int states = nv * runs * 2 * works * weekends;
  auto index = [&](int v, int r, int f, int k, int w) {
    return (((v * runs + r - 1) * 2 + f) * works + k) * weekends + w;
  };

  // Each cell's cost beside its value now: cover and requests only.
  cell_.assign(static_cast<std::size_t>(days) * nv, kNone);
  for (int d = 0; d < days; ++d) {
    for (int i = 0; i < nv; ++i) {
      const int v = values_[i];
      if (!state.IsFree(s, d)) {
        if (v == state.At(s, d)) cell_[d * nv + i] = 0;
        continue;
      }
      if (i >= candidates || (d == forced_day && v != forced_value)) continue;
      const Cost c = coverage::Change(state, s, d, v) + requests::Change(state, s, d, v);
      cell_[d * nv + i] = c.hard * kHardUnit + c.soft + (random ? random->Below(noise) : 0);
    }
  }

  cost_.assign(states, kNone);
  parent_.assign(static_cast<std::size_t>(days) * states, -1);
  for (int i = 0; i < nv; ++i) {
    const long long c = cell_[i];
    if (c >= kNone) continue;
    const bool work = state.IsWork(values_[i]);
    const int w = track_weekends && work && state.WeekendOf(0) >= 0 ? 1 : 0;
    const int k = track_work && work ? 1 : 0;
    if (w >= weekends || k >= works) continue;
    cost_[index(i, 1, 1, k, w)] = c;
  }
  for (int d = 1; d < days; ++d) {
    next_cost_.assign(states, kNone);
    int* parent = &parent_[static_cast<std::size_t>(d) * states];
    const bool weekend = state.WeekendOf(d) >= 0;
    const bool same_weekend = weekend && state.WeekendOf(d - 1) == state.WeekendOf(d);
    for (int pv = 0; pv < nv; ++pv) {
      const int before = values_[pv];
      const bool before_work = state.IsWork(before);
      const int required = state.RequiredAfter(before);
      for (int i = 0; i < nv; ++i) {
        const long long c = cell_[d * nv + i];
        const int v = values_[i];
        if (c >= kNone || state.Barred(before, v) || (required >= 0 && v != required)) continue;
        const bool work = state.IsWork(v);
        const int add_k = track_work && work ? 1 : 0;
        const int add_w = track_weekends && work && weekend && !(same_weekend && before_work);
        for (int r = 1; r <= runs; ++r) {
          int next_r = 1;
          if (work == before_work) {
            if (work && r + 1 > max_run) continue;
            next_r = std::min(r + 1, work ? work_cap : off_cap);
          }
          for (int f = 0; f < 2; ++f) {
            if (work != before_work && f == 0 && r < (before_work ? min_run : min_off)) continue;
            const int next_f = work == before_work ? f : 0;
            for (int k = 0; k + add_k < works; ++k) {
              const int from = index(pv, r, f, k, 0);
              const int to = index(i, next_r, next_f, k + add_k, 0);
              for (int w = 0; w + add_w < weekends; ++w) {
                const long long total = cost_[from + w];
                if (total >= kNone) continue;
                if (total + c < next_cost_[to + w + add_w]) {
                  next_cost_[to + w + add_w] = total + c;
                  parent[to + w + add_w] = from + w;
                }
              }
            }
          }
        }
      }
    }
    cost_.swap(next_cost_);
  }
  // The last run and the work in the period.
  long long best = kNone;
  int best_state = -1;
  for (int v = 0; v < nv; ++v) {
    const bool work = state.IsWork(values_[v]);
    for (int r = 1; r <= runs; ++r) {
      for (int f = 0; f < 2; ++f) {
        if (f == 0 && !m.min_runs_open_at_end && r < (work ? min_run : min_off)) continue;
        for (int k = 0; k < works; ++k) {
          if (track_work && IsHardMin(staff.work) && k * unit < *staff.work.min) continue;
          for (int w = 0; w < weekends; ++w) {
            const int at = index(v, r, f, k, w);
            if (cost_[at] < best) {
              best = cost_[at];
              best_state = at;
            }
          }
        }
      }
    }
  }
  if (best_state < 0) return false;
  row.assign(days, kOff);
  const int per_value = runs * 2 * works * weekends;
  for (int d = days - 1, at = best_state; d >= 0; --d) {
    row[d] = values_[at / per_value];
    at = parent_[static_cast<std::size_t>(d) * states + at];
  }
  return true;
}

}  // namespace rotab::assistant
