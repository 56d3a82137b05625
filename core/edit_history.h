// Undo and redo of the roster's edits, and whether the roster differs from
// what was last loaded or saved.
//
// A step is what one press or one key command did to the day cells (text
// and mark together): usually one cell, two when a command changed the
// current cell and then edited another edit cell. The window calls Begin with
// the cells an event may change and Commit after it; steps that changed
// nothing are not kept. The history has no limit within a month; a new step
// drops what could be redone; a load (month switch, closing-rule change)
// starts it anew.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/roster_model.h"

namespace rotab {

class EditHistory {
 public:
  // What was just loaded is the saved state; no undo, no redo.
  void Reset(const Roster& roster);
  // What the roster holds now was just saved. The history stays.
  void MarkSaved(const Roster& roster);

  // Before an edit: the cells it may change. Cells that are no day cell of a
  // staff row are left out.
  void Begin(const Roster& roster, const std::vector<std::pair<int, int>>& cells);
  // After it: the cells that changed become one step. Answers those cells.
  std::vector<std::pair<int, int>> Commit(const Roster& roster);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // Puts the cells of the last step back, recounts every total and makes the
  // step's first cell the edit cell and the current cell. Answers the cells
  // it changed: none when there is nothing to undo.
  std::vector<std::pair<int, int>> Undo(Roster& roster);
  std::vector<std::pair<int, int>> Redo(Roster& roster);

  // The roster's day cells differ from the saved state.
  bool IsUnsaved() const { return differing_cells_ > 0; }

 private:
  struct Cell {
    std::string text;
    RequestMark mark = 0;
    bool operator==(const Cell&) const = default;
  };
  struct Change {
    int col = 0;
    int row = 0;
    Cell before;
    Cell after;
  };
  using Step = std::vector<Change>;

  bool IsDayCell(const Roster& roster, int col, int row) const;
  Cell CellOf(const Roster& roster, int col, int row) const;
  std::size_t SavedIndex(int col, int row) const;
  // Keeps the count of cells that differ from the saved state.
  void Note(int col, int row, const Cell& before, const Cell& after);
  std::vector<std::pair<int, int>> Apply(Roster& roster, const Step& step, bool forward);

  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest can be redone
  std::vector<Change> pending_;
  std::vector<Cell> saved_;  // the day cells of every staff row, row by row
  int staff_rows_ = 0;
  int differing_cells_ = 0;
};

}  // namespace rotab
