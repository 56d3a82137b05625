#include "assistant/moves.h"

#include <algorithm>
#include <cstdlib>

namespace rotab::assistant {

namespace {
constexpr int kLongestBlock = 4;
constexpr int kLongestChain = 3;
}  // namespace

Moves::Moves(Evaluator& evaluator, Random& random)
    : e_(evaluator),
      random_(random),
      staff_(evaluator.state().StaffCount()),
      days_(evaluator.state().Days()),
      in_chain_(staff_, false) {
  for (int t = 0; t < evaluator.model().TypeCount(); ++t) {
    if (evaluator.model().IsWork(t)) work_types_.push_back(t);
  }
}

void Moves::Set(int s, int d, int v) {
  const int old = e_.At(s, d);
  if (old == v) return;
  journal_.push_back({s, d, old, {}});
  e_.Set(s, d, v, journal_.back().costs);
}

void Moves::Undo() {
  for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
    e_.Revert(it->s, it->d, it->old, it->costs);
  }
  journal_.clear();
}

bool Moves::CanTake(int s, int d, int t) const {
  const RosterState& state = e_.state();
  if (!state.IsFree(s, d) || state.At(s, d) == t) return false;
  const std::vector<int>& values = state.Candidates(s);
  return std::find(values.begin(), values.end(), t) != values.end();
}

bool Moves::ChangeCell() {
  const std::vector<int>& cells = e_.state().FreeCells();
  if (cells.empty()) return false;
  const int cell = cells[random_.Below(static_cast<int>(cells.size()))];
  const int s = cell / days_, d = cell % days_;
  const std::vector<int>& values = e_.state().Candidates(s);
  Set(s, d, values[random_.Below(static_cast<int>(values.size()))]);
  return !Empty();
}

bool Moves::SwapStaff() { return SwapBlock(false); }

bool Moves::SwapWeekend() { return SwapBlock(true); }

bool Moves::SwapBlock(bool weekend) {
  if (staff_ < 2 || days_ == 0) return false;
  const int a = random_.Below(staff_);
  int b = random_.Below(staff_ - 1);
  if (b >= a) ++b;
  int length = random_.Below(2) == 0 ? 1 : 2 + random_.Below(kLongestBlock - 1);
  int first = random_.Below(days_);
  if (weekend) {
    const int saturday = (12 - e_.model().first_weekday) % 7;
    const int weekends = (days_ - saturday + 6) / 7;
    if (weekends <= 0) return false;
    first = saturday + 7 * random_.Below(weekends);
    length = 2;
  }
  const RosterState& state = e_.state();
  for (int d = first; d < first + length && d < days_; ++d) {
    if (!state.IsFree(a, d) || !state.IsFree(b, d)) continue;
    const int va = state.At(a, d), vb = state.At(b, d);
    if (va == vb || (vb != kOff && !CanTake(a, d, vb)) || (va != kOff && !CanTake(b, d, va)))
      continue;
    Set(a, d, vb);
    Set(b, d, va);
  }
  return !Empty();
}

bool Moves::SwapDays() {
  const std::vector<int>& cells = e_.state().FreeCells();
  if (cells.empty()) return false;
  const int cell = cells[random_.Below(static_cast<int>(cells.size()))];
  const int s = cell / days_, d = cell % days_;
  const int e = random_.Below(days_);
  const RosterState& state = e_.state();
  if (!state.IsFree(s, e)) return false;
  const int vd = state.At(s, d), ve = state.At(s, e);
  Set(s, d, ve);
  Set(s, e, vd);
  return !Empty();
}

bool Moves::SetRun() {
  const std::vector<int>& cells = e_.state().FreeCells();
  if (cells.empty()) return false;
  const int cell = cells[random_.Below(static_cast<int>(cells.size()))];
  const int s = cell / days_, first = cell % days_;
  const std::vector<int>& values = e_.state().Candidates(s);
  const int v = values[random_.Below(static_cast<int>(values.size()))];
  const int length = 2 + random_.Below(kLongestBlock - 1);
  for (int d = first; d < first + length && d < days_; ++d) {
    if (e_.state().IsFree(s, d)) Set(s, d, v);
  }
  return !Empty();
}

