// The fill under every rule of the conditions: a small ward in March 2025
// whose rules can all be met is filled without breaking one, also across the
// period's start; what can't be met is told in the user's words.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/day_headers.h"
#include "platform/cp932.h"
#include "session/roster_fill.h"
#include "storage/month_file.h"
#include "test_support/roster_builder.h"
#include "test_support/temp_dir.h"
#include "test_support/ward_month.h"

namespace rotab {
namespace {

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

StaffConditions Person(const char* name) {
  StaffConditions person;
  person.name = Sjis(name);
  return person;
}

// 日 two on weekdays and one at weekends, one 夜 a night with a leader on
// it, 明 after every 夜, an event on the 20th that needs three 日.
// 佐藤 is a part-timer (日 only, at most 12 days), 鈴木 a leader with 4 to 8
// nights, 伊藤 works at most two weekends, 渡辺 takes days off two at least.
WorkConditions WardConditions() {
  WorkConditions conditions;
  conditions.run_limit = 5;
  TypeConditions& day = conditions.Entry(Sjis("日"));
  day.need = {2, 1, 1};
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 1, 1};
  night.required_next_day = Sjis("明");
  night.skill_needs = {{Sjis("リーダー"), {1, 1, 1}}};
  conditions.Entry(Sjis("明")).kind = TypeKind::kDayOff;
  conditions.Entry(Sjis("休"));
  StaffConditions sato = Person("佐藤");
  sato.barred_types = {Sjis("夜")};
  sato.work_days = {std::nullopt, 12};
  StaffConditions suzuki = Person("鈴木");
  suzuki.type_counts = {{Sjis("夜"), {4, 8}}};
  suzuki.skills = {Sjis("リーダー")};
  StaffConditions takahashi = Person("高橋");
  takahashi.skills = {Sjis("リーダー")};
  StaffConditions tanaka = Person("田中");
  tanaka.skills = {Sjis("リーダー")};
  StaffConditions ito = Person("伊藤");
  ito.max_weekends = 2;
  StaffConditions watanabe = Person("渡辺");
  watanabe.min_days_off_run = 2;
  conditions.staff = {sato, suzuki, takahashi, tanaka, ito, watanabe};
  conditions.special_days = {{{2025, 3, 20}, {{Sjis("日"), 3}}}};
  return conditions;
}

class FillModel : public ::testing::Test {
 protected:
  void SetUp() override {
    roster_ = testing::MakeRoster(
        {Sjis("佐藤"), Sjis("鈴木"), Sjis("高橋"), Sjis("田中"), Sjis("伊藤"), Sjis("渡辺")},
        {Sjis("日"), Sjis("夜"), Sjis("明"), Sjis("休")});
    roster_.app_dir = dir_.path();
    roster_.target_month = Date{2025, 3, 1};
    roster_.closing_rule = ClosingRule::kMonthEnd;
    WriteDayHeaders(roster_);
  }

  // 自動作成 as the window runs it; answers the rules not met.
  std::vector<std::string> Fill() {
    resolved_ = Resolve(conditions_, roster_.types);
    needs_ = NeedsOfPeriod(resolved_, roster_);
    staff_ = ResolveStaff(conditions_, resolved_, roster_.grid, roster_.types);
    const FillRules rules =
        FillRulesFrom(resolved_, needs_, DaysOffToGive(resolved_, roster_), staff_);
    previous_ = ReadPreviousMonthEnd(roster_, DaysToLookBack(rules));
    const assistant::Problem problem = MakeFillProblem(roster_, rules, previous_);
    ApplyFill(roster_, problem, SolveFill(roster_, rules, problem));
    return RulesNotMet(roster_, resolved_, needs_, staff_, previous_);
  }

