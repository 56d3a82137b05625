#include "core/edit_history.h"

#include "core/totals.h"

namespace rotab {

namespace {
constexpr int kDays = RosterGrid::kLastDayColumn - RosterGrid::kFirstDayColumn + 1;
}  // namespace

bool EditHistory::IsDayCell(const Roster& roster, int col, int row) const {
  return col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn && row >= 1 &&
         row <= roster.grid.StaffCount() && row <= staff_rows_;
}

EditHistory::Cell EditHistory::CellOf(const Roster& roster, int col, int row) const {
  return {roster.grid.Text(col, row), roster.grid.Mark(col, row)};
}

std::size_t EditHistory::SavedIndex(int col, int row) const {
  return static_cast<std::size_t>((row - 1) * kDays + (col - RosterGrid::kFirstDayColumn));
}

void EditHistory::Reset(const Roster& roster) {
  steps_.clear();
  done_ = 0;
  pending_.clear();
  MarkSaved(roster);
}

void EditHistory::MarkSaved(const Roster& roster) {
  staff_rows_ = roster.grid.StaffCount();
  saved_.assign(static_cast<std::size_t>(staff_rows_) * kDays, Cell{});
  for (int row = 1; row <= staff_rows_; ++row) {
    for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col)
      saved_[SavedIndex(col, row)] = CellOf(roster, col, row);
  }
  differing_cells_ = 0;
}

void EditHistory::Begin(const Roster& roster, const std::vector<std::pair<int, int>>& cells) {
  pending_.clear();
  for (const auto& [col, row] : cells) {
    if (!IsDayCell(roster, col, row)) continue;
    bool seen = false;
    for (const Change& change : pending_) seen = seen || (change.col == col && change.row == row);
    if (!seen) pending_.push_back({col, row, CellOf(roster, col, row), {}});
  }
}

std::vector<std::pair<int, int>> EditHistory::Commit(const Roster& roster) {
  Step step;
  std::vector<std::pair<int, int>> changed;
  for (Change& change : pending_) {
    change.after = CellOf(roster, change.col, change.row);
    if (change.after == change.before) continue;
    Note(change.col, change.row, change.before, change.after);
    changed.emplace_back(change.col, change.row);
    step.push_back(std::move(change));
  }
  pending_.clear();
  if (step.empty()) return changed;
  steps_.resize(done_);  // a new change drops what could be redone
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  return changed;
}

void EditHistory::Note(int col, int row, const Cell& before, const Cell& after) {
  const Cell& saved = saved_[SavedIndex(col, row)];
  differing_cells_ += (after == saved ? 0 : 1) - (before == saved ? 0 : 1);
}

std::vector<std::pair<int, int>> EditHistory::Apply(Roster& roster, const Step& step,
                                                    bool forward) {
  std::vector<std::pair<int, int>> changed;
  for (const Change& change : step) {
    const Cell& from = forward ? change.before : change.after;
    const Cell& to = forward ? change.after : change.before;
    roster.grid.SetText(change.col, change.row, to.text);
    roster.grid.SetMark(change.col, change.row, to.mark);
    Note(change.col, change.row, from, to);
    changed.emplace_back(change.col, change.row);
  }
  RecountAll(roster);
  // The user sees what changed: the step's cell becomes the edit cell.
  const Change& first = step.front();
  roster.edit_col = first.col;
  roster.edit_row = first.row;
  roster.current = {first.col, first.row, {first.col, first.row, first.col, first.row}};
  return changed;
}

std::vector<std::pair<int, int>> EditHistory::Undo(Roster& roster) {
  if (!CanUndo()) return {};
  --done_;
  return Apply(roster, steps_[done_], false);
}

std::vector<std::pair<int, int>> EditHistory::Redo(Roster& roster) {
  if (!CanRedo()) return {};
  std::vector<std::pair<int, int>> changed = Apply(roster, steps_[done_], true);
  ++done_;
  return changed;
}

}  // namespace rotab
