#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
  EXPECT_EQ(end.reading, PreviousMonthEnd::Reading::kWhole);
  EXPECT_EQ(roster.grid.Text(28, 1), "") << "the roster shown stays as it is";
  EXPECT_TRUE(roster.notices.empty());

  // A field that is no number stops the reading: what came before it counts.
  dir.Write("202502.txt", "A=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,x\r\n");
  const PreviousMonthEnd partly = ReadPreviousMonthEnd(roster, 3);
  EXPECT_EQ(partly.reading, PreviousMonthEnd::Reading::kPartly);
  EXPECT_EQ(partly.line, 1);
  EXPECT_EQ(partly.reason, "'x' は整数ではありません");
  ASSERT_EQ(partly.rows.size(), 2u);
  EXPECT_EQ(partly.rows[0], (std::vector<int>{GivenCell::kEmpty, 0, GivenCell::kEmpty}));
}

// A previous month's file of which nothing at all could be read is told as
// such, with the file, and not as a file read in part.
TEST(RosterFill, APreviousMonthsFileReadNotAtAllIsToldWithItsName) {
  testing::TempDir dir;
  Roster roster = MakeRoster({"A", "B"}, {kDay, kNight, kRest});
  roster.app_dir = dir.path();
  roster.target_month = Date{2025, 3, 1};
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  const std::string file = dir.File("202502.txt");
  std::string random_bytes;
  for (int i = 0; i < 4096; ++i) random_bytes += static_cast<char>((i * 7919 + 13) % 251 + 1);
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason_begins;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "ファイル "},
      {"20 MiB", [&] { dir.Write("202502.txt", std::string(20 << 20, 'A')); }, "ファイル "},
      {"random bytes", [&] { dir.Write("202502.txt", random_bytes); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file);
    c.make();
    const PreviousMonthEnd end = ReadPreviousMonthEnd(roster, 3);
    EXPECT_EQ(end.reading, PreviousMonthEnd::Reading::kNothing);
    EXPECT_TRUE(end.rows.empty());
    EXPECT_EQ(end.reason.find(c.reason_begins), 0u) << end.reason;
    const std::string message = FillMessage(roster, {}, {}, end);
    EXPECT_EQ(message.find("すべての日で必要な人数を満たしました。\n\n前月のファイルを読めなかった"
                           "ため、前月の最後の日の勤務は考えずに作成しました。\n"),
              0u)
        << message;
    EXPECT_NE(message.find(file), std::string::npos) << message;
    EXPECT_EQ(message.find("一部"), std::string::npos) << message;
  }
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

  EXPECT_EQ(FillMessage(roster, p, solution, {}),
            "次の日は必要な人数を満たせませんでした。\n3/3 夜 1人不足（全員が休み）");
  // A need larger than the staff who could ever take it says so.
  assistant::Solution crowded = solution;
  crowded.uncovered[0].reason = assistant::UncoveredReason::kNeedAboveStaff;
  crowded.uncovered[0].need = 7;
  crowded.uncovered[0].could_take = 5;
  EXPECT_EQ(FillMessage(roster, p, crowded, {}),
            "次の日は必要な人数を満たせませんでした。\n3/3 夜 1人不足（7人必要、入れる職員は5人）");
  assistant::Solution all_met = solution;
  all_met.uncovered.clear();
  PreviousMonthEnd partly;
  partly.reading = PreviousMonthEnd::Reading::kPartly;
  partly.path = "/r/202502.txt";
  partly.reason = "'x' は整数ではありません";
  partly.line = 2;
  EXPECT_EQ(FillMessage(roster, p, all_met, partly),
            "すべての日で必要な人数を満たしました。\n\n"
            "前月のファイルは一部しか読めませんでした。読めた分だけを使いました。\n"
            "'x' は整数ではありません\nファイル: /r/202502.txt\n2 行目");
}

// The reasons are true: a need larger than the staff who could take it says
// so, with both numbers, also without any staff.
TEST(RosterFill, ANeedLargerThanTheStaffSaysHowManyCouldTakeIt) {
  const struct {
    const char* what;
    std::vector<std::string> names;
    const char* line;
  } cases[] = {
      {"five staff, all on 日",
       {"A", "B", "C", "D", "E"},
       "\n3/1 日 2人不足（7人必要、入れる職員は5人）"},
      {"no staff list", {}, "\n3/1 日 7人不足（7人必要、入れる職員は0人）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Roster roster = MakeRoster(c.names, {kDay, kNight, kRest}, 28);
    roster.target_month = Date{2025, 3, 1};
    roster.closing_rule = ClosingRule::kMonthEnd;
    WriteDayHeaders(roster);
    FillRules rules = Rules();
    rules.need[1][0] = 7;
    const assistant::Problem p = MakeFillProblem(roster, rules, {});
    const assistant::Solution solution = assistant::Solve(p);
    const std::string message = FillMessage(roster, p, solution, {});
    EXPECT_EQ(message, std::string("次の日は必要な人数を満たせませんでした。") + c.line);
  }
}

// A blank line of the type list is a type without a name: the fill never
// writes it, neither for a work day nor for a day off, so every cell it may
// fill gets a type, and the message's word that every need was met is true.
TEST(RosterFill, ATypeWithoutANameIsNeverWritten) {
  for (const std::vector<std::string>& types : {std::vector<std::string>{"", kDay, kRest},
                                                {kDay, "", kRest},
                                                {kDay, kRest, ""},
                                                {kDay, kRest, kDay}}) {
    Roster roster = MakeRoster({"A", "B", "C", "D", "E"}, types, 31);
    roster.target_month = Date{2025, 3, 1};
    roster.closing_rule = ClosingRule::kMonthEnd;
    WriteDayHeaders(roster);
    WorkConditions conditions;
    conditions.Entry(kDay).need = {2, 2, 2};
    conditions.days_off = 0;  // everyone would rather work than rest
    const ResolvedConditions resolved = Resolve(conditions, roster.types);
    const assistant::Problem p =
        MakeFillProblem(roster, FillRulesFrom(resolved, NeedsOfPeriod(resolved, roster), 0), {});
    EXPECT_EQ(p.day_off_type, roster.types.TypeIndexOf(kRest));
    const assistant::Solution solution = assistant::Solve(p);
    ApplyFill(roster, p, solution);
    int empty = 0;
    for (int row = 1; row <= 5; ++row) {
      for (int col = 1; col <= 31; ++col) empty += roster.grid.Text(col, row).empty();
    }
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(FillMessage(roster, p, solution, {}), "すべての日で必要な人数を満たしました。");
  }
}

// Days off the fill can't write are counted in the message with the reason.
TEST(RosterFill, DaysOffLeftEmptyAreTold) {
  Roster roster = MakeRoster({"A"}, {kDay}, 28);
  roster.target_month = Date{2025, 3, 1};
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  FillRules rules = Rules();
  rules.kind[0] = assistant::TypeKind::kWork;
  rules.days_off = 31;
  const assistant::Problem p = MakeFillProblem(roster, rules, {});
  const assistant::Solution solution = assistant::Solve(p);
  EXPECT_EQ(FillMessage(roster, p, solution, {}),
            "すべての日で必要な人数を満たしました。\n\n休みの日の 31 マスは空欄のままです（"
            "種別リストに、区分が休みの種別がありません）。");
}

}  // namespace
}  // namespace rotab
