// The roster assistant on a full month: 20 staff, a 31-day period, 5 work
// types and a day-off type, every cell empty but a few the leader filled,
// needs for about two thirds of the staff on weekdays and fewer at weekends,
// leave marks on about one cell in seven.
#include <benchmark/benchmark.h>

#include "assistant/roster_assistant.h"
#include "test_support/assistant_problems.h"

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

}  // namespace
}  // namespace rotab
