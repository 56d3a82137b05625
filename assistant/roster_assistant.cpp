#include "assistant/roster_assistant.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace rotab::assistant {
namespace {

// splitmix64: small, fast and the same on every platform, unlike the
// standard distributions, whose output differs between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in [0, n), n > 0.
  int Below(int n) {
    return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }

 private:
  std::uint64_t state_;
};

// A cell value inside the search: a type index, or kOff for a day off the
// assistant gives (it becomes the day-off type or stays empty when written).
constexpr int kOff = -3;

void Check(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("roster assistant: ") + what);
}

void Validate(const Problem& p) {
  const int types = p.TypeCount();
  Check(p.days >= 0, "negative day count");
  Check(p.day_off_type == -1 || (p.day_off_type >= 0 && p.day_off_type < types &&
                                 p.kinds[p.day_off_type] == TypeKind::kDayOff),
        "the day-off type is no day-off type");
  Check(static_cast<int>(p.need.size()) == p.days, "need has not one row per day");
  for (const auto& row : p.need) {
    Check(static_cast<int>(row.size()) == types, "need has not one column per type");
    for (int n : row) Check(n >= 0, "negative need");
  }
  Check(static_cast<int>(p.not_next.size()) == types, "not_next is not types x types");
  for (const auto& row : p.not_next) {
    Check(static_cast<int>(row.size()) == types, "not_next is not types x types");
  }
  Check(p.run_limit >= 1, "run limit below 1");
  auto valid_value = [&](int v) {
    return v == GivenCell::kEmpty || v == GivenCell::kOtherText || (v >= 0 && v < types);
  };
  for (const StaffRow& s : p.staff) {
    Check(static_cast<int>(s.days.size()) == p.days, "a staff row has not one cell per day");
    for (const GivenCell& c : s.days) {
      Check(valid_value(c.type), "a cell holds no valid type index");
      Check(c.mark >= 0 && c.mark <= 2, "a mark outside 0-2");
    }
    for (int v : s.previous_days) Check(valid_value(v), "a previous day holds no valid type");
  }
}

// The search state: every cell's value and the counts the score is made of,
// kept up to date by each change so that a move costs a few dozen steps.
class Search {
 public:
  explicit Search(const Problem& p)
      : p_(p), staff_(p.StaffCount()), days_(p.days), types_(p.TypeCount()) {
    for (int t = 0; t < types_; ++t) {
      if (p.IsWork(t)) work_types_.push_back(t);
    }
    value_.assign(staff_ * days_, kOff);
    free_.assign(staff_ * days_, false);
    count_.assign(days_ * types_, 0);
    staff_count_.assign(staff_ * types_, 0);
    days_off_.assign(staff_, days_);
    spread_.assign(types_, 0);
    most_.assign(types_, 0);
    fewest_.assign(types_, 0);
    staff_at_count_.assign(types_ * (days_ + 1), 0);
    for (int t = 0; t < types_; ++t) staff_at_count_[t * (days_ + 1)] = staff_;
    // The score of the empty roster; each filled cell then changes it.
    for (int d = 0; d < days_; ++d) {
      for (int t : work_types_) score_.shortfall += p.need[d][t];
    }
    for (int s = 0; s < staff_; ++s) score_.days_off_gap += Gap(s);
    for (int s = 0; s < staff_; ++s) {
      for (int d = 0; d < days_; ++d) {
        const GivenCell& c = p.staff[s].days[d];
        if (c.type == GivenCell::kEmpty) {
          // A level-2 day is a day off and stays so: it takes part in no move.
          free_[Cell(s, d)] = c.mark != 2;
          if (c.mark != 2) free_cells_.push_back(Cell(s, d));
        } else {
          value_[Cell(s, d)] = c.type;
          AddWork(s, d, c.type, +1);
        }
      }
    }
  }

  const Score& score() const { return score_; }
  long long Total() const { return score_.Total(); }
  int Value(int s, int d) const { return value_[Cell(s, d)]; }
  bool IsFree(int s, int d) const { return free_[Cell(s, d)]; }
  bool IsWorkValue(int v) const { return p_.IsWork(v); }
  int StaffCountOf(int s, int t) const { return staff_count_[s * types_ + t]; }
  int Most(int t) const { return most_[t]; }
  int Fewest(int t) const { return fewest_[t]; }
  const std::vector<int>& free_cells() const { return free_cells_; }
  const std::vector<int>& work_types() const { return work_types_; }
  int staff() const { return staff_; }
  int days() const { return days_; }
  int Count(int d, int t) const { return count_[Index(d, t)]; }
  const std::vector<int>& values() const { return value_; }
  void Restore(const std::vector<int>& values) {
    for (int c : free_cells_) Set(c / days_, c % days_, values[c]);
  }

