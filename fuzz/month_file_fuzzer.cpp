// Feeds arbitrary bytes to the two readers of files that users edit by hand:
// the month data file and the list files. The first byte picks the roster the
// month file is read into; all bytes are read as a list file too.
//
// Besides the sanitizers' checks, a month file that loads without a shortfall
// must have left no line with data unread and must come back the same
// through a save and a load; list lines never hold a line end, and never
// exceed the length a list line keeps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_files.h"
#include "core/roster_model.h"
#include "core/text.h"
#include "core/totals.h"
#include "storage/month_file.h"

namespace {

using rotab::Roster;
using rotab::RosterGrid;

const std::vector<std::vector<std::string>> kStaffLists = {
    {},  // the ten unnamed rows of a missing staff list
    {"a", "A", "\x83\x41", "\x83\x61", "x=y", "", "a"},
    {"\x97\xE9\x96\xD8",
     "b",
     "c",
     "d",
     "e",
     "f",
     "g",
     "h",
     "i",
     "j",
     "k",
     "l",
     "m",
     "n",
     "o",
     "p",
     "q",
     "r",
     "s",
     "t"},
};

// Distinct ignoring case, so that a save codes every cell as it was read.
const std::vector<std::vector<std::string>> kTypeLists = {
    {},
    {"A", "B", "C", "D", "E", "F"},
    {"\x93\xFA", "x", "\x96\xE9"},
};

Roster MakeRoster(std::uint8_t selector) {
  Roster roster;
  const auto& staff = kStaffLists[selector % kStaffLists.size()];
  const auto& types = kTypeLists[(selector / 3) % kTypeLists.size()];
  const int days = 28 + (selector / 9) % 4;
  if (!staff.empty()) {
    roster.grid.SetRowCount(1 + static_cast<int>(staff.size()));
    for (std::size_t i = 0; i < staff.size(); ++i)
      roster.grid.SetText(0, static_cast<int>(i) + 1, staff[i]);
  }
  for (const auto& type : types) roster.types.Add(type);
  for (int col = 1; col <= days; ++col) roster.grid.SetText(col, 0, std::to_string(col) + "\r\n");
  return roster;
}

struct RawLine {
  std::size_t start;      // offset of its first byte
  std::string_view text;  // without its line end
};

// The lines of the bytes as an editor shows them: cut at CR LF, CR and LF
// only, zero bytes being bytes like any other, so that lines the reader never
// saw are among them.
std::vector<RawLine> RawLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    lines.push_back({start, bytes.substr(start, end - start)});
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// After a load that reported no shortfall: nothing follows a zero byte, every
// line that holds data is keyed with a staff name (the name ending at the
// line's last "="), and no name has more such lines than rows to read them.
void CheckNothingLeftUnread(const Roster& roster, const std::string& content) {
  const RosterGrid& grid = roster.grid;
  const std::size_t text_end = content.find('\0');
  if (text_end != std::string::npos &&
      content.find_first_not_of('\0', text_end) != std::string::npos) {
    std::abort();  // bytes after a zero byte were never read
  }
  const std::string text = rotab::DataTextAsCp932(std::string_view(content).substr(0, text_end));
  auto holds_data = [](std::string_view value) {
    return std::any_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' ' && c != ','; });
  };
  std::vector<int> lines_of(grid.RowCount(), 0);  // by the first row of each name
  for (const RawLine& line : RawLines(text)) {
    const auto equals = line.text.rfind('=');
    if (equals == std::string_view::npos) {
      if (holds_data(line.text)) std::abort();  // a line of no row, with data
      continue;
    }
    const std::string_view key = line.text.substr(0, equals);
    bool found = false;
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (!rotab::EqualsIgnoringLatinCase(grid.Text(0, row), key)) continue;
      ++lines_of[row];
      found = true;
      break;
    }
    if (!found && holds_data(line.text.substr(equals + 1))) std::abort();
  }
  for (int row = 1; row < grid.RowCount(); ++row) {
    int rows_of_name = 0;
    for (int other = 1; other < grid.RowCount(); ++other) {
      if (rotab::EqualsIgnoringLatinCase(grid.Text(0, other), grid.Text(0, row))) ++rows_of_name;
    }
    if (lines_of[row] > rows_of_name) std::abort();
  }
}

void CheckMonthFile(std::uint8_t selector, const std::string& content) {
  Roster roster = MakeRoster(selector);
  const auto shortfall = rotab::ParseMonthFile(roster, content);
  rotab::RecountAll(roster);
  if (shortfall) return;
  CheckNothingLeftUnread(roster, content);

  Roster reloaded = MakeRoster(selector);
  // A file of our own writing is read in full.
  if (rotab::ParseMonthFile(reloaded, rotab::FormatMonthFile(roster))) std::abort();
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
      if (roster.grid.Text(col, row) != reloaded.grid.Text(col, row) ||
          roster.grid.Mark(col, row) != reloaded.grid.Mark(col, row)) {
        std::abort();
      }
    }
  }
  // Days beyond the period come back too.
  if (roster.codes_beyond_period != reloaded.codes_beyond_period) std::abort();
}

void CheckListLines(const std::string& bytes) {
  for (const std::string& line : rotab::ListLinesFromBytes(bytes).lines) {
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
    if (line.size() > rotab::kMaxListLineBytes) std::abort();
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