bool Moves::PlaceAndMend() {
  const std::vector<int>& cells = e_.state().FreeCells();
  if (cells.empty() || work_types_.empty()) return false;
  const RosterState& state = e_.state();
  const Model& m = e_.model();
  const int cell = cells[random_.Below(static_cast<int>(cells.size()))];
  const int s = cell / days_, d = cell % days_;
  const int t = work_types_[random_.Below(static_cast<int>(work_types_.size()))];
  if (!CanTake(s, d, t)) return false;
  Set(s, d, t);
  const int before = state.At(s, d - 1);
  if (state.Barred(before, t) ||
      (state.RequiredAfter(before) >= 0 && state.RequiredAfter(before) != t)) {
    if (d == 0 || !state.IsFree(s, d - 1)) return !Empty();
    Set(s, d - 1, kOff);
  }
  if (d + 1 < days_) {
    const int after = state.At(s, d + 1);
    const int required = state.RequiredAfter(t);
    if (state.Barred(t, after) || (required >= 0 && after != required)) {
      if (!state.IsFree(s, d + 1)) return !Empty();
      Set(s, d + 1, required >= 0 && CanTake(s, d + 1, required) ? required : kOff);
    }
  }
  const Limit& run = m.staff[s].consecutive_work;
  if (run.max) {
    int a = d, b = d;
    while (a - 1 >= 0 && state.IsWork(state.At(s, a - 1))) --a;
    while (b + 1 < days_ && state.IsWork(state.At(s, b + 1))) ++b;
    int from_previous = 0;
    if (a == 0) {
      for (int e = -1; e >= state.FirstKnown(s) && state.IsWork(state.At(s, e)); --e) {
        ++from_previous;
      }
    }
    if (b - a + 1 + from_previous > *run.max) {
      const int e = a + random_.Below(b - a + 1);
      if (e != d && state.IsFree(s, e)) Set(s, e, kOff);
    }
  }
  return !Empty();
}

bool Moves::SlideRun() {
  const std::vector<int>& cells = e_.state().FreeCells();
  if (cells.empty()) return false;
  const RosterState& state = e_.state();
  const int cell = cells[random_.Below(static_cast<int>(cells.size()))];
  const int s = cell / days_, d = cell % days_;
  if (!state.IsWork(state.At(s, d))) return false;
  int a = d, b = d;
  while (a > 0 && state.IsWork(state.At(s, a - 1))) --a;
  while (b + 1 < days_ && state.IsWork(state.At(s, b + 1))) ++b;
  for (int e = a; e <= b; ++e) {
    if (!state.IsFree(s, e)) return false;
  }
  if (random_.Below(2) == 0) {
    // Later: the first day off, the day after the run its last type, and
    // each day takes the type of the day before.
    if (b + 1 >= days_ || !state.IsFree(s, b + 1)) return false;
    for (int e = b + 1; e > a; --e) Set(s, e, state.At(s, e - 1));
    Set(s, a, kOff);
  } else {
    if (a == 0 || !state.IsFree(s, a - 1)) return false;
    for (int e = a - 1; e < b; ++e) Set(s, e, state.At(s, e + 1));
    Set(s, b, kOff);
  }
  return !Empty();
}

bool Moves::CoverFromOwnDay() {
  int d = 0, t = 0;
  if (!FindShort(d, t)) return false;
  const RosterState& state = e_.state();
  int taker = -1;
  for (int k = 0, from = random_.Below(staff_); k < staff_ && taker < 0; ++k) {
    const int s = (from + k) % staff_;
    if (state.At(s, d) == kOff && CanTake(s, d, t)) taker = s;
  }
  if (taker < 0) return false;
  for (int k = 0, from = random_.Below(days_); k < days_; ++k) {
    const int e = (from + k) % days_;
    if (e != d && state.IsFree(taker, e) && state.IsWork(state.At(taker, e))) {
      Set(taker, e, kOff);
      break;
    }
  }
  Set(taker, d, t);
  return !Empty();
}

