// The engine on the public shift scheduling benchmark's Instance1-7: for each
// instance and each time budget, one run on one thread with a fixed seed, the
// objective recomputed by the benchmark's own scorer from the roster alone,
// its gap to the best known value and the check of every hard rule.
//
//   curtois_bench [seconds...=1 2 10] [--data DIR] [--instances 1,2,...] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assistant/solve.h"
#include "curtois/instance.h"
#include "curtois/scorer.h"

#ifndef ROTAB_CURTOIS_DIR
#define ROTAB_CURTOIS_DIR "bench/data/curtois"
#endif

int main(int argc, char** argv) {
  using namespace rotab;
  const long long best_known[] = {607, 828, 1001, 1716, 1143, 1950, 1056};
  std::vector<double> budgets;
  std::vector<int> instances;
  std::string dir = ROTAB_CURTOIS_DIR;
  assistant::SearchSettings base;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      base.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--instances") == 0 && i + 1 < argc) {
      for (const char* p = argv[++i]; *p;) {
        instances.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
      }
    } else {
      budgets.push_back(std::atof(argv[i]));
    }
  }
  if (budgets.empty()) budgets = {1, 2, 10};
  if (instances.empty()) instances = {1, 2, 3, 4, 5, 6, 7};
  std::printf("%-9s %7s %9s %9s %7s %6s %12s %8s %8s\n", "instance", "seconds", "objective", "best",
              "gap", "hard", "moves", "cover", "requests");
  for (double seconds : budgets) {
    double gap_sum = 0;
    int all_kept = 0;
    for (int number : instances) {
      const curtois::Instance instance =
          curtois::ReadInstance(dir + "/Instance" + std::to_string(number) + ".txt");
      assistant::SearchSettings settings = base;
      settings.seconds = seconds;
      const assistant::Result result = assistant::Solve(curtois::ToModel(instance), settings);
      std::vector<std::vector<int>> roster = result.roster;
      for (auto& row : roster) {
        for (int& v : row) v = v >= 0 ? v : -1;
      }
      const curtois::Score score = curtois::ScoreRoster(instance, roster);
      const long long best = best_known[number - 1];
      const double gap = 100.0 * static_cast<double>(score.objective - best) / best;
      gap_sum += gap;
      all_kept += score.broken.empty();
      std::printf("%-9d %7.1f %9lld %9lld %6.2f%% %6s %12lld %8lld %8lld\n", number, seconds,
                  score.objective, best, gap, score.broken.empty() ? "kept" : "BROKEN",
                  result.moves, result.costs[static_cast<int>(assistant::Term::kCoverage)].soft,
                  result.costs[static_cast<int>(assistant::Term::kRequests)].soft);
      if (score.objective != result.total.soft) {
        std::printf("  the engine counted %lld\n", result.total.soft);
      }
      for (const std::string& b : score.broken) std::printf("  %s\n", b.c_str());
      std::fflush(stdout);
    }
    std::printf("%.1f s: mean gap %.2f%%, hard rules kept on %d of %zu\n\n", seconds,
                gap_sum / instances.size(), all_kept, instances.size());
  }
  return 0;
}
