// The work conditions against a type list and a period: kinds, resolution by
// name, the day class of each day column, the needs, the default days off and
// the shortfall.
#include <gtest/gtest.h>

#include "core/day_headers.h"
#include "core/work_conditions.h"
#include "platform/cp932.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

using platform::Utf8ToCp932;
using testing::MakeRoster;

std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

TEST(DefaultKindOf, ADayOffIsANameHoldingTheRestCharacter) {
  const struct {
    const char* name;
    TypeKind kind;
  } cases[] = {
      {"休", TypeKind::kDayOff}, {"公休", TypeKind::kDayOff}, {"有給休暇", TypeKind::kDayOff},
      {"日", TypeKind::kWork},   {"夜", TypeKind::kWork},     {"有給", TypeKind::kWork},
      {"Off", TypeKind::kWork},  {"", TypeKind::kWork},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultKindOf(Sjis(c.name)), c.kind) << c.name;
  // A trail byte 0x8B followed by the ASCII "x" (0x78) is no 休.
  EXPECT_EQ(DefaultKindOf("\x83\x8Bx"), TypeKind::kWork);
}

TEST(ResolveConditions, FollowsNamesThroughAReorderedListAndLeavesOutWhatItLacks) {
  WorkConditions conditions;
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 1, 2};
  night.not_next_day = {Sjis("日"), Sjis("早"), Sjis("明")};  // 明 is in no list
  conditions.Entry("Late").need = {3, 0, 0};
  conditions.Entry(Sjis("夕")).need = {4, 4, 4};  // in no list
  TypeConditions& rest = conditions.Entry(Sjis("休"));
  rest.need = {9, 9, 9};  // a day off needs nobody, whatever is written
  conditions.run_limit = 4;
  conditions.days_off = 9;

  TypeList types;
  for (const char* name : {"休", "早", "LATE", "夜", "日", "夜"}) types.Add(Sjis(name));
  const ResolvedConditions resolved = Resolve(conditions, types);

  EXPECT_EQ(resolved.type_count, 6);
  EXPECT_EQ(resolved.kind[0], TypeKind::kDayOff);
  EXPECT_EQ(resolved.kind[1], TypeKind::kWork);
  EXPECT_EQ(resolved.need[0], (DayClassNeeds{0, 0, 0}));
  EXPECT_EQ(resolved.need[1], (DayClassNeeds{0, 0, 0}));
  EXPECT_EQ(resolved.need[2], (DayClassNeeds{3, 0, 0}));  // the case of Latin letters aside
  EXPECT_EQ(resolved.need[3], (DayClassNeeds{1, 1, 2}));
  EXPECT_EQ(resolved.need[5], (DayClassNeeds{0, 0, 0}));  // a repeated name counts no cell
  for (int next = 0; next < 6; ++next) {
    EXPECT_EQ(resolved.barred_after[3][next], next == 1 || next == 4) << next;
    EXPECT_FALSE(resolved.barred_after[5][next]) << next;
  }
  EXPECT_TRUE(resolved.IsWork(3));
  EXPECT_FALSE(resolved.IsWork(0));
  EXPECT_FALSE(resolved.IsWork(6));
  EXPECT_EQ(resolved.run_limit, 4);
  EXPECT_EQ(resolved.days_off, 9);

  EXPECT_EQ(NamesMissingFromList(conditions, types),
            (std::vector<std::string>{Sjis("夕"), Sjis("明")}));
}

TEST(ResolveConditions, WithoutConditionsEveryTypeHasItsDefaults) {
  TypeList types;
  for (const char* name : {"日", "夜", "公休"}) types.Add(Sjis(name));
  const ResolvedConditions resolved = Resolve(WorkConditions{}, types);
  EXPECT_EQ(resolved.kind[0], TypeKind::kWork);
  EXPECT_EQ(resolved.kind[2], TypeKind::kDayOff);
  EXPECT_EQ(resolved.run_limit, kDefaultRunLimit);
  EXPECT_FALSE(resolved.days_off.has_value());
  EXPECT_TRUE(NamesMissingFromList(WorkConditions{}, types).empty());
}

