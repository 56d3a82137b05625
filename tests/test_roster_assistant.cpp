#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "assistant/roster_assistant.h"
#include "test_support/assistant_problems.h"

namespace rotab {
namespace {

using assistant::GivenCell;
using assistant::Problem;
using assistant::Solution;
using assistant::UncoveredReason;

// The small fixtures below have three types: D (day shift, work), N (night
// shift, work) and O (day off); "." is an empty cell and "x" a text that
// names no type.
constexpr int kD = 0, kN = 1, kO = 2;
const std::string kLetters = "DNO";

int TypeOf(char c) {
  if (c == '.') return GivenCell::kEmpty;
  if (c == 'x') return GivenCell::kOtherText;
  return static_cast<int>(kLetters.find(c));
}

struct RowSpec {
  std::string cells;          // one letter per day
  std::string marks = "";     // one digit per day, or "" for none
  std::string previous = "";  // the previous month's last days
};

// needs: one string of digits per work type (D, then N), one digit per day.
Problem MakeProblem(const std::vector<RowSpec>& rows, const std::string& need_d,
                    const std::string& need_n, int run_limit = 5, int target_days_off = 0) {
  Problem p;
  p.days = static_cast<int>(need_d.size());
  p.kinds = {assistant::TypeKind::kWork, assistant::TypeKind::kWork, assistant::TypeKind::kDayOff};
  p.day_off_type = kO;
  p.need.assign(p.days, std::vector<int>(3, 0));
  for (int d = 0; d < p.days; ++d) {
    p.need[d][kD] = need_d[d] - '0';
    p.need[d][kN] = need_n[d] - '0';
  }
  p.not_next.assign(3, std::vector<bool>(3, false));
  p.run_limit = run_limit;
  p.target_days_off = target_days_off;
  for (const RowSpec& spec : rows) {
    assistant::StaffRow row;
    row.row = static_cast<int>(p.staff.size()) + 1;
    for (int d = 0; d < p.days; ++d) {
      GivenCell cell;
      cell.type = TypeOf(spec.cells[d]);
      if (!spec.marks.empty()) cell.mark = spec.marks[d] - '0';
      row.days.push_back(cell);
    }
    for (char c : spec.previous) row.previous_days.push_back(TypeOf(c));
    p.staff.push_back(row);
  }
  return p;
}

// The rows after the fill, in the letters above ("." for a cell left empty).
std::vector<std::string> Rows(const Problem& p, const Solution& solution) {
  std::vector<std::string> rows;
  for (const auto& cells : testing::FilledCells(p, solution)) {
    std::string row;
    for (int v : cells) row += v >= 0 ? kLetters[v] : v == GivenCell::kOtherText ? 'x' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Solves and checks what every solution must satisfy: no hard rule broken by
// a filled cell, the score it reports is the roster's, and every staff member
// not working an uncovered need has a reason.
Solution SolveChecked(const Problem& p) {
  const Solution solution = assistant::Solve(p);
  const testing::FillCheck check = testing::CheckFill(p, solution);
  for (const std::string& broken : check.broken) ADD_FAILURE() << broken;
  EXPECT_EQ(check.score, solution.score);
  for (const assistant::Uncovered& u : solution.uncovered) {
    int with_reason = 0;
    for (int n : u.staff_by_reason) with_reason += n;
    int not_working = 0;
    for (const auto& cells : testing::FilledCells(p, solution))
      not_working += cells[u.day] != u.type;
    EXPECT_EQ(with_reason, not_working) << "day " << u.day << " type " << u.type;
  }
  return solution;
}

TEST(RosterAssistant, LevelTwoLeaveIsADayOff) {
  const Problem p = MakeProblem({{"...", "020"}}, "111", "000", 5, 1);
  const Solution solution = SolveChecked(p);
  EXPECT_EQ(Rows(p, solution), std::vector<std::string>{"DOD"});
  EXPECT_EQ(solution.score.shortfall, 1);
  ASSERT_EQ(solution.uncovered.size(), 1u);
  EXPECT_EQ(solution.uncovered[0].day, 1);
  EXPECT_EQ(solution.uncovered[0].type, kD);
  EXPECT_EQ(solution.uncovered[0].reason, UncoveredReason::kEveryoneOnLeave);
}

TEST(RosterAssistant, NextDayRules) {
  struct Case {
    const char* what;
    RowSpec row;
    const char* need_d;
    const char* need_n;
    bool off_after_night_barred;
    const char* filled;
    UncoveredReason reason;  // of the one uncovered need, when there is one
    int uncovered_day;
  };
  const Case cases[] = {
      // The previous month's night bars a day shift on the first day.
      {"across the period start",
       {"..", "", "N"},
       "11",
       "00",
       false,
       "OD",
       UncoveredReason::kBarredByDayBefore,
       0},
      // The leader's day shift bars a night before it.
      {"before the leader's cell",
       {".D"},
       "00",
       "10",
       false,
       "OD",
       UncoveredReason::kBarredByDayAfter,
       0},
      // A night on day 0 is needed; the day off may not follow it, so the
      // day after stays empty.
      {"day-off type barred", {".."}, "00", "10", true, "N.", UncoveredReason{}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Problem p = MakeProblem({c.row}, c.need_d, c.need_n, 5, 1);
    p.not_next[kN][kD] = true;
    p.not_next[kN][kO] = c.off_after_night_barred;
    const Solution solution = SolveChecked(p);
    EXPECT_EQ(Rows(p, solution), std::vector<std::string>{c.filled});
    if (c.uncovered_day < 0) {
      EXPECT_TRUE(solution.uncovered.empty());
      continue;
    }
    ASSERT_EQ(solution.uncovered.size(), 1u);
    EXPECT_EQ(solution.uncovered[0].day, c.uncovered_day);
    EXPECT_EQ(solution.uncovered[0].reason, c.reason);
  }
}

TEST(RosterAssistant, RunLimitGoesOnFromThePreviousMonth) {
  // Two work days before the period and a limit of 3: the only way to work
  // four of the five days is to rest on the second.
  const Problem p = MakeProblem({{".....", "", "DD"}}, "11111", "00000", 3, 1);
  const Solution solution = SolveChecked(p);
  EXPECT_EQ(Rows(p, solution), std::vector<std::string>{"DODDD"});
  ASSERT_EQ(solution.uncovered.size(), 1u);
  EXPECT_EQ(solution.uncovered[0].day, 1);
  EXPECT_EQ(solution.uncovered[0].reason, UncoveredReason::kAtRunLimit);
}

TEST(RosterAssistant, LeadersCellsStayEvenWhereTheyBreakARule) {
  // The leader's four work days in a row break the limit of 3, a night
  // followed by a day shift breaks the next-day rule and a day shift on a
  // level-2 day breaks the leave: all stay, and no filled cell joins them.
  Problem p = MakeProblem({{"DDDD.", "00200"}, {"ND...", "", ""}}, "11111", "00000", 3, 0);
  p.not_next[kN][kD] = true;
  const Solution solution = SolveChecked(p);
  const std::vector<std::string> rows = Rows(p, solution);
  EXPECT_EQ(rows[0], "DDDDO");
  EXPECT_EQ(rows[1].substr(0, 2), "ND");
  EXPECT_EQ(solution.score.shortfall, 0);  // the second row covers day 4
  EXPECT_EQ(solution.fill[0][0], Solution::kKept);
  EXPECT_EQ(solution.fill[1][1], Solution::kKept);
}

TEST(RosterAssistant, TextThatNamesNoTypeIsADayOffThatBreaksARun) {
  // "x" ends the leader's run, so day 3 may be worked with a limit of 2.
  const Problem p = MakeProblem({{"DDx.", "", ""}}, "0001", "0000", 2, 1);
  const Solution solution = SolveChecked(p);
  EXPECT_EQ(Rows(p, solution), std::vector<std::string>{"DDxD"});
  EXPECT_EQ(solution.score.days_off_gap, 0);
}

TEST(RosterAssistant, WithoutADayOffTypeDaysOffStayEmpty) {
  Problem p = MakeProblem({{"...", "", ""}}, "010", "000", 5, 2);
  p.kinds[kO] = assistant::TypeKind::kWork;
  p.day_off_type = -1;
  const Solution solution = SolveChecked(p);
  EXPECT_EQ(solution.fill[0], (std::vector<int>{Solution::kLeaveEmpty, kD, Solution::kLeaveEmpty}));
}

TEST(RosterAssistant, WeighsLeaveThenDaysOffThenSpread) {
  // One day shift a day for two staff members; the first asked for day 0
  // off (level 1). Only A off on day 0 and B off on day 1 scores 0.
  const Problem p = MakeProblem({{"..", "10"}, {"..", "00"}}, "11", "00", 5, 1);
  const Solution solution = SolveChecked(p);
  EXPECT_EQ(Rows(p, solution), (std::vector<std::string>{"OD", "DO"}));
  EXPECT_EQ(solution.score.Total(), 0);

  // A night needed every day of four for two staff members with two days off
  // each: each takes two nights, the spread is 0.
  const Problem nights = MakeProblem({{"...."}, {"...."}}, "0000", "1111", 5, 2);
  EXPECT_EQ(SolveChecked(nights).score, assistant::Score{});
}

TEST(RosterAssistant, UncoveredNeedsNameTheirReason) {
  struct Case {
    const char* what;
    std::vector<RowSpec> rows;
    const char* need_d;
    const char* need_n;
    int type;  // the type left short
    UncoveredReason reason;
    std::array<int, 5> staff_by_reason;
  };
  const Case cases[] = {
      {"everyone on leave",
       {{".", "2"}, {"O"}},
       "1",
       "0",
       kD,
       UncoveredReason::kEveryoneOnLeave,
       {2, 0, 0, 0, 0}},
      {"the rest already placed",
       {{".", "2"}, {"."}, {"."}},
       "2",
       "1",
       kN,
       UncoveredReason::kAlreadyPlaced,
       {1, 2, 0, 0, 0}},
      {"more needed than could ever take it",
       {{".", "2"}, {"N"}, {"."}},
       "3",
       "1",
       kD,
       UncoveredReason::kNeedAboveStaff,
       {1, 1, 0, 0, 0}},
      // Everyone free works the day shift, and the need is larger still.
      {"more needed than there are staff",
       {{"."}, {"."}, {"."}, {"."}, {"."}},
       "7",
       "0",
       kD,
       UncoveredReason::kNeedAboveStaff,
       {0, 0, 0, 0, 0}},
      {"no staff at all", {}, "2", "0", kD, UncoveredReason::kNeedAboveStaff, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Problem p = MakeProblem(c.rows, c.need_d, c.need_n);
    const Solution solution = SolveChecked(p);
    ASSERT_EQ(solution.uncovered.size(), 1u);
    EXPECT_EQ(solution.uncovered[0].type, c.type);
    EXPECT_EQ(solution.uncovered[0].reason, c.reason);
    EXPECT_EQ(solution.uncovered[0].staff_by_reason, c.staff_by_reason);
  }
}

// A need that only two people changing at once can cover: B moves from the
// night to the day shift, and A, whose day before bars the day shift, from a
// day off to the night at the cost of a level-1 mark. Each change alone
// gains nothing or leaves a need short.
TEST(RosterAssistant, CoversANeedThatTakesTwoPeopleChanging) {
  Problem p = MakeProblem({{"..", "10", "N"}, {"..", "", "O"}}, "10", "10", 5, 1);
  p.not_next[kN][kD] = true;
  const Solution solution = SolveChecked(p);
  EXPECT_TRUE(solution.uncovered.empty());
  EXPECT_EQ(Rows(p, solution)[0][0], 'N');
  EXPECT_EQ(Rows(p, solution)[1][0], 'D');
}

TEST(RosterAssistant, KeepsTheRulesOnRandomMonths) {
  // Crowded months: many leader's cells and marks, tight limits.
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    testing::MonthShape shape;
    shape.staff = 1 + i % 9;
    shape.days = 7 + i % 25;
    shape.work_types = 1 + i % 4;
    shape.run_limit = 1 + i % 5;
    shape.fixed_percent = 20;
    shape.level1_percent = 20;
    shape.level2_percent = 20;
    SolveChecked(testing::RandomMonth(5000 + i, shape));
  }
}

// A fingerprint of a whole solution, to compare runs and platforms.
std::uint64_t Fingerprint(const Solution& solution) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](long long v) {
    hash ^= static_cast<std::uint64_t>(v);
    hash *= 1099511628211ull;
  };
  for (const auto& row : solution.fill) {
    for (int v : row) mix(v);
  }
  mix(solution.score.Total());
  for (const auto& u : solution.uncovered) {
    mix(u.day);
    mix(u.type);
    mix(static_cast<int>(u.reason));
  }
  return hash;
}

TEST(RosterAssistant, SameResultEveryTimeAndOnEveryPlatform) {
  const testing::MonthShape shape = testing::FullSizeMonth();
  const Problem p = testing::RandomMonth(77, shape);
  const Solution first = assistant::Solve(p);
  const Solution second = assistant::Solve(p);
  EXPECT_EQ(first.fill, second.fill);
  // The value this build gives on Linux; the Windows build must agree.
  EXPECT_EQ(Fingerprint(first), 12938630231324145127u) << first.score.Total();
}

TEST(RosterAssistant, RefusesAProblemWhoseSizesDisagree) {
  Problem p = MakeProblem({{"..."}}, "111", "000");
  p.need.pop_back();
  EXPECT_THROW(assistant::Solve(p), std::invalid_argument);
  p = MakeProblem({{"..."}}, "111", "000");
  p.staff[0].days[1].type = 7;
  EXPECT_THROW(assistant::Solve(p), std::invalid_argument);
  p = MakeProblem({{"..."}}, "111", "000");
  p.day_off_type = kD;
  EXPECT_THROW(assistant::Solve(p), std::invalid_argument);
}

}  // namespace
}  // namespace rotab
