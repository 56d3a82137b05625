// The start-up's reading of the work conditions file "need.txt" when it is far
// from what the program writes: the steps a start takes with it (read,
// resolve against the type list, the notice of names the list lacks), timed
// as medians of a few runs. The peak memory of the process so far is a
// counter; run one benchmark alone (--benchmark_filter) to read it for that
// file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/work_conditions.h"
#include "storage/conditions_file.h"

namespace rotab {
namespace {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("rotab-bench-conditions-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string WithSeparator() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

void StartWith(benchmark::State& state, const std::string& content) {
  ScratchDirectory dir;
  std::ofstream(dir.WithSeparator() + kConditionsFile, std::ios::binary) << content;
  TypeList types;
  for (const char* name : {"\x93\xFA", "\x96\xE9", "\x8B\x78"}) types.Add(name);  // 日 夜 休
  for (auto _ : state) {
    std::vector<std::string> notices;
    const WorkConditions conditions = LoadConditions(dir.WithSeparator(), notices);
    benchmark::DoNotOptimize(Resolve(conditions, types));
    benchmark::DoNotOptimize(MissingNamesNotice(conditions, types));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 16 MiB of short lines without "=": every one of them can't be read.
void BM_StartupConditionsOfLinesWithoutEquals(benchmark::State& state) {
  std::string content;
  while (content.size() + 3 < 16 * 1024 * 1024) content += "x\r\n";
  StartWith(state, content);
}
BENCHMARK(BM_StartupConditionsOfLinesWithoutEquals)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 60,000 lines, each opening a type of its own name (種別="t1", ...).
void BM_StartupConditionsOf60000Types(benchmark::State& state) {
  std::string content;
  for (int i = 1; i <= 60000; ++i) content += "\x8E\xED\x95\xCA=\"t" + std::to_string(i) + "\"\r\n";
  StartWith(state, content);
}
BENCHMARK(BM_StartupConditionsOf60000Types)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rotab