  // The value of the day before d for staff s: the previous month's last day
  // before the period, kOff when unknown.
  int Before(int s, int d) const {
    if (d > 0) return value_[Cell(s, d - 1)];
    const auto& prev = p_.staff[s].previous_days;
    return prev.empty() ? kOff : prev.back();
  }

  // Whether the type on day d, the day after a day of work type x, breaks the
  // next-day rule. A day off the assistant gives never does: it is written
  // empty where the day-off type may not come.
  bool Follows(int x, int s, int d) const {
    if (!p_.IsWork(x) || d >= days_) return false;
    const int v = value_[Cell(s, d)];
    const bool given = p_.staff[s].days[d].type != GivenCell::kEmpty;
    return (given ? v >= 0 : p_.IsWork(v)) && p_.not_next[x][v];
  }

  // The work days in a row before and after day d (not counting d).
  int RunBefore(int s, int d) const {
    int run = 0;
    for (int e = d - 1; e >= 0 && p_.IsWork(value_[Cell(s, e)]); --e) ++run;
    if (run == d) {
      const auto& prev = p_.staff[s].previous_days;
      for (auto it = prev.rbegin(); it != prev.rend() && p_.IsWork(*it); ++it) ++run;
    }
    return run;
  }
  int RunAfter(int s, int d) const {
    int run = 0;
    for (int e = d + 1; e < days_ && p_.IsWork(value_[Cell(s, e)]); ++e) ++run;
    return run;
  }

  bool BarredByDayBefore(int s, int d, int t) const {
    const int before = Before(s, d);
    return p_.IsWork(before) && p_.not_next[before][t];
  }
  bool BarredByDayAfter(int s, int d, int t) const { return Follows(t, s, d + 1); }
  bool OverRunLimit(int s, int d) const {
    return RunBefore(s, d) + 1 + RunAfter(s, d) > p_.run_limit;
  }

  // Whether a free cell may take value v with the hard rules kept.
  bool Allowed(int s, int d, int v) const {
    if (!p_.IsWork(v)) return true;
    if (BarredByDayBefore(s, d, v) || BarredByDayAfter(s, d, v)) return false;
    return p_.IsWork(value_[Cell(s, d)]) || !OverRunLimit(s, d);
  }

  void Set(int s, int d, int v) {
    const int old = value_[Cell(s, d)];
    if (old == v) return;
    AddWork(s, d, old, -1);
    value_[Cell(s, d)] = v;
    AddWork(s, d, v, +1);
  }

 private:
  int Cell(int s, int d) const { return s * days_ + d; }
  int Index(int d, int t) const { return d * types_ + t; }
  int Gap(int s) const { return std::abs(days_off_[s] - p_.target_days_off); }
  // Moves staff member s's count of type t one up or down, keeping the
  // most and the fewest of that type through the number of staff members
  // at each count, so that the spread costs no pass over the staff.
  void MoveStaffCount(int s, int t, int sign) {
    int& count = staff_count_[s * types_ + t];
    int* at = &staff_at_count_[t * (days_ + 1)];
    --at[count];
    if (sign > 0) {
      if (at[count] == 0 && fewest_[t] == count) ++fewest_[t];
      ++count;
      most_[t] = std::max(most_[t], count);
    } else {
      if (at[count] == 0 && most_[t] == count) --most_[t];
      --count;
      fewest_[t] = std::min(fewest_[t], count);
    }
    ++at[count];
    score_.spread += (most_[t] - fewest_[t]) - spread_[t];
    spread_[t] = most_[t] - fewest_[t];
  }

  // Adds (sign +1) or takes away (-1) value v of cell (s, d) from the counts.
  void AddWork(int s, int d, int v, int sign) {
    if (!p_.IsWork(v)) return;
    int& count = count_[Index(d, v)];
    const int need = p_.need[d][v];
    score_.shortfall -= std::max(0, need - count);
    count += sign;
    score_.shortfall += std::max(0, need - count);
    if (p_.staff[s].days[d].mark == 1) score_.leave_worked += sign;
    score_.days_off_gap -= Gap(s);
    days_off_[s] -= sign;
    score_.days_off_gap += Gap(s);
    MoveStaffCount(s, v, sign);
  }

