// Feeds arbitrary bytes to the two readers of files that users edit by hand:
// the month data file and the list files. The first byte picks the roster the
// month file is read into; all bytes are read as a list file too.
//
// Besides the sanitizers' checks, a month file that loads without error must
// come back the same through a save and a load, and list lines never hold a
// line end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/list_files.h"
#include "core/roster_model.h"
#include "core/totals.h"
#include "platform/error.h"
#include "storage/month_file.h"

namespace {

using rotab::Roster;
using rotab::RosterGrid;

const std::vector<std::vector<std::string>> kStaffLists = {
    {},  // the ten unnamed rows of a missing staff list
    {"a", "A", "\x83\x41", "\x83\x61", "x=y", "", "a"},
    {"\x97\xE9\x96\xD8", "b", "c", "d", "e", "f", "g", "h", "i", "j",
     "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"},
};

// Distinct ignoring case, so that a save codes every cell as it was read.
const std::vector<std::vector<std::string>> kTypeLists = {
    {}, {"A", "B", "C", "D", "E", "F"}, {"\x93\xFA", "x", "\x96\xE9"},
};

Roster MakeRoster(std::uint8_t selector) {
  Roster roster;
  const auto& staff = kStaffLists[selector % kStaffLists.size()];
  const auto& types = kTypeLists[(selector / 3) % kTypeLists.size()];
  const int days = 28 + (selector / 9) % 4;
  if (!staff.empty()) {
    roster.grid.SetRowCount(1 + static_cast<int>(staff.size()));
    for (std::size_t i = 0; i < staff.size(); ++i) roster.grid.SetText(0, static_cast<int>(i) + 1, staff[i]);
  }
  for (const auto& type : types) roster.types.Add(type);
  for (int col = 1; col <= days; ++col) roster.grid.SetText(col, 0, std::to_string(col) + "\r\n");
  return roster;
}

void CheckMonthFile(std::uint8_t selector, const std::string& content) {
  Roster roster = MakeRoster(selector);
  try {
    rotab::ParseMonthFile(roster, content);
  } catch (const rotab::Error&) {
    rotab::RecountAll(roster);
    return;
  }
  rotab::RecountAll(roster);

  Roster reloaded = MakeRoster(selector);
  rotab::ParseMonthFile(reloaded, rotab::FormatMonthFile(roster));
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
      if (roster.grid.Text(col, row) != reloaded.grid.Text(col, row) ||
          roster.grid.Mark(col, row) != reloaded.grid.Mark(col, row)) {
        std::abort();
      }
    }
  }
}

void CheckListLines(const std::string& bytes) {
  for (const std::string& line : rotab::ListLinesFromBytes(bytes)) {
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckMonthFile(data[0], bytes.substr(1));
  CheckListLines(bytes);
  return 0;
}
