// The export of a full roster (20 staff, 6 types, 31 days, marks and counts)
// to a file, as the export button runs it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/roster_model.h"
#include "core/text.h"
#include "export/export_command.h"

namespace {

rotab::Roster FullRoster() {
  static const char* const kTypes[6] = {"\x93\xFA\x8B\xCE", "\x91\x81\x94\xD4", "\x92\x78\x94\xD4",
                                        "\x96\xE9\x8B\xCE", "\x96\xBE\x82\xAF", "\xD6\xBA"};
  rotab::Roster roster;
  rotab::RosterGrid& grid = roster.grid;
  grid.SetRowCount(21);
  grid.SetText(32, 0, std::string("\r\n") + rotab::sjis::kRequest);
  roster.totals.SetText(0, 0, rotab::sjis::kRequest);
  for (int t = 0; t < 6; ++t) {
    roster.types.Add(kTypes[t]);
    grid.SetText(33 + t, 0, kTypes[t]);
    roster.totals.SetText(0, 1 + t, kTypes[t]);
  }
  for (int c = 1; c <= 31; ++c) {
    grid.SetText(c, 0, std::to_string(c) + "\r\n" + rotab::sjis::kWeekdays[c % 7]);
    for (int r = 1; r <= 20; ++r) {
      grid.SetText(c, r, (c + r) % 7 == 6 ? "" : kTypes[(c + r) % 7]);
      grid.SetMark(c, r, (c * r) % 11 == 0 ? 1 + (c + r) % 2 : 0);
    }
    for (int r = 0; r < 7; ++r) roster.totals.SetText(c, r, rotab::CountText((c + r) % 5));
  }
  for (int r = 1; r <= 20; ++r) {
    for (int c = 32; c <= 38; ++c) grid.SetText(c, r, rotab::CountText((c + r) % 9));
    grid.SetText(0, r, "\x8E\x52\x93\x63" + std::to_string(r));
  }
  return roster;
}

void BM_ExportFullRosterToFile(benchmark::State& state) {
  const rotab::Roster roster = FullRoster();
  const auto dir = std::filesystem::temp_directory_path() / "rotab-bench-export";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "tmp.xls").string();
  for (auto _ : state) rotab::ExportGridsToXls(roster, path);
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportFullRosterToFile);

// The export button's whole path: the test whether another program holds
// "tmp.xls", then the sheet written beside it and put in its place.
void BM_ExportButtonPath(benchmark::State& state) {
  const rotab::Roster roster = FullRoster();
  const auto dir = std::filesystem::temp_directory_path() / "rotab-bench-export-button";
  std::filesystem::create_directories(dir);
  const std::string program_dir = dir.string() + "/";
  for (auto _ : state) {
    if (rotab::RunExport(roster, program_dir) != rotab::ExportResult::kWritten)
      state.SkipWithError("tmp.xls counted as in use");
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(dir / "tmp.xls"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportButtonPath)->Unit(benchmark::kMicrosecond);

}  // namespace
