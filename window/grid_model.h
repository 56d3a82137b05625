// The rules of the grid control that both grids of the main window use, with
// no toolkit: a fixed first row and column, per-column widths and per-row
// heights with a 1-pixel grid line right of and below every cell, scrolling by
// whole rows under the fixed rows, the current cell, range selection, press
// and drag handling, key navigation and the order in which cells are painted.
//
// A toolkit shell owns the real control: it tells the model the viewport's
// size and focus, feeds it presses, drags, releases and navigation keys,
// turns the rectangles the model reports into repaints, drives a scroll bar
// from the scroll state, and paints the cells the model lists. The model holds
// no roster data; the shell's paint callback paints each cell from the roster.
//
// All coordinates are viewport pixels; cell rectangles are the interior of a
// cell without its grid lines.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "window/geometry.h"

namespace rotab {

// The keys that move the current cell.
enum class GridKey { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

enum class MouseButton { kLeft, kRight, kMiddle };

class GridModel {
 public:
  struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
  };
  struct Selection {
    int left = 1, top = 1, right = 1, bottom = 1;  // inclusive
    bool operator==(const Selection&) const = default;
  };
  struct CellState {
    bool selected = false;  // inside the selection rectangle
    bool focused = false;   // the grid has the focus and this is its current cell
    bool operator==(const CellState&) const = default;
  };
  struct CellToPaint {
    int col = 0;
    int row = 0;
    Rect rect;  // the whole cell, also where the viewport cuts it
    CellState state;
  };

  // Asked before the current cell moves; returns false to refuse. It may
  // itself make another cell current (SetCurrentColumn) and refuse the one
  // asked for; then that move stands.
  using SelectCellFn = std::function<bool(int col, int row)>;
  // A part of the viewport whose look changed: cells, lines or background.
  using InvalidateFn = std::function<void(const Rect&)>;
  // The rows under the fixed rows scrolled: the pixels of `area` move down by
  // `dy` (up when negative). The strip this uncovers is reported through the
  // invalidate callback as well. Without this callback a scroll reports the
  // whole area instead.
  using ScrolledFn = std::function<void(const Rect& area, int dy)>;
  // The top row, the fixed row count, MaxTopRow() or PageStep() changed: a
  // shell updates its scroll bar.
  using ScrollChangedFn = std::function<void()>;

  // 5 x 5 cells, one fixed row and column, 64 x 24 pixels each.
  GridModel();

  // ---- dimensions -----------------------------------------------------------

  // New columns and rows take the default sizes.
  void SetDimensions(int columns, int rows);
  int ColumnCount() const;
  int RowCount() const;
  // Fixed columns/rows: never current, never selected, never scrolled away.
  // The current cell and the selection go to the first cell after them.
  void SetFixedCounts(int fixed_columns, int fixed_rows);
  int FixedColumnCount() const;
  int FixedRowCount() const;
  // A default size drops every individual size set before.
  void SetDefaultColumnWidth(int width);
  void SetDefaultRowHeight(int height);
  int DefaultColumnWidth() const;
  int DefaultRowHeight() const;
  void SetColumnWidth(int col, int width);
  void SetRowHeight(int row, int height);
  // The default size for a column or row that does not exist.
  int ColumnWidth(int col) const;
  int RowHeight(int row) const;
  // Off, Shift and drags select nothing beyond the current cell.
  void SetRangeSelectionAllowed(bool allowed);

  // ---- viewport and scrolling -----------------------------------------------

  void SetViewportSize(Size size);
  Size ViewportSize() const;
  // The first scrollable row shown under the fixed rows, from FixedRowCount()
  // to MaxTopRow(). Rows scroll by whole rows; fixed rows and columns never move.
  int TopRow() const;
  void SetTopRow(int row);
  // The highest top row that leaves no row out of reach: the last row is then
  // wholly visible, or is the top row itself when it is taller than the view.
  int MaxTopRow() const;
  // The scrollable rows wholly visible from the top row, at least 1: what
  // PageUp/PageDown move by.
  int PageStep() const;

  // ---- geometry -------------------------------------------------------------

  // Cell (c, r) begins at the sum of the sizes before it plus one line pixel
  // each. Empty when the cell is scrolled out of view or beyond the area; a
  // cell partly out of view is cut at the viewport's edge.
  Rect CellRect(int col, int row) const;
  // The cell under a viewport point; none beyond the cells or the viewport.
  // The grid line right of and below a cell counts as part of that cell.
  std::optional<Cell> CellAt(Point point) const;

  // ---- current cell and selection -------------------------------------------

