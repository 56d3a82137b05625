// Which rules a roster breaks, one case per rule: a small ward in March 2025
// (the 1st a Saturday), the days of 佐藤 (and the leader 鈴木) as letters.
#include <gtest/gtest.h>

#include <functional>

#include "core/rule_checks.h"
#include "platform/cp932.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

using platform::Utf8ToCp932;

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8); }

// One letter a day: d 日, n 夜, a 明, o 休, . empty.
std::string TypeOfLetter(char letter) {
  switch (letter) {
    case 'd':
      return Sjis("日");
    case 'n':
      return Sjis("夜");
    case 'a':
      return Sjis("明");
    case 'o':
      return Sjis("休");
  }
  return {};
}

struct RuleCase {
  const char* what;
  std::function<void(WorkConditions&, StaffConditions& sato)> state;
  const char* sato_days;  // from the 1st
  const char* suzuki_days;
  std::vector<int> previous;  // 佐藤's last days of February, type positions
  std::vector<std::string> breaks;
};

class RuleChecks : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleChecks, TellWhatTheRosterBreaks) {
  const RuleCase& c = GetParam();
  Roster roster = testing::MakeRoster({Sjis("佐藤"), Sjis("鈴木")},
                                      {Sjis("日"), Sjis("夜"), Sjis("明"), Sjis("休")});
  WorkConditions conditions;
  conditions.run_limit = 5;
  conditions.Entry(Sjis("明"));
  conditions.Entry(Sjis("休"));
  StaffConditions sato;
  sato.name = Sjis("佐藤");
  StaffConditions suzuki;
  suzuki.name = Sjis("鈴木");
  suzuki.skills = {Sjis("リーダー")};
  c.state(conditions, sato);
  conditions.staff = {sato, suzuki};
  const std::string days[] = {c.sato_days, c.suzuki_days};
  for (int row = 1; row <= 2; ++row) {
    for (std::size_t i = 0; i < days[row - 1].size(); ++i)
      roster.grid.SetText(static_cast<int>(i) + 1, row, TypeOfLetter(days[row - 1][i]));
  }
  const ResolvedConditions resolved = Resolve(conditions, roster.types);
  const std::vector<RuleBreak> breaks =
      CheckRules(roster, resolved, NeedsOfPeriod(resolved, roster),
                 ResolveStaff(conditions, resolved, roster.grid, roster.types), {c.previous});
  std::vector<std::string> texts;
  for (const RuleBreak& b : breaks) texts.push_back(RuleBreakText(roster, resolved, b));
  EXPECT_EQ(texts, c.breaks);
}

void Night(WorkConditions& conditions) { conditions.Entry(Sjis("夜")).need = {1, 1, 1}; }

const RuleCase kCases[] = {
    {"nothing stated breaks nothing", [](auto&, auto&) {}, "dddddoonnnnn", "", {}, {}},
    {"most of a type",
     [](auto&, StaffConditions& s) {
       s.type_counts = {{Sjis("夜"), {std::nullopt, 2}}};
     },
     "nonono",
     "",
     {},
     {"佐藤 夜 3回（2回以下の条件）"}},
    {"least of a type",
     [](auto&, StaffConditions& s) {
       s.type_counts = {{Sjis("夜"), {4, 8}}};
     },
     "nonono",
     "",
     {},
     {"佐藤 夜 3回（4回以上の条件）"}},
    {"a type the person never works",
     [](auto&, StaffConditions& s) { s.barred_types = {Sjis("夜")}; },
     "ddn",
     "",
     {},
     {"佐藤 夜 1回（入らない種別）"}},
    {"most work days; 明 counts as work, 休 and empty days do not",
     [](auto&, StaffConditions& s) {
       s.work_days = {std::nullopt, 3};
     },
     "do.a.dod",
     "",
     {},
     {"佐藤 勤務 4日（3日以下の条件）"}},
    {"least work days",
     [](auto&, StaffConditions& s) {
       s.work_days = {5, std::nullopt};
     },
     "dd",
     "",
     {},
     {"佐藤 勤務 2日（5日以上の条件）"}},
    {"weekends: a Saturday and its Sunday are one",
     [](auto&, StaffConditions& s) { s.max_weekends = 1; },
     "dd.....d",
     "",
     {},
     {"佐藤 週末の勤務 2回（1回以下の条件）"}},
    {"the person's own run limit",
     [](auto&, StaffConditions& s) { s.run_limit = 3; },
     "oodddd",
     "",
     {},
     {"佐藤 3/3から 4日連続勤務（3日以下の条件）"}},
    {"a run goes on from the previous month",
     [](auto&, auto&) {},
     "ddddo",
     "",
     {0, 0},
     {"佐藤 2/27から 6日連続勤務（5日以下の条件）"}},
    {"連休: a short run of days off; one at either end of the period is open",
     [](auto&, StaffConditions& s) { s.min_days_off_run = 2; },
     "oddoddoodd.",
     "",
     {},
     {"佐藤 3/4からの休み 1日（連休は2日以上の条件）"}},
    {"連休 goes on from the previous month",
     [](auto&, StaffConditions& s) { s.min_days_off_run = 4; },
     "ood",
     "",
     {0, 3},
     {"佐藤 2/28からの休み 3日（連休は4日以上の条件）"}},
    {"明 after 夜, also after the previous month's last night",
     [](WorkConditions& w, auto&) { w.Entry(Sjis("夜")).required_next_day = Sjis("明"); },
     "onandn.",
     "",
     {1},
     {"佐藤 3/1 休（夜の翌日は明の条件）", "佐藤 3/5 日（夜の翌日は明の条件）",
      "佐藤 3/7 空欄（夜の翌日は明の条件）"}},
    {"a type barred the day after",
     [](WorkConditions& w, auto&) { w.Entry(Sjis("夜")).not_next_day = {Sjis("日")}; },
     "nd",
     "",
     {},
     {"佐藤 3/2 日（夜の翌日に入れない種別）"}},
    {"a leader on every night",
     [](WorkConditions& w, auto&) {
       Night(w);
       w.run_limit = 31;
       w.Entry(Sjis("夜")).skill_needs = {{Sjis("リーダー"), {1, 1, 1}}};
     },
     "n.n",
     ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
     {},
     {"3/1 夜 リーダー不足"}},
};

INSTANTIATE_TEST_SUITE_P(EveryRule, RuleChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(SkillShortDays, CountsEachDayOnceForEachSkill) {
  std::vector<RuleBreak> breaks;
  for (int col : {3, 3, 5}) {
    RuleBreak b{RuleBreak::Rule::kSkillShort, 0, col, 1, 0, 1};
    b.skill = 1;
    breaks.push_back(b);
  }
  breaks.push_back({RuleBreak::Rule::kTypeBelow, 1, 0, 1, 0, 1});
  EXPECT_EQ(SkillShortDays(breaks, 2), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace rotab