  const Problem& p_;
  const int staff_, days_, types_;
  std::vector<int> work_types_;
  std::vector<int> value_;  // [s][d]
  std::vector<bool> free_;  // [s][d]: empty and not a level-2 day
  std::vector<int> free_cells_;
  std::vector<int> count_;           // [d][t]
  std::vector<int> staff_count_;     // [s][t]
  std::vector<int> days_off_;        // [s]
  std::vector<int> spread_;          // [t]
  std::vector<int> most_, fewest_;   // [t]
  std::vector<int> staff_at_count_;  // [t][count]: staff members with that count
  Score score_;
};

// Day by day and type by type, each missing place goes to the staff member
// whose taking it lowers the score most (the first such in row order).
void Construct(Search& search, const Problem& p) {
  for (int d = 0; d < search.days(); ++d) {
    for (int t : search.work_types()) {
      while (search.Count(d, t) < p.need[d][t]) {
        int best = -1;
        long long best_total = search.Total();
        for (int s = 0; s < search.staff(); ++s) {
          if (!search.IsFree(s, d) || search.Value(s, d) != kOff || !search.Allowed(s, d, t)) {
            continue;
          }
          search.Set(s, d, t);
          if (search.Total() < best_total) {
            best = s;
            best_total = search.Total();
          }
          search.Set(s, d, kOff);
        }
        if (best < 0) break;
        search.Set(best, d, t);
      }
    }
  }
}

// The values a free cell can take: a day off or one of the work types.
std::vector<int> CellValues(const Search& search) {
  std::vector<int> values{kOff};
  values.insert(values.end(), search.work_types().begin(), search.work_types().end());
  return values;
}

// Whether cell (s, d), as it stands, keeps the hard rules that concern it.
// After a move that changed a few cells of a row, checking each changed cell
// suffices: a rule between two days involves the later one, and a run of
// work days breaks the limit only through a cell that became work.
bool Keeps(const Search& search, int s, int d) {
  const int v = search.Value(s, d);
  if (!search.IsWorkValue(v)) return true;
  return !search.BarredByDayBefore(s, d, v) && !search.BarredByDayAfter(s, d, v) &&
         !search.OverRunLimit(s, d);
}

// Late-acceptance hill climbing: a move that keeps the hard rules is taken
// when the score it gives is no worse than the current one or than the one
// `history` moves ago. Integers only, so every platform takes the same path.
// The moves:
//  - one cell to another value;
//  - two staff members' cells of one day, or of a few days in a row, swapped;
//  - two days of one staff member swapped;
//  - a day of a type moved from a staff member with the most of it to one
//    with the fewest, by a swap on one day;
//  - one cell to a work type with its row put right around it: the days
//    before and after that the type's next-day rules bar, and one day of the
//    run it would make too long, become days off. This moves a shortfall from
//    one day to another, where another staff member may take it.
// The best roster met is kept in `best`.
constexpr int kLongestBlock = 4;