  int CurrentColumn() const;
  int CurrentRow() const;
  // Tries to make a data cell current (asks the select-cell callback). Asking
  // for the cell that is already current does nothing, so a select-cell
  // callback may ask for the current column without running itself again.
  // Never scrolls.
  void SetCurrentCell(int col, int row);
  // Tries to make a column current in the current row.
  void SetCurrentColumn(int col);
  Selection CurrentSelection() const;
  // Sets the selection without asking the select-cell callback. A current cell
  // outside the new selection moves to its top left cell when that is a data
  // cell; a selection outside the grid is kept as given and shows no cell
  // selected. Shift then extends from the corner away from the current cell.
  void SetSelection(const Selection& selection);
  // Whether the shell's control has the keyboard focus: the current cell shows
  // as focused only then.
  void SetHasFocus(bool has_focus);
  bool HasFocus() const;

  // ---- input ----------------------------------------------------------------

  // A mouse press. A left press on a data cell without Shift asks to make it
  // current, even when it already is (the window records every cell pointed
  // at), and starts a drag when allowed; with Shift it extends the selection
  // without asking. The second press of a double click and right and middle
  // presses move nothing. A press never scrolls, so the pressed cell stays
  // under the pointer for the shell's press callback, which runs after this.
  void Press(Point point, MouseButton button, bool shift, bool double_click);
  // The pointer moved with the left button held: a drag started by a press
  // extends the selection to the nearest data cell, and a pointer below the
  // viewport or over the fixed rows scrolls one row per move.
  void Drag(Point point);
  void Release(MouseButton button);
  // Moves the current cell by a key (Ctrl: to the edge; Shift: extending the
  // selection), asking the select-cell callback, then scrolls the current row
  // into view. False when the grid has no data cells (the key is not the
  // grid's then).
  bool Navigate(GridKey key, bool ctrl, bool shift);

  // ---- painting -------------------------------------------------------------

  // The cells a paint cycle paints, in order: the fixed rows left to right,
  // then the fixed columns top to bottom, then the other cells row by row.
  // Only cells on screen whose rectangle `needs_paint` accepts are listed
  // (all on screen without one).
  std::vector<CellToPaint> CellsToPaint(
      const std::function<bool(const Rect&)>& needs_paint = nullptr) const;
  // The 1-pixel grid lines on screen: right of every column and below every
  // row shown, each as long as the cells reach. Beyond them the shell fills
  // the background.
  std::vector<Rect> GridLines() const;

  // ---- callbacks ------------------------------------------------------------

  void SetSelectCell(SelectCellFn fn);
  void SetInvalidate(InvalidateFn fn);
  void SetScrolled(ScrolledFn fn);
  void SetScrollChanged(ScrollChangedFn fn);

 private:
  struct ScrollState {
    int fixed_rows, top_row, max_top_row, page_step;
    bool operator==(const ScrollState&) const = default;
  };
  struct RowOnScreen {
    int row, top;
  };

  bool IsDataCell(int col, int row) const;
  bool HasDataCells() const;
  int ColumnLeft(int col) const;
  int FixedRowsHeight() const;
  // -1 for a row scrolled away under the fixed rows or out of range.
  int RowTop(int row) const;
  Rect FullCellRect(int col, int row) const;
  // The pixels of a block of cells on screen, grid lines included.
  Rect BlockRect(const Selection& block) const;
  std::vector<RowOnScreen> RowsOnScreen() const;
  int FullyVisibleRowsFrom(int top) const;
  void EnsureRowVisible(int row);
  void Relayout();
  void ClampTopRow();
  void ClampCells();
  bool TryMoveCurrent(int col, int row, bool extend);
  void MoveCurrent(int col, int row, bool extend);
  void ExtendSelectionTo(int col, int row);
  // Takes the new current cell, anchor and selection and reports what changed.
  void Apply(Cell current, Cell anchor, const Selection& selection);
  Cell NearestDataCell(Point point) const;
  Rect View() const;  // the whole viewport
  void Report(const Rect& rect);
  void ReportAll();
  void NotifyScroll();

  std::vector<int> column_widths_;
  std::vector<int> row_heights_;
  int default_column_width_ = 64;
  int default_row_height_ = 24;
  int fixed_columns_ = 1;
  int fixed_rows_ = 1;
  Size viewport_;
  int scrolled_rows_ = 0;  // rows scrolled away under the fixed rows
  Cell current_{1, 1};
  // The fixed end of a range selection; the current cell is the other end
  // unless a Shift press extended the selection past it.
  Cell anchor_{1, 1};
  Selection selection_;
  bool range_selection_ = true;
  bool dragging_ = false;
  bool has_focus_ = false;
  std::optional<ScrollState> reported_scroll_;
  SelectCellFn select_cell_;
  InvalidateFn invalidate_;
  ScrolledFn scrolled_;
  ScrollChangedFn scroll_changed_;
};

}  // namespace rotab
