#include "core/totals.h"

#include <array>

namespace rotab {
namespace {

constexpr int kTypeRows = TypeList::kMaxTypes;

// The seven counters of one counting pass: marks, then one per type position.
struct Counters {
  int marks = 0;
  std::array<int, kTypeRows> types{};

  void Add(const Roster& roster, int col, int row) {
    const RequestMark mark = roster.grid.Mark(col, row);
    if (mark == 1 || mark == 2) ++marks;
    const int type = roster.types.TypeIndexOf(roster.grid.Text(col, row));
    if (type >= 0 && type < kTypeRows) ++types[type];
  }
};

// Row 0 takes part: it holds headers, which never carry a mark and, holding a
// line break, never equal a type name.
Counters CountDayColumn(const Roster& roster, int col) {
  Counters counters;
  for (int row = 0; row < roster.grid.RowCount(); ++row) counters.Add(roster, col, row);
  return counters;
}

Counters CountStaffRow(const Roster& roster, int row) {
  Counters counters;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    counters.Add(roster, col, row);
  }
  return counters;
}

bool IsDayColumn(int col) {
  return col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn;
}

bool IsStaffRow(const Roster& roster, int row) {
  return row >= 1 && row <= roster.grid.StaffCount();
}

void PutDayMarks(Roster& roster, int col, const Counters& counters) {
  PutCount(roster.totals, counters.marks, 0, col);
}
void PutDayTypes(Roster& roster, int col, const Counters& counters) {
  for (int k = 1; k <= kTypeRows; ++k) PutCount(roster.totals, counters.types[k - 1], k, col);
}
void PutStaffMarks(Roster& roster, int row, const Counters& counters) {
  PutCount(roster.grid, counters.marks, row, RosterGrid::kMarkCountColumn);
}
void PutStaffTypes(Roster& roster, int row, const Counters& counters) {
  for (int k = 1; k <= kTypeRows; ++k) {
    PutCount(roster.grid, counters.types[k - 1], row, RosterGrid::kMarkCountColumn + k);
  }
}

}  // namespace

void PutCount(RosterGrid& grid, int count, int row, int col) {
  grid.SetText(col, row, CountText(count));
}
void PutCount(TotalsGrid& grid, int count, int row, int col) {
  grid.SetText(col, row, CountText(count));
}

void RecountAll(Roster& roster) {
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    const Counters counters = CountDayColumn(roster, col);
    PutDayTypes(roster, col, counters);
    PutDayMarks(roster, col, counters);
  }
  for (int row = 1; row <= roster.grid.StaffCount(); ++row) {
    const Counters counters = CountStaffRow(roster, row);
    PutStaffTypes(roster, row, counters);
    PutStaffMarks(roster, row, counters);
  }
}

// Only the active mode's totals: an edit in type mode changes only a text, one
// in mark mode only a mark, so the other kind is still right.
void RecountAfterEdit(Roster& roster, int col, int row) {
  const bool mark_mode = roster.input_mode == InputMode::kMark;
  if (IsDayColumn(col)) {
    const Counters counters = CountDayColumn(roster, col);
    mark_mode ? PutDayMarks(roster, col, counters) : PutDayTypes(roster, col, counters);
  }
  if (IsStaffRow(roster, row)) {
    const Counters counters = CountStaffRow(roster, row);
    mark_mode ? PutStaffMarks(roster, row, counters) : PutStaffTypes(roster, row, counters);
  }
}

}  // namespace rotab
