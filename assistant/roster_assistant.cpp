#include "assistant/roster_assistant.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace rotab::assistant {
namespace {

// The window's order of aims: a need short outweighs every level-1 day
// worked, which outweighs every day off off target, which outweighs
// fairness.
constexpr long long kShortfallWeight = 1000;
constexpr long long kLeaveWorkedWeight = 100;
constexpr long long kDaysOffGapWeight = 10;
constexpr long long kSpreadWeight = 1;

void Check(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("roster assistant: ") + what);
}

void ValidateProblem(const Problem& p) {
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

UncoveredReason WindowReason(CoverReason reason) {
  switch (reason) {
    case CoverReason::kDayOff:
      return UncoveredReason::kEveryoneOnLeave;
    case CoverReason::kRunLimit:
      return UncoveredReason::kAtRunLimit;
    case CoverReason::kBarredByDayBefore:
      return UncoveredReason::kBarredByDayBefore;
    case CoverReason::kBarredByDayAfter:
      return UncoveredReason::kBarredByDayAfter;
    default:
      return UncoveredReason::kAlreadyPlaced;
  }
}

Uncovered UncoveredOf(const ShortCover& c) {
  Uncovered u;
  u.day = c.day;
  u.type = c.type;
  u.missing = c.missing;
  u.need = c.need;
  u.could_take = c.could_take;
  int not_working = 0;
  for (int r = 0; r < kCoverReasonCount; ++r) {
    const auto reason = static_cast<CoverReason>(r);
    not_working += c.staff_by_reason[r];
    // Nothing keeps them from it in the window's rules: no reason to give.
    if (reason == CoverReason::kOther || reason == CoverReason::kNotAllowed ||
        reason == CoverReason::kCountLimit) {
      continue;
    }
    u.staff_by_reason[static_cast<int>(WindowReason(reason))] += c.staff_by_reason[r];
  }
  // The reason that holds for most of them, the first such; "on leave" only
  // when it holds for all.
  const int on_leave = u.staff_by_reason[static_cast<int>(UncoveredReason::kEveryoneOnLeave)];
  if (on_leave < not_working) {
    int most = 0;
    for (int r = 1; r < static_cast<int>(u.staff_by_reason.size()); ++r) {
      if (u.staff_by_reason[r] > most) {
        most = u.staff_by_reason[r];
        u.reason = static_cast<UncoveredReason>(r);
      }
    }
  }
  // Everyone on leave stays the reason where it holds for all; otherwise a
  // need larger than all who could take it (none at all: no staff) is.
  const bool all_on_leave = not_working > 0 && on_leave == not_working && c.could_take == 0;
  if (!all_on_leave && c.could_take < c.need) u.reason = UncoveredReason::kNeedAboveStaff;
  return u;
}

}  // namespace

Model MonthModel(const Problem& p) {
  ValidateProblem(p);
  Model m;
  m.days = p.days;
  for (TypeKind kind : p.kinds) m.types.push_back({kind, 0});
  m.barred_next = p.not_next;
  m.cover.assign(p.days, std::vector<Cover>(p.TypeCount()));
  for (int d = 0; d < p.days; ++d) {
    for (int t = 0; t < p.TypeCount(); ++t) {
      if (p.IsWork(t)) m.cover[d][t] = {p.need[d][t], kShortfallWeight, std::nullopt, 0};
    }
  }
  m.weights.days_off_gap = kDaysOffGapWeight;
  m.weights.fairness = kSpreadWeight;
  for (const StaffRow& row : p.staff) {
    Staff staff;
    staff.day_off.assign(p.days, false);
    for (int d = 0; d < p.days; ++d) {
      const GivenCell& c = row.days[d];
      if (c.type != GivenCell::kEmpty) {
        staff.fixed.push_back(c.type);
      } else {
        staff.fixed.push_back(std::nullopt);
      }
      staff.day_off[d] = c.mark == 2;
      if (c.mark == 1) staff.requests.push_back({d, kOff, false, kLeaveWorkedWeight});
    }
    staff.consecutive_work.max = p.run_limit;
    staff.days_off_target = p.target_days_off;
    staff.previous_days = row.previous_days;
    m.staff.push_back(std::move(staff));
  }
  return m;
}

Solution MonthSolution(const Problem& p, const Result& result) {
  Solution solution;
  solution.fill.assign(p.StaffCount(), std::vector<int>(p.days, Solution::kKept));
  for (int s = 0; s < p.StaffCount(); ++s) {
    const StaffRow& row = p.staff[s];
    for (int d = 0; d < p.days; ++d) {
      if (row.days[d].type != GivenCell::kEmpty) continue;
      int v = result.roster[s][d];
      if (v == kOff) {
        // The day-off type where it may come after the day before.
        const int before = d > 0                       ? result.roster[s][d - 1]
                           : row.previous_days.empty() ? kOff
                                                       : row.previous_days.back();
        const bool barred =
            p.day_off_type < 0 || (p.IsWork(before) && p.not_next[before][p.day_off_type]);
        v = barred ? Solution::kLeaveEmpty : p.day_off_type;
      }
      solution.fill[s][d] = v;
    }
  }
  for (const Unmet& u : result.unmet) {
    switch (u.rule) {
      case Rule::kCoverUnder:
        solution.score.shortfall += u.limit - u.value;
        break;
      case Rule::kRequestOff:
        // A level-1 mark worked; a level-2 day the leader filled is no
        // part of the score.
        if (!u.hard) ++solution.score.leave_worked;
        break;
      case Rule::kDaysOffTarget:
        solution.score.days_off_gap += std::abs(u.value - u.limit);
        break;
      case Rule::kFairness:
        solution.score.spread += u.value - u.limit;
        break;
      default:
        break;
    }
  }
  for (const ShortCover& c : result.short_cover) solution.uncovered.push_back(UncoveredOf(c));
  return solution;
}

Solution Solve(const Problem& problem, const SearchSettings& settings) {
  return MonthSolution(problem, Solve(MonthModel(problem), settings));
}

}  // namespace rotab::assistant