// May 2026: 3 Sun, 4–6 holidays (6 the substitute for the 3rd), 29 April 昭和の日.
Roster PeriodRoster(ClosingRule rule, const char* closing_day = "20") {
  Roster roster = MakeRoster({"a", "b", "c"}, {Sjis("日"), Sjis("夜"), Sjis("休")});
  roster.target_month = Date{2026, 5, 1};
  roster.closing_rule = rule;
  roster.closing_day = closing_day;
  WriteDayHeaders(roster);
  return roster;
}

TEST(DayClassOfColumn, WeekdaysSaturdaysAndSundaysWithTheHolidays) {
  using enum DayClass;
  const Roster month_end = PeriodRoster(ClosingRule::kMonthEnd);
  const DayClass may[] = {kWeekday,         kSaturday,        kSundayOrHoliday, kSundayOrHoliday,
                          kSundayOrHoliday, kSundayOrHoliday, kWeekday,         kWeekday,
                          kSaturday,        kSundayOrHoliday};
  for (int col = 1; col <= 10; ++col)
    EXPECT_EQ(DayClassOfColumn(month_end, col), may[col - 1]) << col;
  EXPECT_EQ(DayClassOfColumn(month_end, 31), kSundayOrHoliday);
  EXPECT_EQ(DayClassOfColumn(month_end, 0), std::nullopt);

  // 21 April to 20 May: column 9 is 29 April, column 30 is 20 May, 31 is out.
  const Roster closing_20 = PeriodRoster(ClosingRule::kClosingDay);
  EXPECT_EQ(DayClassOfColumn(closing_20, 1), kWeekday);
  EXPECT_EQ(DayClassOfColumn(closing_20, 9), kSundayOrHoliday);
  EXPECT_EQ(DayClassOfColumn(closing_20, 30), kWeekday);
  EXPECT_EQ(DayClassOfColumn(closing_20, 31), std::nullopt);

  EXPECT_EQ(DayClassOfColumn(MakeRoster({"a"}, {"A"}), 1).has_value(), true);
  Roster no_month = MakeRoster({"a"}, {"A"});
  no_month.target_month.reset();
  EXPECT_EQ(DayClassOfColumn(no_month, 1), std::nullopt);
}

TEST(DefaultDaysOff, CountsTheSaturdaysSundaysAndHolidaysOfThePeriod) {
  EXPECT_EQ(DefaultDaysOff(PeriodRoster(ClosingRule::kMonthEnd)), 13);
  EXPECT_EQ(DefaultDaysOff(PeriodRoster(ClosingRule::kClosingDay)), 12);
  ResolvedConditions stated;
  stated.days_off = 8;
  EXPECT_EQ(DaysOffToGive(stated, PeriodRoster(ClosingRule::kMonthEnd)), 8);
  EXPECT_EQ(DaysOffToGive(ResolvedConditions{}, PeriodRoster(ClosingRule::kMonthEnd)), 13);
}

TEST(Shortfall, EachDayAndTypeBelowItsNeedAndTheSummary) {
  Roster roster = PeriodRoster(ClosingRule::kMonthEnd);
  WorkConditions conditions;
  conditions.Entry(Sjis("日")).need = {2, 1, 0};
  conditions.Entry(Sjis("夜")).need = {1, 1, 1};
  const PeriodNeeds needs = NeedsOfPeriod(Resolve(conditions, roster.types), roster);
  EXPECT_EQ(needs.At(1, 0), 2);  // Friday
  EXPECT_EQ(needs.At(2, 0), 1);  // Saturday
  EXPECT_EQ(needs.At(4, 0), 0);  // みどりの日
  EXPECT_EQ(needs.At(4, 1), 1);
  EXPECT_EQ(needs.At(4, 2), 0);  // 休 needs nobody
  EXPECT_EQ(needs.At(32, 0), 0);

  // 31 nights and 18 weekdays × 2 + 5 Saturdays × 1 day shifts are missing.
  EXPECT_EQ(SummariseShortfall(roster, needs), (ShortfallSummary{31, 31 + 36 + 5}));

  // Fill every need except one 日 on Friday the 1st, and put one night too many
  // on the 2nd: a surplus makes up for nothing.
  for (int col = 1; col <= 31; ++col) {
    roster.grid.SetText(col, 1, Sjis("夜"));
    if (needs.At(col, 0) >= 1) roster.grid.SetText(col, 2, Sjis("日"));
    if (needs.At(col, 0) >= 2 && col != 1) roster.grid.SetText(col, 3, Sjis("日"));
  }
  roster.grid.SetText(2, 3, Sjis("夜"));
  EXPECT_EQ(MissingOnDay(roster, needs, 1, 0), 1);
  EXPECT_EQ(MissingOnDay(roster, needs, 2, 1), 0);
  EXPECT_EQ(CountOnDay(roster, 2, 1), 2);
  EXPECT_EQ(SummariseShortfall(roster, needs), (ShortfallSummary{1, 1}));
  EXPECT_EQ(ShortfallText({1, 1}), "不足 1日・1人");
  EXPECT_EQ(ShortfallText({3, 5}), "不足 3日・5人");
  EXPECT_EQ(ShortfallText({0, 0}), "不足なし");
}

