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
#include "test_support/ward_month.h"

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

// What 自動作成 does in the window, from the conditions to the message: the
// rules resolved, the fill, the cells written and every rule checked.
void BM_WindowFillWithEveryRule(benchmark::State& state) {
  const testing::WardMonth ward = testing::FullWard();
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