void LocalSearch(Search& search, Random& random, long long moves, int history_length,
                 std::vector<int>& best) {
  const std::vector<int>& cells = search.free_cells();
  if (cells.empty() || moves <= 0) return;
  const std::vector<int> values = CellValues(search);
  const std::vector<int>& work = search.work_types();
  const int days = search.days();
  std::vector<long long> history(std::max(1, history_length), search.Total());
  long long best_total = search.Total();
  struct Change {
    int s, d, old;
  };
  Change changed[2 * kLongestBlock];
  int count = 0;
  auto set = [&](int s, int d, int v) {
    changed[count++] = {s, d, search.Value(s, d)};
    search.Set(s, d, v);
  };
  for (long long i = 0; i < moves; ++i) {
    const int cell = cells[random.Below(static_cast<int>(cells.size()))];
    const int s = cell / days, d = cell % days;
    const int old = search.Value(s, d);
    const long long before = search.Total();
    count = 0;
    bool keep = true;
    switch (random.Below(5)) {
      case 0: {
        const int v = values[random.Below(static_cast<int>(values.size()))];
        if (v == old) continue;
        set(s, d, v);
        break;
      }
      case 1: {
        // Mostly one day; else a few days in a row, which carries a night
        // and the day after it over to the other staff member at once.
        const int other = random.Below(search.staff());
        const int length = random.Below(2) == 0 ? 1 : 2 + random.Below(kLongestBlock - 1);
        if (other == s || d + length > days) continue;
        for (int e = d; e < d + length && keep; ++e) {
          keep = search.IsFree(s, e) && search.IsFree(other, e);
        }
        if (!keep) continue;
        for (int e = d; e < d + length; ++e) {
          const int mine = search.Value(s, e), theirs = search.Value(other, e);
          if (mine == theirs) continue;
          set(s, e, theirs);
          set(other, e, mine);
        }
        if (count == 0) continue;
        break;
      }
      case 2: {
        const int e = random.Below(days);
        const int other_old = search.Value(s, e);
        if (!search.IsFree(s, e) || other_old == old) continue;
        set(s, d, other_old);
        set(s, e, old);
        break;
      }
      case 3: {
        // One day of a type from a staff member who has the most of it to
        // one who has the fewest, by a swap on a day the first works it.
        if (work.empty()) continue;
        const int t = work[random.Below(static_cast<int>(work.size()))];
        if (search.Most(t) == search.Fewest(t)) continue;
        const int staff = search.staff();
        int most = -1, fewest = -1;
        for (int k = 0, from = random.Below(staff); k < staff; ++k) {
          const int o = (from + k) % staff;
          if (most < 0 && search.StaffCountOf(o, t) == search.Most(t)) most = o;
          if (fewest < 0 && search.StaffCountOf(o, t) == search.Fewest(t)) fewest = o;
        }
        for (int k = 0, from = random.Below(days); k < days; ++k) {
          const int e = (from + k) % days;
          if (search.IsFree(most, e) && search.IsFree(fewest, e) && search.Value(most, e) == t &&
              search.Value(fewest, e) != t) {
            const int theirs = search.Value(fewest, e);
            set(most, e, theirs);
            set(fewest, e, t);
            break;
          }
        }
        if (count == 0) continue;
        break;
      }
      default: {
        if (work.empty()) continue;
        const int t = work[random.Below(static_cast<int>(work.size()))];
        if (t == old) continue;
        set(s, d, t);
        if (search.BarredByDayBefore(s, d, t)) {
          keep = d > 0 && search.IsFree(s, d - 1);
          if (keep) set(s, d - 1, kOff);
        }
        if (keep && search.BarredByDayAfter(s, d, t)) {
          keep = d + 1 < days && search.IsFree(s, d + 1);
          if (keep) set(s, d + 1, kOff);
        }
        if (keep && search.OverRunLimit(s, d)) {
          // A day off somewhere in the run, picked at random among the
          // free days of the run within the limit's reach of d.
          const int from = std::max(0, d - search.RunBefore(s, d));
          const int to = d + search.RunAfter(s, d);
          const int e = from + random.Below(to - from + 1);
          keep = e != d && search.IsFree(s, e);
          if (keep) set(s, e, kOff);
        }
        break;
      }
    }
    for (int c = 0; c < count && keep; ++c) keep = Keeps(search, changed[c].s, changed[c].d);
    const long long after = search.Total();
    long long& late = history[i % history.size()];
    if (keep && (after <= before || after <= late)) {
      if (after < best_total) {
        best_total = after;
        best = search.values();
      }
    } else {
      for (int c = count - 1; c >= 0; --c) search.Set(changed[c].s, changed[c].d, changed[c].old);
    }
    late = search.Total();
  }
}

// Steepest-free descent in a fixed order until no single change and no swap
// lowers the score, so that the result is a local optimum whatever the
// search before it did.
void Descend(Search& search) {
  const std::vector<int> values = CellValues(search);
  const int days = search.days();
  for (bool improved = true; improved;) {
    improved = false;
    for (int cell : search.free_cells()) {
      const int s = cell / days, d = cell % days;
      for (int v : values) {
        const int old = search.Value(s, d);
        if (v == old || !search.Allowed(s, d, v)) continue;
        const long long before = search.Total();
        search.Set(s, d, v);
        if (search.Total() < before) {
          improved = true;
        } else {
          search.Set(s, d, old);
        }
      }
    }
    for (int d = 0; d < days; ++d) {
      for (int a = 0; a < search.staff(); ++a) {
        for (int b = a + 1; b < search.staff(); ++b) {
          if (!search.IsFree(a, d) || !search.IsFree(b, d)) continue;
          const int va = search.Value(a, d), vb = search.Value(b, d);
          if (va == vb || !search.Allowed(a, d, vb) || !search.Allowed(b, d, va)) continue;
          const long long before = search.Total();
          search.Set(a, d, vb);
          search.Set(b, d, va);
          if (search.Total() < before) {
            improved = true;
          } else {
            search.Set(a, d, va);
            search.Set(b, d, vb);
          }
        }
      }
    }
  }
}