TEST(TeamRules, ResolveByNameAgainstTheTypesTheStaffAndThePeriod) {
  // May 2026 (PeriodRoster): the 1st a Friday, the 2nd a Saturday.
  Roster roster = PeriodRoster(ClosingRule::kMonthEnd);
  WorkConditions conditions;
  conditions.run_limit = 5;
  conditions.days_off = 9;
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 2, 1};
  night.required_next_day = Sjis("休");
  night.skill_needs = {{Sjis("リーダー"), {1, 3, 0}}};  // never above the night's need
  conditions.Entry(Sjis("日")).need = {3, 2, 2};
  conditions.special_days = {{{2026, 5, 1}, {{Sjis("日"), 5}, {Sjis("休"), 4}, {Sjis("x"), 1}}}};
  StaffConditions b;
  b.name = Sjis("B");                         // the staff row "b", the case of Latin letters aside
  b.barred_types = {Sjis("夜"), Sjis("休")};  // a day off is never barred
  b.type_counts = {{Sjis("日"), {2, 8}}};
  b.days_off = 12;
  b.run_limit = 3;
  b.max_weekends = 2;
  b.skills = {Sjis("リーダー"), Sjis("主任")};
  StaffConditions gone;
  gone.name = Sjis("z");
  gone.skills = {Sjis("z")};
  conditions.staff = {b, gone};

  const ResolvedConditions resolved = Resolve(conditions, roster.types);
  EXPECT_EQ(resolved.required_next[1], 2);
  EXPECT_EQ(resolved.required_next[0], -1);
  EXPECT_EQ(resolved.skills, (std::vector<std::string>{Sjis("リーダー"), Sjis("主任"), Sjis("z")}));
  const PeriodNeeds needs = NeedsOfPeriod(resolved, roster);
  EXPECT_EQ(needs.At(1, 0), 5);  // the special day
  EXPECT_EQ(needs.At(1, 1), 1);  // a type it does not name keeps its day class's
  EXPECT_EQ(needs.At(1, 2), 0);  // a day off needs nobody
  EXPECT_EQ(needs.At(8, 0), 3);
  ASSERT_EQ(needs.skill[2].size(), 1u);
  EXPECT_EQ(needs.skill[2][0].need, 2);  // Saturday: 3 leaders asked, 2 nights needed
  EXPECT_EQ(needs.skill[1][0].need, 1);
  EXPECT_TRUE(needs.skill[3].empty());  // Sunday: none asked

  const std::vector<StaffRules> staff =
      ResolveStaff(conditions, resolved, roster.grid, roster.types);
  ASSERT_EQ(staff.size(), 3u);
  EXPECT_EQ(staff[0].run_limit, 5);
  EXPECT_EQ(staff[0].days_off, std::nullopt);  // the team's
  EXPECT_TRUE(staff[0].may_work[1]);
  EXPECT_FALSE(staff[1].may_work[1]);
  EXPECT_TRUE(staff[1].may_work[2]);
  EXPECT_EQ(staff[1].type_count[0], (CountRange{2, 8}));
  EXPECT_EQ(staff[1].days_off, 12);
  EXPECT_EQ(staff[1].run_limit, 3);
  EXPECT_EQ(staff[1].max_weekends, 2);
  EXPECT_EQ(staff[1].skills, (std::vector<int>{0, 1}));
  EXPECT_EQ(StaffNamesMissingFromList(conditions, roster.grid),
            std::vector<std::string>{Sjis("z")});
}

}  // namespace
}  // namespace rotab