  testing::TempDir dir_;
  Roster roster_;
  WorkConditions conditions_ = WardConditions();
  ResolvedConditions resolved_;
  PeriodNeeds needs_;
  std::vector<StaffRules> staff_;
  PreviousMonthEnd previous_;
};

TEST_F(FillModel, AWardWhoseRulesCanAllBeMetIsFilledWithoutBreakingOne) {
  EXPECT_EQ(Fill(), std::vector<std::string>{});
  for (int row = 1; row <= 6; ++row) {
    for (int col = 1; col <= 31; ++col) EXPECT_NE(roster_.grid.Text(col, row), "");
  }
  EXPECT_EQ(SummariseShortfall(roster_, needs_), (ShortfallSummary{0, 0}));
  EXPECT_EQ(CountOnDay(roster_, 20, 0), 3) << "the special day";
  // 明 is a day off to the engine: it stands only after 夜, nowhere else.
  for (int row = 1; row <= 6; ++row) {
    for (int col = 2; col <= 31; ++col) {
      if (roster_.grid.Text(col, row) == Sjis("明")) {
        EXPECT_EQ(roster_.grid.Text(col - 1, row), Sjis("夜")) << col << ", " << row;
      }
    }
  }
}

TEST_F(FillModel, ThePreviousMonthCarriesEverySequenceRuleAcrossThePeriodStart) {
  // February 2025 ends: 鈴木 on 夜; 高橋 five days of work.
  Roster february = roster_;
  february.target_month = Date{2025, 2, 1};
  WriteDayHeaders(february);
  for (int col = 24; col <= 28; ++col) february.grid.SetText(col, 3, Sjis("日"));
  february.grid.SetText(28, 2, Sjis("夜"));
  dir_.Write("202502.txt", FormatMonthFile(february));

  EXPECT_EQ(Fill(), std::vector<std::string>{});
  EXPECT_EQ(roster_.grid.Text(1, 2), Sjis("明"));
  EXPECT_FALSE(resolved_.IsWork(roster_.types.TypeIndexOf(roster_.grid.Text(1, 3))));
}

TEST_F(FillModel, WhatCantBeMetIsToldWithThePersonOrTheDay) {
  // No leader on the 10th: all three have a day off that must stay one. And
  // 鈴木 can't work 20 nights with 明 after each.
  for (int row = 2; row <= 4; ++row) roster_.grid.SetMark(10, row, 2);
  conditions_.staff[1].type_counts = {{Sjis("夜"), {20, std::nullopt}}};
  const std::vector<std::string> not_met = Fill();
  EXPECT_NE(std::find(not_met.begin(), not_met.end(), "3/10 夜 リーダー不足"), not_met.end());
  EXPECT_TRUE(std::any_of(not_met.begin(), not_met.end(), [](const std::string& text) {
    return text.starts_with("鈴木 夜 ") && text.ends_with("回（20回以上の条件）");
  }));
  const std::string message = FillMessage(roster_, {}, {}, previous_, not_met);
  EXPECT_NE(message.find("次の条件は満たせませんでした。\n"), std::string::npos);
  EXPECT_NE(message.find("\n3/10 夜 リーダー不足"), std::string::npos);
}

// A ward of 20 with every rule: where two people's cells on a day trade
// places, each must be allowed the other's type; a new member never gets 夜.
TEST(FillModelWard, NoOneIsPutOnATypeTheyNeverWork) {
  testing::WardMonth ward = testing::FullWard();
  Roster& roster = ward.roster;
  const ResolvedConditions resolved = Resolve(ward.conditions, roster.types);
  const PeriodNeeds needs = NeedsOfPeriod(resolved, roster);
  const std::vector<StaffRules> staff =
      ResolveStaff(ward.conditions, resolved, roster.grid, roster.types);
  const FillRules rules = FillRulesFrom(resolved, needs, DaysOffToGive(resolved, roster), staff);
  const assistant::Problem problem = MakeFillProblem(roster, rules, {});
  const assistant::Model model = MakeFillModel(roster, rules, problem);
  for (std::uint64_t seed : {1, 2, 5, 20261213}) {
    assistant::SearchSettings settings;
    settings.seed = seed;
    const assistant::Result result = assistant::Solve(model, settings);
    for (int s = 0; s < model.StaffCount(); ++s) {
      for (int d = 0; d < model.days; ++d) {
        const int type = result.roster[s][d];
        if (type >= 0) {
          EXPECT_TRUE(model.staff[s].allowed[type]) << seed << ": " << s << ", " << d;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rotab