// Why staff member s does not work type t on day d, as the assistant left
// the roster; -1 when nothing keeps them from it.
int ReasonFor(const Search& search, const Problem& p, int s, int d, int t) {
  const GivenCell& given = p.staff[s].days[d];
  const int v = search.Value(s, d);
  if (given.type != GivenCell::kEmpty) {
    return static_cast<int>(p.IsWork(v) ? UncoveredReason::kAlreadyPlaced
                                        : UncoveredReason::kEveryoneOnLeave);
  }
  if (given.mark == 2) return static_cast<int>(UncoveredReason::kEveryoneOnLeave);
  if (p.IsWork(v)) return static_cast<int>(UncoveredReason::kAlreadyPlaced);
  if (search.BarredByDayBefore(s, d, t))
    return static_cast<int>(UncoveredReason::kBarredByDayBefore);
  if (search.BarredByDayAfter(s, d, t)) return static_cast<int>(UncoveredReason::kBarredByDayAfter);
  if (search.OverRunLimit(s, d)) return static_cast<int>(UncoveredReason::kAtRunLimit);
  return -1;
}

std::vector<Uncovered> ListUncovered(const Search& search, const Problem& p) {
  std::vector<Uncovered> list;
  for (int d = 0; d < p.days; ++d) {
    for (int t : search.work_types()) {
      if (search.Count(d, t) >= p.need[d][t]) continue;
      Uncovered u;
      u.day = d;
      u.type = t;
      u.missing = p.need[d][t] - search.Count(d, t);
      u.need = p.need[d][t];
      int not_working = 0;
      for (int s = 0; s < p.StaffCount(); ++s) {
        const GivenCell& given = p.staff[s].days[d];
        if (search.Value(s, d) == t || (given.type == GivenCell::kEmpty && given.mark != 2)) {
          ++u.able;
        }
        if (search.Value(s, d) == t) continue;
        ++not_working;
        const int reason = ReasonFor(search, p, s, d, t);
        if (reason >= 0) ++u.staff_by_reason[reason];
      }
      const int on_leave = u.staff_by_reason[static_cast<int>(UncoveredReason::kEveryoneOnLeave)];
      if (u.able == 0 && not_working > 0 && on_leave == not_working) {
        u.reason = UncoveredReason::kEveryoneOnLeave;
      } else if (u.need > u.able) {
        u.reason = UncoveredReason::kTooFewStaff;
      } else if (on_leave < not_working) {
        int most = 0;
        for (int r = 1; r < static_cast<int>(UncoveredReason::kTooFewStaff); ++r) {
          if (u.staff_by_reason[r] > most) {
            most = u.staff_by_reason[r];
            u.reason = static_cast<UncoveredReason>(r);
          }
        }
      }
      list.push_back(u);
    }
  }
  return list;
}

}  // namespace

Solution Solve(const Problem& problem, const SearchSettings& settings) {
  Validate(problem);
  Search search(problem);
  Random random(settings.seed);
  Construct(search, problem);
  std::vector<int> best = search.values();
  // A long history first, which lets the search wander far enough to move a
  // shortfall or a worked leave day across the month, then a short one from
  // the best roster met, which settles the fairness.
  const long long moves =
      search.free_cells().empty()
          ? 0
          : settings.base_moves + static_cast<long long>(settings.moves_per_cell) *
                                      static_cast<long long>(search.free_cells().size());
  LocalSearch(search, random, moves / 2, settings.history_length, best);
  search.Restore(best);
  LocalSearch(search, random, moves - moves / 2, settings.settle_history_length, best);
  search.Restore(best);
  Descend(search);

  Solution solution;
  solution.fill.assign(problem.StaffCount(), std::vector<int>(problem.days, Solution::kKept));
  for (int s = 0; s < problem.StaffCount(); ++s) {
    for (int d = 0; d < problem.days; ++d) {
      if (problem.staff[s].days[d].type != GivenCell::kEmpty) continue;
      int v = search.Value(s, d);
      if (v == kOff) {
        const int before = search.Before(s, d);
        const bool barred =
            problem.day_off_type < 0 ||
            (problem.IsWork(before) && problem.not_next[before][problem.day_off_type]);
        v = barred ? Solution::kLeaveEmpty : problem.day_off_type;
      }
      solution.fill[s][d] = v;
    }
  }
  solution.score = search.score();
  solution.uncovered = ListUncovered(search, problem);
  return solution;
}

}  // namespace rotab::assistant
