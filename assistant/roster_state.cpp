#include "assistant/roster_state.h"

#include <algorithm>

namespace rotab::assistant {

RosterState::RosterState(const Model& model)
    : model_(model),
      staff_(model.StaffCount()),
      days_(model.days),
      types_(model.TypeCount()),
      weekends_((model.first_weekday + model.days + 2) / 7 + 1) {
  is_work_.assign(types_ - kOutside, 0);
  long long shortest = 0;
  for (int t = 0; t < types_; ++t) {
    is_work_[t - kOutside] = model.IsWork(t);
    const int minutes = model.types[t].minutes;
    if (model.IsWork(t) && minutes > 0 && (shortest == 0 || minutes < shortest)) shortest = minutes;
  }
  shortest_work_ = shortest > 0 ? shortest : 1;
  allowed_.assign(staff_ * types_, 1);
  barred_.assign(types_ * types_, 0);
  required_.assign(types_, -1);
  for (int a = 0; a < types_; ++a) {
    for (int b = 0; b < types_; ++b) barred_[a * types_ + b] = model.barred_next[a][b];
    if (a < static_cast<int>(model.required_next.size())) required_[a] = model.required_next[a];
  }
  for (int s = 0; s < staff_; ++s) {
    const std::vector<bool>& allowed = model.staff[s].allowed;
    for (int t = 0; t < types_ && !allowed.empty(); ++t) allowed_[s * types_ + t] = allowed[t];
    before_ = std::max(before_, static_cast<int>(model.staff[s].previous_days.size()) + 1);
  }
  stride_ = before_ + days_ + 1;
  rows_.assign(staff_ * stride_, kOutside);
  for (int s = 0; s < staff_; ++s) {
    const std::vector<int>& prev = model.staff[s].previous_days;
    const int p = static_cast<int>(prev.size());
    first_known_.push_back(-p);
    for (int i = 0; i < p; ++i) rows_[s * stride_ + before_ - p + i] = prev[i];
    for (int d = 0; d < days_; ++d) rows_[s * stride_ + before_ + d] = kOff;
  }
  free_.assign(staff_ * days_, 0);
  day_type_.assign(days_ * types_, 0);
  staff_type_.assign(staff_ * types_, 0);
  work_days_.assign(staff_, 0);
  work_minutes_.assign(staff_, 0);
  weekend_of_.assign(days_, -1);
  for (int d = 0; d < days_; ++d) {
    const int weekday = (model.first_weekday + d) % 7;
    if (weekday >= 5) weekend_of_[d] = (model.first_weekday + d + 2) / 7;
  }
  weekend_days_.assign(staff_ * weekends_, 0);
  weekends_worked_.assign(staff_, 0);
  most_.assign(types_, 0);
  fewest_.assign(types_, 0);
  at_count_.assign(types_ * (days_ + 1), 0);
  for (int t = 0; t < types_; ++t) {
    for (int s = 0; s < staff_; ++s) at_count_[t * (days_ + 1)] += Allowed(s, t) ? 1 : 0;
  }
  std::vector<bool> required(types_, false);
  for (int t : model.required_next) {
    if (t >= 0) required[t] = true;
  }
  requests_on_.resize(staff_ * days_);
  for (int s = 0; s < staff_; ++s) {
    const std::vector<Request>& requests = model.staff[s].requests;
    for (int i = 0; i < static_cast<int>(requests.size()); ++i) {
      requests_on_[s * days_ + requests[i].day].push_back(i);
    }
  }
  candidates_.resize(staff_);
  for (int s = 0; s < staff_; ++s) {
    candidates_[s].push_back(kOff);
    for (int t = 0; t < types_; ++t) {
      if ((IsWork(t) || required[t]) && Allowed(s, t)) candidates_[s].push_back(t);
    }
    const Staff& staff = model.staff[s];
    for (int d = 0; d < days_; ++d) {
      const bool fixed = d < static_cast<int>(staff.fixed.size()) && staff.fixed[d].has_value();
      const bool day_off = d < static_cast<int>(staff.day_off.size()) && staff.day_off[d];
      if (fixed) {
        Set(s, d, *staff.fixed[d]);
      } else if (!day_off) {
        free_[s * days_ + d] = 1;
        free_cells_.push_back(s * days_ + d);
      }
    }
  }
}

void RosterState::Set(int s, int d, int v) {
  int& cell = rows_[s * stride_ + before_ + d];
  if (cell == v) return;
  Count(s, d, cell, -1);
  cell = v;
  Count(s, d, v, +1);
}

void RosterState::CopyValues(std::vector<int>& values) const {
  values.resize(staff_ * days_);
  for (int s = 0; s < staff_; ++s) {
    const int* row = &rows_[s * stride_ + before_];
    std::copy(row, row + days_, values.begin() + s * days_);
  }
}

void RosterState::Restore(const std::vector<int>& values) {
  for (int c : free_cells_) Set(c / days_, c % days_, values[c]);
}

void RosterState::Count(int s, int d, int v, int sign) {
  if (v < 0) return;
  day_type_[d * types_ + v] += sign;
  staff_type_[s * types_ + v] += sign;
  if (!IsWork(v)) return;
  MoveFairCount(s, v, sign);
  work_days_[s] += sign;
  work_minutes_[s] += sign * model_.types[v].minutes;
  const int w = weekend_of_[d];
  if (w < 0) return;
  int& in_weekend = weekend_days_[s * weekends_ + w];
  if (sign > 0 && in_weekend++ == 0) ++weekends_worked_[s];
  if (sign < 0 && --in_weekend == 0) --weekends_worked_[s];
}

// Keeps the most and the fewest of type t among the staff allowed it through
// the number of them at each count, so that no change costs a pass over the
// staff.
void RosterState::MoveFairCount(int s, int t, int sign) {
  if (!Allowed(s, t)) return;
  const int count = staff_type_[s * types_ + t] - sign;  // before the change
  int* at = &at_count_[t * (days_ + 1)];
  --at[count];
  ++at[count + sign];
  if (sign > 0) {
    if (at[count] == 0 && fewest_[t] == count) ++fewest_[t];
    most_[t] = std::max(most_[t], count + 1);
  } else {
    if (at[count] == 0 && most_[t] == count) --most_[t];
    fewest_[t] = std::min(fewest_[t], count - 1);
  }
}

}  // namespace rotab::assistant
