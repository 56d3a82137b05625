// The roster assistant on a full month: 20 staff, a 31-day period, 5 work
// types and a day-off type, every cell empty but a few the leader filled,
// needs for about two thirds of the staff on weekdays and fewer at weekends,
// leave marks on about one cell in seven.
#include <benchmark/benchmark.h>

#include "assistant/roster_assistant.h"
#include "core/day_headers.h"
#include "platform/cp932.h"
#include "session/roster_fill.h"
#include "test_support/assistant_problems.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

// The time to fill the month, and the score reached (lower is better; its
// parts as counters too).
void BM_AssistantFillsFullMonth(benchmark::State& state) {
  const assistant::Problem problem =
      testing::RandomMonth(static_cast<std::uint64_t>(state.range(0)), testing::FullSizeMonth());
  assistant::Solution solution;
  for (auto _ : state) {
    solution = assistant::Solve(problem);
    benchmark::DoNotOptimize(solution);
  }
  state.counters["score"] = static_cast<double>(solution.score.Total());
  state.counters["shortfall"] = static_cast<double>(solution.score.shortfall);
  state.counters["leave_worked"] = static_cast<double>(solution.score.leave_worked);
  state.counters["days_off_gap"] = static_cast<double>(solution.score.days_off_gap);
  state.counters["spread"] = static_cast<double>(solution.score.spread);
}
BENCHMARK(BM_AssistantFillsFullMonth)->Arg(77)->Arg(78)->Unit(benchmark::kMillisecond);

// A ward of 20 with every rule of the work conditions in use: 日 早 遅 夜 明 休,
// 明 after every 夜, a leader on every 夜 and every 日, three part-timers
// (日 only, at most 12 days), two new members without 夜, night limits,
// weekends, 連休 and run limits of their own, an event day, leave marks.
struct WardMonth {
  Roster roster;
  WorkConditions conditions;
};

WardMonth FullWard() {
  using platform::Utf8ToCp932;
  WardMonth ward;
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("staff" + std::to_string(i));
  std::vector<std::string> types;
  for (const char* type : {"日", "早", "遅", "夜", "明", "休"}) types.push_back(Utf8ToCp932(type));
  ward.roster = testing::MakeRoster(names, types);
  ward.roster.target_month = Date{2026, 12, 1};
  ward.roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(ward.roster);
  WorkConditions& c = ward.conditions;
  const std::string leader = Utf8ToCp932("リーダー");
  c.Entry(types[0]).need = {4, 3, 3};
  c.Entry(types[0]).skill_needs = {{leader, {1, 1, 1}}};
  c.Entry(types[1]).need = {2, 2, 2};
  c.Entry(types[2]).need = {2, 2, 2};
  TypeConditions& night = c.Entry(types[3]);
  night.need = {2, 2, 2};
  night.required_next_day = types[4];
  night.skill_needs = {{leader, {1, 1, 1}}};
  c.Entry(types[4]).kind = TypeKind::kDayOff;
  c.Entry(types[5]);
  for (int i = 0; i < 20; ++i) {
    StaffConditions person;
    person.name = names[i];
    if (i < 6) person.skills = {leader};
    if (i >= 17) {  // part-timers
      person.barred_types = {types[1], types[2], types[3]};
      person.work_days = {std::nullopt, 12};
    } else if (i >= 15) {  // new members
      person.barred_types = {types[3]};
    } else if (i % 3 == 0) {
      person.type_counts = {{types[3], {3, 8}}};
    }
    if (i % 4 == 1) person.max_weekends = 3;
    if (i % 5 == 2) person.min_days_off_run = 2;
    if (i % 7 == 3) person.run_limit = 4;
    c.staff.push_back(person);
  }
  c.special_days = {{{2026, 12, 24}, {{types[0], 5}}}};
  // Leave marks on about one cell in seven, a few of them level 2.
  for (int row = 1; row <= 20; ++row) {
    for (int col = 1; col <= 31; ++col) {
      if ((row * 31 + col) % 7 == 0)
        ward.roster.grid.SetMark(col, row, (row + col) % 3 == 0 ? 2 : 1);
    }
  }
  return ward;
}

// What 自動作成 does in the window, from the conditions to the message: the
// rules resolved, the fill, the cells written and every rule checked.
void BM_WindowFillWithEveryRule(benchmark::State& state) {
  const WardMonth ward = FullWard();
  std::size_t not_met = 0;
  for (auto _ : state) {
    Roster roster = ward.roster;
    const ResolvedConditions resolved = Resolve(ward.conditions, roster.types);
    const PeriodNeeds needs = NeedsOfPeriod(resolved, roster);
    const std::vector<StaffRules> staff =
        ResolveStaff(ward.conditions, resolved, roster.grid, roster.types);
    const FillRules rules = FillRulesFrom(resolved, needs, DaysOffToGive(resolved, roster), staff);
    const PreviousMonthEnd previous = ReadPreviousMonthEnd(roster, DaysToLookBack(rules));
    const assistant::Problem problem = MakeFillProblem(roster, rules, previous);
    ApplyFill(roster, problem, SolveFill(roster, rules, problem));
    not_met = RulesNotMet(roster, resolved, needs, staff, previous).size();
    benchmark::DoNotOptimize(roster);
  }
  state.counters["rules_not_met"] = static_cast<double>(not_met);
}
BENCHMARK(BM_WindowFillWithEveryRule)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rotab
