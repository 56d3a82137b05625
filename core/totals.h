// The totals: per staff row in grid columns 32-38, per day column in totals. They
// are cell texts computed from the day cells, never stored or edited.
#pragma once

#include <string>

#include "core/roster_model.h"

namespace rotab {

// Rebuilds every total from the day cells (after each month load).
void RecountAll(Roster& roster);

// After one edit: the totals of day column `col` and staff row `row`, for the
// active input mode only. A column outside 1-31 or a row that is no staff row
// has no totals of that kind to refresh.
void RecountAfterEdit(Roster& roster, int col, int row);

// Writes a count into a count cell: its decimal text, or "" for zero.
void PutCount(RosterGrid& grid, int count, int row, int col);
void PutCount(TotalsGrid& grid, int count, int row, int col);

}  // namespace rotab
