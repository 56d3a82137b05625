// The assistant's score against the optimum that an exact solver (GLPK's
// glpsol, which shares no code with ours) proves for the same small months.
#include <gtest/gtest.h>

#include <string>

#include "assistant/roster_assistant.h"
#include "test_support/assistant_problems.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::MonthShape;

TEST(RosterAssistantQuality, ReachesTheOptimumOfSmallMonths) {
  if (!testing::GlpsolAvailable()) {
    GTEST_SKIP() << "glpsol (Debian's glpk-utils) is not installed here; "
                    "the comparison with the exact optimum needs it";
  }
  testing::TempDir dir;
  constexpr int kMonths = 24;
  int optimal = 0, compared = 0;
  double worst_gap = 0;
  for (int i = 0; i < kMonths; ++i) {
    MonthShape shape;
    shape.staff = 6 + i % 3;
    shape.days = 14;
    shape.work_types = 3;
    shape.run_limit = 3 + i % 3;
    const assistant::Problem problem = testing::RandomMonth(1000 + i, shape);
    const assistant::Solution solution = assistant::Solve(problem);
    const testing::FillCheck check = testing::CheckFill(problem, solution);
    ASSERT_TRUE(check.broken.empty()) << "month " << i << ": " << check.broken.front();
    ASSERT_EQ(check.score, solution.score) << "month " << i;

    const testing::ExactResult exact = testing::SolveExactly(testing::WriteLp(problem), dir.path(),
                                                             "month" + std::to_string(i), 10);
    ASSERT_TRUE(exact.best.has_value()) << "month " << i << ": glpsol found no solution";
    // No fill may be better than a proven bound: that would be a fault in
    // the model or the checker.
    ASSERT_TRUE(exact.bound.has_value()) << "month " << i;
    ASSERT_GE(solution.score.Total(), *exact.bound) << "month " << i;
    if (!exact.optimal) continue;  // left out: not proven within the time limit
    ++compared;
    const long long optimum = *exact.best;
    if (solution.score.Total() == optimum) ++optimal;
    const double gap = optimum == 0
                           ? (solution.score.Total() == 0 ? 0.0 : 1.0)
                           : static_cast<double>(solution.score.Total() - optimum) / optimum;
    worst_gap = std::max(worst_gap, gap);
    EXPECT_LE(gap, 0.05) << "month " << i << ": score " << solution.score.Total() << ", optimum "
                         << optimum;
  }
  std::printf("optimum reached on %d of %d months proven optimal; worst gap %.2f%%\n", optimal,
              compared, worst_gap * 100);
  ASSERT_GE(compared, 20) << "glpsol proved too few optimums in its time limit";
  EXPECT_GE(optimal * 10, compared * 9);
}

}  // namespace
}  // namespace rotab
