#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_headers.h"
#include "core/text.h"
#include "session/roster_fill.h"
#include "storage/month_file.h"
#include "test_support/roster_builder.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using assistant::GivenCell;
using testing::MakeRoster;

// 日 and 夜 are work shifts, 休 and 有給 days off (CP932 in the grid).
const std::string kDay = "\x93\xfa", kNight = "\x96\xe9", kRest = "\x8b\x78",
                  kPaid = "\x97\x4c\x8b\x8b";

FillRules Rules() {
  FillRules rules;
  rules.kind = {assistant::TypeKind::kWork, assistant::TypeKind::kWork,
                assistant::TypeKind::kDayOff, assistant::TypeKind::kDayOff};
  rules.run_limit = 5;
  rules.days_off = 1;
  return rules;
}

TEST(RosterFill, ProblemTakesTheNamedRowsTheirCellsAndMarks) {
  // Two named rows and one without a name, a period of 3 days.
  Roster roster = MakeRoster({"A", "", "B"}, {kDay, kNight, kRest, kPaid}, 3);
  roster.grid.SetText(1, 1, kNight);
  roster.grid.SetMark(2, 1, 2);
  roster.grid.SetText(3, 3, "?");   // a text that names no type
  roster.grid.SetText(1, 2, kDay);  // the unnamed row covers a day shift
  FillRules rules = Rules();
  rules.need[1][0] = 2;
  rules.need[2][0] = 1;
  rules.need[2][2] = 4;  // a need of a day-off type counts for nothing
  PreviousMonthEnd previous;
  previous.rows = {{0, 1}, {}, {GivenCell::kEmpty, 0}};

  const assistant::Problem p = MakeFillProblem(roster, rules, previous);
  EXPECT_EQ(p.days, 3);
  EXPECT_EQ(p.day_off_type, 2);
  ASSERT_EQ(p.StaffCount(), 2);
  EXPECT_EQ(p.staff[0].row, 1);
  EXPECT_EQ(p.staff[1].row, 3);
  EXPECT_EQ(p.staff[0].days[0].type, 1);
  EXPECT_EQ(p.staff[0].days[1].type, GivenCell::kEmpty);
  EXPECT_EQ(p.staff[0].days[1].mark, 2);
  EXPECT_EQ(p.staff[1].days[2].type, GivenCell::kOtherText);
  EXPECT_EQ(p.staff[0].previous_days, (std::vector<int>{0, 1}));
  EXPECT_EQ(p.staff[1].previous_days, (std::vector<int>{GivenCell::kEmpty, 0}));
  EXPECT_EQ(p.need[0], (std::vector<int>{1, 0, 0, 0}));  // 2 less the unnamed row's 日
  EXPECT_EQ(p.need[1], (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(p.target_days_off, 1);
}

TEST(RosterFill, ReadsThePreviousMonthsLastDaysFromItsFile) {
  testing::TempDir dir;
  Roster roster = MakeRoster({"A", "B"}, {kDay, kNight, kRest});
  roster.app_dir = dir.path();
  roster.target_month = Date{2025, 3, 1};
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  EXPECT_TRUE(ReadPreviousMonthEnd(roster, 3).rows.empty()) << "no file, no days";

  // February 2025 (28 days): A ends 日, 夜, and "B" has an empty last day.
  Roster february = roster;
  february.target_month = Date{2025, 2, 1};
  WriteDayHeaders(february);
  february.grid.SetText(27, 1, kDay);
  february.grid.SetText(28, 1, kNight);
  february.grid.SetText(27, 2, kRest);
  dir.Write("202502.txt", FormatMonthFile(february));

  const PreviousMonthEnd end = ReadPreviousMonthEnd(roster, 3);
  ASSERT_EQ(end.rows.size(), 2u);
  EXPECT_EQ(end.rows[0], (std::vector<int>{GivenCell::kEmpty, 0, 1}));
  EXPECT_EQ(end.rows[1], (std::vector<int>{GivenCell::kEmpty, 2, GivenCell::kEmpty}));
  EXPECT_FALSE(end.read_partly);
  EXPECT_EQ(roster.grid.Text(28, 1), "") << "the roster shown stays as it is";

  // A field that is no number stops the reading: what came before it counts.
  dir.Write("202502.txt", "A=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,x\r\n");
  const PreviousMonthEnd partly = ReadPreviousMonthEnd(roster, 3);
  EXPECT_TRUE(partly.read_partly);
  ASSERT_EQ(partly.rows.size(), 2u);
  EXPECT_EQ(partly.rows[0], (std::vector<int>{GivenCell::kEmpty, 0, GivenCell::kEmpty}));
}

TEST(RosterFill, WritesTheFillAndTellsWhatWasNotMet) {
  Roster roster = MakeRoster({"A", "B"}, {kDay, kNight, kRest}, 28);
  roster.target_month = Date{2025, 3, 1};
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  roster.grid.SetText(1, 2, kNight);  // the leader's night for B on 3/1
  FillRules rules = Rules();
  rules.days_off = 31;   // no work beyond the needs
  rules.need[1][1] = 1;  // a night on 3/1: B's
  rules.need[2][0] = 1;  // a day shift on 3/2: A's
  rules.need[3][1] = 1;  // a night on 3/3 that nobody can take
  roster.grid.SetMark(3, 1, 2);
  roster.grid.SetMark(3, 2, 2);

  const assistant::Problem p = MakeFillProblem(roster, rules, {});
  const assistant::Solution solution = SolveFill(p);
  const auto written = ApplyFill(roster, p, solution);
  EXPECT_EQ(written.size(), 2u * 31 - 1);  // every empty cell of the 31 days
  EXPECT_EQ(roster.grid.Text(1, 2), kNight) << "the leader's cell stays";
  EXPECT_EQ(roster.grid.Text(3, 1), kRest) << "a level-2 day is a day off";
  EXPECT_EQ(roster.grid.Mark(3, 1), 2) << "marks never change";
  EXPECT_EQ(roster.totals.Text(2, 1), "1") << "3/2 has its day shift, and its total";

  EXPECT_EQ(FillMessage(roster, solution, {}),
            "次の日は必要な人数を満たせませんでした。\n3/3 夜 1人不足（全員が休み）");
  // A need larger than the staff who could ever take it says so.
  assistant::Solution crowded = solution;
  crowded.uncovered[0].reason = assistant::UncoveredReason::kNeedAboveStaff;
  crowded.uncovered[0].need = 7;
  crowded.uncovered[0].could_take = 5;
  EXPECT_EQ(FillMessage(roster, crowded, {}),
            "次の日は必要な人数を満たせませんでした。\n3/3 夜 1人不足（7人必要、入れる職員は5人）");
  assistant::Solution all_met = solution;
  all_met.uncovered.clear();
  PreviousMonthEnd partly;
  partly.read_partly = true;
  EXPECT_EQ(FillMessage(roster, all_met, partly),
            "すべての日で必要な人数を満たしました。\n\n"
            "前月のファイルは一部しか読めませんでした。読めた分だけを使いました。");
}

}  // namespace
}  // namespace rotab
