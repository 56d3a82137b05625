// Rosters for tests, as the start-up leaves them: staff names, type names and
// the day headers of a period, with the activation guard released.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/roster_model.h"
#include "core/text.h"

namespace rotab::testing {

// Any non-empty text marks a day column as part of the period.
inline std::string TestDayHeader(int col) {
  return std::to_string(col) + "\r\n" + sjis::kWeekdays[col % 7];
}

// Sets the headers of columns 1..days and empties the rest.
inline void SetPeriodLength(Roster& roster, int days) {
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    roster.grid.SetText(col, 0, col <= days ? TestDayHeader(col) : std::string());
  }
}

// Without names, the ten unnamed rows a missing staff list gives.
inline Roster MakeRoster(const std::vector<std::string>& names,
                         const std::vector<std::string>& types, int days = 31) {
  Roster roster;
  if (!names.empty()) {
    roster.grid.SetRowCount(1 + static_cast<int>(names.size()));
    for (int row = 1; row <= static_cast<int>(names.size()); ++row) {
      roster.grid.SetText(RosterGrid::kNameColumn, row, names[row - 1]);
    }
  }
  for (const std::string& type : types) roster.types.Add(type);
  roster.current_type = roster.types.TypeAt(0);
  SetPeriodLength(roster, days);
  roster.target_month = Date{2025, 3, 1};
  roster.activation_guard = false;
  // As a load of a month without a file leaves it.
  roster.month_read_whole = Roster::MonthFileAsRead{};
  return roster;
}

// A cell's text and mark together, for comparing in tables.
struct DayCell {
  std::string text;
  RequestMark mark = 0;
  bool operator==(const DayCell&) const = default;
};

inline void PrintTo(const DayCell& cell, std::ostream* out) {
  *out << "{\"" << cell.text << "\", mark " << cell.mark << "}";
}

inline DayCell CellAt(const Roster& roster, int col, int row) {
  return {roster.grid.Text(col, row), roster.grid.Mark(col, row)};
}

inline void PutCell(Roster& roster, int col, int row, const DayCell& cell) {
  roster.grid.SetText(col, row, cell.text);
  roster.grid.SetMark(col, row, cell.mark);
}

}  // namespace rotab::testing
