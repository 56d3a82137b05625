// The roster's hot paths at full size: 20 staff, a 31-day period, 6 types,
// every day cell holding a type and most of them a mark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/day_headers.h"
#include "core/edit_operations.h"
#include "core/list_files.h"
#include "core/roster_model.h"
#include "core/totals.h"
#include "storage/month_file.h"

namespace rotab {
namespace {

// A directory of its own for the month files, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("rotab-bench-" + std::to_string(seed()));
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

Roster FullRoster(const std::string& app_dir) {
  Roster roster;
  roster.app_dir = app_dir;
  roster.grid.SetRowCount(1 + RosterGrid::kMaxStaff);
  for (int row = 1; row <= RosterGrid::kMaxStaff; ++row) {
    roster.grid.SetText(RosterGrid::kNameColumn, row,
                        "\x90\x45\x88\xF5" + std::to_string(row));  // 職員n
  }
  for (const char* name : {"\x93\xFA", "\x96\xE9", "\x8B\x78", "\x94\xBC", "AM", "PM"})
    roster.types.Add(name);
  roster.target_month = Date{2025, 3, 1};  // 31 days under the month-end rule
  roster.closing_rule = ClosingRule::kMonthEnd;
  roster.activation_guard = false;
  WriteDayHeaders(roster);
  for (int row = 1; row <= RosterGrid::kMaxStaff; ++row) {
    for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
      roster.grid.SetText(col, row, roster.types.TypeAt((row + col) % 6));
      roster.grid.SetMark(col, row, (row * col) % 3);
    }
  }
  RecountAll(roster);
  return roster;
}

void BM_MonthSwitch(benchmark::State& state) {
  ScratchDirectory dir;
  Roster roster = FullRoster(dir.WithSeparator());
  SaveMonth(roster);
  for (auto _ : state) {
    roster.grid.ClearData();
    roster.totals.ClearData();
    WriteDayHeaders(roster);
    LoadMonth(roster);
    RecountAll(roster);
  }
  benchmark::DoNotOptimize(roster.totals.Text(1, 0));
}
BENCHMARK(BM_MonthSwitch);

// Parsing alone, without the file system.
void BM_ParseMonthFile(benchmark::State& state) {
  Roster roster = FullRoster("");
  const std::string content = FormatMonthFile(roster);
  for (auto _ : state) {
    roster.grid.ClearData();
    ParseMonthFile(roster, content);
  }
  benchmark::DoNotOptimize(roster.grid.Text(1, 1));
}
BENCHMARK(BM_ParseMonthFile);

// A save writes a temporary file, flushes it to disk and renames it.
void BM_SaveMonth(benchmark::State& state) {
  ScratchDirectory dir;
  Roster roster = FullRoster(dir.WithSeparator());
  roster.month_read_whole = Roster::MonthFileAsRead{};  // as a load of a missing file leaves it
  for (auto _ : state) SaveMonth(roster);
}
BENCHMARK(BM_SaveMonth)->UseRealTime();

void BM_FormatMonthFile(benchmark::State& state) {
  const Roster roster = FullRoster("");
  for (auto _ : state) benchmark::DoNotOptimize(FormatMonthFile(roster));
}
BENCHMARK(BM_FormatMonthFile);

// One left press in type mode: the toggle and the recount of its day and row.
void BM_SingleEdit(benchmark::State& state) {
  Roster roster = FullRoster("");
  roster.current = {15, 10, {15, 10, 15, 10}};
  roster.edit_col = 15;
  roster.edit_row = 10;
  roster.current_type = roster.types.TypeAt(2);
  for (auto _ : state) ApplyCellEdit(roster);
  benchmark::DoNotOptimize(roster.totals.Text(15, 3));
}
BENCHMARK(BM_SingleEdit);

// The start-up's reading of a staff list that is 16 MiB of bare line ends:
// only the lines that can count are taken apart.
void BM_ReadListOfLineEnds(benchmark::State& state) {
  ScratchDirectory dir;
  const std::string path = dir.WithSeparator() + "list1.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(16 * 1024 * 1024, '\n');
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadListFile(path, RosterGrid::kMaxStaff));
  }
}
BENCHMARK(BM_ReadListOfLineEnds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rotab
