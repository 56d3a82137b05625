// The roster assistant's score on full months against the best lower bound
// that GLPK's glpsol proves for the same month within a time limit. Not run by
// the tests: it takes a minute per month. See bench/README.md.
//
//   assistant_quality [months=10] [seconds=60] [first seed=77]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assistant/roster_assistant.h"
#include "test_support/assistant_problems.h"

int main(int argc, char** argv) {
  using namespace rotab;
  const int months = argc > 1 ? std::atoi(argv[1]) : 10;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  const int first = argc > 3 ? std::atoi(argv[3]) : 77;
  if (!testing::GlpsolAvailable()) {
    std::fprintf(stderr, "glpsol (Debian's glpk-utils) is needed\n");
    return 2;
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "rotab-assistant-quality";
  std::filesystem::create_directories(dir);
  const testing::MonthShape shape = testing::FullSizeMonth();
  // glpsol's best is "-" when it found no solution in its time.
  std::printf("%-6s %10s %10s %10s %10s %8s\n", "seed", "assistant", "glpsol", "bound", "gap",
              "optimal");
  int at_bound = 0;
  double worst = 0;
  for (int i = 0; i < months; ++i) {
    const int seed = first + i;
    const assistant::Problem problem = testing::RandomMonth(seed, shape);
    const assistant::Solution solution = assistant::Solve(problem);
    const testing::FillCheck check = testing::CheckFill(problem, solution);
    if (!check.broken.empty() || check.score != solution.score) {
      std::printf("seed %d: the fill breaks a rule or its score is wrong\n", seed);
      return 1;
    }
    const testing::ExactResult exact = testing::SolveExactly(
        testing::WriteLp(problem), dir.string() + "/", "month" + std::to_string(seed), seconds);
    const long long score = solution.score.Total();
    const long long bound = exact.bound.value_or(0);
    const double gap = bound > 0 ? static_cast<double>(score - bound) / bound : 0.0;
    if (score == bound) ++at_bound;
    worst = std::max(worst, gap);
    const std::string best = exact.best ? std::to_string(*exact.best) : "-";
    std::printf("%-6d %10lld %10s %10lld %9.2f%% %8s\n", seed, score, best.c_str(), bound,
                gap * 100, exact.optimal ? "yes" : "no");
    std::fflush(stdout);
  }
  std::printf("at the proven bound on %d of %d months; worst gap to the bound %.2f%%\n", at_bound,
              months, worst * 100);
  std::filesystem::remove_all(dir);
  return 0;
}