bool Moves::RuinAndRefill() {
  if (days_ == 0) return false;
  const RosterState& state = e_.state();
  const Model& m = e_.model();
  int first = 0, t = 0;
  if (random_.Below(2) == 0 || !FindShort(first, t)) first = random_.Below(days_);
  const int length = 1 + random_.Below(kLongestBlock);
  first = std::max(0, first - random_.Below(length));
  const int last = std::min(days_ - 1, first + length - 1);
  const int people = 1 + random_.Below(2);
  for (int k = 0; k < people; ++k) {
    const int s = random_.Below(staff_);
    for (int d = first; d <= last; ++d) {
      if (state.IsFree(s, d)) Set(s, d, kOff);
    }
  }
  for (int d = first; d <= last; ++d) {
    for (int k = 0, from = random_.Below(m.TypeCount()); k < m.TypeCount(); ++k) {
      const int type = (from + k) % m.TypeCount();
      if (!m.IsWork(type)) continue;
      while (state.OnDay(d, type) < m.cover[d][type].need) {
        int best = -1;
        Cost best_change;
        for (int s = 0; s < staff_; ++s) {
          if (state.At(s, d) != kOff || !CanTake(s, d, type)) continue;
          const Cost change = e_.Change(s, d, type);
          if (best < 0 || change < best_change) {
            best = s;
            best_change = change;
          }
        }
        if (best < 0 || best_change.hard > 0 || !(best_change < Cost{})) break;
        Set(best, d, type);
      }
    }
  }
  return !Empty();
}

bool Moves::ShiftToFewest() {
  if (work_types_.empty() || staff_ < 2) return false;
  const RosterState& state = e_.state();
  const int t = work_types_[random_.Below(static_cast<int>(work_types_.size()))];
  if (state.Most(t) == state.Fewest(t)) return false;
  int most = -1, fewest = -1;
  for (int k = 0, from = random_.Below(staff_); k < staff_; ++k) {
    const int o = (from + k) % staff_;
    if (!state.Allowed(o, t)) continue;
    if (most < 0 && state.TypeCountOf(o, t) == state.Most(t)) most = o;
    if (fewest < 0 && state.TypeCountOf(o, t) == state.Fewest(t)) fewest = o;
  }
  if (most < 0 || fewest < 0) return false;
  for (int k = 0, from = random_.Below(days_); k < days_; ++k) {
    const int d = (from + k) % days_;
    if (state.IsFree(most, d) && state.At(most, d) == t && CanTake(fewest, d, t)) {
      const int theirs = state.At(fewest, d);
      if (theirs != kOff && !CanTake(most, d, theirs)) continue;
      Set(most, d, theirs);
      Set(fewest, d, t);
      break;
    }
  }
  return !Empty();
}

bool Moves::FindShort(int& d, int& t) {
  const Model& m = e_.model();
  for (int tries = 0; tries < 4 && days_ > 0; ++tries) {
    d = random_.Below(days_);
    const int from = random_.Below(m.TypeCount());
    for (int k = 0; k < m.TypeCount(); ++k) {
      t = (from + k) % m.TypeCount();
      if (e_.state().OnDay(d, t) < m.cover[d][t].need) return true;
    }
  }
  return false;
}

bool Moves::CoverChain() {
  int d = 0, t = 0;
  if (!FindShort(d, t)) return false;
  // One chain at random: each link is someone who can take the type, from
  // a random place in the staff order.
  for (int depth = 0; depth < kLongestChain; ++depth) {
    int taker = -1;
    for (int k = 0, from = random_.Below(staff_); k < staff_; ++k) {
      const int s = (from + k) % staff_;
      if (!in_chain_[s] && CanTake(s, d, t)) {
        taker = s;
        break;
      }
    }
    if (taker < 0) break;
    const int u = e_.At(taker, d);
    Set(taker, d, t);
    in_chain_[taker] = true;
    if (!e_.state().IsWork(u) || e_.state().OnDay(d, u) >= e_.model().cover[d][u].need) break;
    t = u;
  }
  for (const Change& c : journal_) in_chain_[c.s] = false;
  return !Empty();
}

}  // namespace rotab::assistant
