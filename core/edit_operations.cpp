#include "core/edit_operations.h"

#include "core/totals.h"

namespace rotab {
namespace {

bool IsDayArea(const Roster& roster, int col, int row) {
  return col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn && row >= 1 &&
         row <= roster.grid.StaffCount();
}

// What a left press routed without a new edit cell would get past.
bool PassesLeftPressRouting(const Roster& roster) {
  return !roster.activation_guard && roster.edit_col >= RosterGrid::kFirstDayColumn &&
         roster.edit_col <= RosterGrid::kLastDayColumn && roster.edit_row >= 1;
}

// A keyboard command changes the current cell only when its apply will edit
// a cell; a refused command must not leave a change behind that no recount
// follows.
bool CommandWillApply(const Roster& roster) {
  return PassesLeftPressRouting(roster) &&
         IsEditableCell(roster, roster.edit_col, roster.edit_row) &&
         IsDayArea(roster, roster.current.col, roster.current.row);
}

void FinishCommand(Roster& roster) {
  roster.type_selector.shown_text = roster.current_type;
  ApplyAsLeftPress(roster);
}

}  // namespace

// Rows past the last staff row are no cells at all, so they fail as well.
bool IsEditableCell(const Roster& roster, int col, int row) {
  return IsDayArea(roster, col, row) && roster.grid.InPeriod(col);
}

void PickTypeFromCell(Roster& roster) {
  const int col = roster.edit_col;
  const int row = roster.edit_row;
  if (!IsEditableCell(roster, col, row)) return;
  roster.current = {col, row, {col, row, col, row}};
  const std::string& text = roster.grid.Text(col, row);
  if (text.empty()) return;
  roster.current_type = text;
  // Selecting the entry is no change of the selector: the current type keeps the
  // cell's text even when the entry's name differs in letter case.
  roster.type_selector.selected = roster.types.TypeIndexOf(text);
  roster.type_selector.shown_text = roster.types.TypeAt(roster.type_selector.selected);
}

void ToggleCellType(Roster& roster, int col, int row) {
  const bool same = roster.grid.Text(col, row) == roster.current_type;
  roster.grid.SetText(col, row, same ? std::string() : roster.current_type);
}

void CycleRequestMark(Roster& roster, int col, int row) {
  const RequestMark mark = roster.grid.Mark(col, row);
  roster.grid.SetMark(col, row, mark == 0 ? 1 : mark == 1 ? 2 : 0);
}

void ApplyCellEdit(Roster& roster) {
  const int col = roster.edit_col;
  const int row = roster.edit_row;
  if (!IsEditableCell(roster, col, row)) return;
  if (roster.input_mode == InputMode::kType) {
    ToggleCellType(roster, col, row);
  } else {
    CycleRequestMark(roster, col, row);
  }
  // The edited cell's totals, and the current cell's, which a keyboard
  // command has changed too when it is another cell (a middle or Shift press
  // edits without moving the current cell).
  RecountAfterEdit(roster, col, row);
  if (roster.current.col != col || roster.current.row != row) {
    RecountAfterEdit(roster, roster.current.col, roster.current.row);
  }
}

bool ApplyAsLeftPress(Roster& roster) {
  if (!PassesLeftPressRouting(roster)) return false;
  ApplyCellEdit(roster);
  return true;
}

void CmdToggleType(Roster& roster) {
  roster.input_mode = InputMode::kType;
  FinishCommand(roster);
}

void CmdChooseType(Roster& roster, int k) {
  roster.input_mode = InputMode::kType;
  roster.current_type = roster.types.TypeAt(k - 1);
  FinishCommand(roster);
}

void CmdClearCell(Roster& roster) {
  roster.input_mode = InputMode::kType;
  if (CommandWillApply(roster))
    roster.grid.SetText(roster.current.col, roster.current.row, std::string());
  roster.current_type.clear();
  FinishCommand(roster);
}

void CmdMarkPreset(Roster& roster, int preset) {
  roster.input_mode = InputMode::kMark;
  if (CommandWillApply(roster)) roster.grid.SetMark(roster.current.col, roster.current.row, preset);
  FinishCommand(roster);
}

}  // namespace rotab
