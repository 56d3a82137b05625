// The edit operations on one day cell, and the keyboard commands that prepare
// a change and apply it like a left press. They act on the Roster's edit cell
// (edit_col/edit_row) and current cell (Roster::current), which the window sets.
#pragma once

#include "core/roster_model.h"

namespace rotab {

// Column 1-31, row 1 or more, and the day header of the column not empty.
bool IsEditableCell(const Roster& roster, int col, int row);

// Right press: makes the edit cell current and picks its text into the current type.
void PickTypeFromCell(Roster& roster);

// Type mode: the text becomes the current type, or empty when it already was (exact,
// case-sensitive comparison).
void ToggleCellType(Roster& roster, int col, int row);
// Mark mode: 0 -> 1 -> 2 -> 0.
void CycleRequestMark(Roster& roster, int col, int row);

// Left or middle press: applies the active mode's change to the edit cell and
// refreshes the totals of that cell (and of the current cell when it differs).
void ApplyCellEdit(Roster& roster);

// The apply step of a keyboard command, as a left press without a new edit
// cell: false when the activation guard is set or the edit cell lies outside
// columns 1-31 or above row 1 (then nothing happens).
bool ApplyAsLeftPress(Roster& roster);

// Keyboard commands. A command whose apply would not happen changes no cell;
// its change of input mode and the current type stays. Each sets the type selector's shown text
// to the current type.
void CmdToggleType(Roster& roster);              // Enter, Space
void CmdChooseType(Roster& roster, int k);       // 1-6
void CmdClearCell(Roster& roster);               // Delete
void CmdMarkPreset(Roster& roster, int preset);  // Q 0, W 1, E 2

}  // namespace rotab
