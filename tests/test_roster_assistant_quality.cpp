// The assistant's score against the optimum that an exact solver (GLPK's
// glpsol, which shares no code with ours) proves for the same small months.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "assistant/roster_assistant.h"
#include "test_support/assistant_problems.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::MonthShape;

TEST(RosterAssistantQuality, ReachesTheOptimumOfSmallMonths) {
  if (!testing::GlpsolAvailable()) {
    GTEST_SKIP() << "glpsol (Debian's glpk-utils) cannot be run here; "
                    "the comparison with the exact optimum needs it";
  }
  testing::TempDir dir;
  // glpsol proves most of these within a second; the few it cannot prove in
  // its time limit are held only to its best solution and bound.
  constexpr int kMonths = 30;
  constexpr int kSeconds = 3;
  int optimal = 0, proven = 0;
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
    const long long score = solution.score.Total();

    const testing::ExactResult exact = testing::SolveExactly(testing::WriteLp(problem), dir.path(),
                                                             "month" + std::to_string(i), kSeconds);
    ASSERT_TRUE(exact.best.has_value() && exact.bound.has_value())
        << "month " << i << ": glpsol found no solution";
    // Below a proven bound would mean a fault in the model or the check.
    ASSERT_GE(score, *exact.bound) << "month " << i;
    const long long optimum = *exact.best;
    const double gap = score <= optimum
                           ? 0.0
                           : (optimum == 0 ? 1.0 : static_cast<double>(score - optimum) / optimum);
    EXPECT_LE(gap, 0.05) << "month " << i << ": score " << score << ", glpsol's " << optimum;
    if (!exact.optimal) continue;
    ++proven;
    if (score == optimum) ++optimal;
    worst_gap = std::max(worst_gap, gap);
  }
  std::printf("the optimum on %d of %d months proven optimal; worst gap %.2f%%\n", optimal, proven,
              worst_gap * 100);
  ASSERT_GE(proven, 20) << "glpsol proved too few optimums in its time limit";
  EXPECT_GE(optimal * 10, proven * 9);
}

}  // namespace
}  // namespace rotab
