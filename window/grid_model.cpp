#include "window/grid_model.h"

#include <algorithm>

namespace rotab {

namespace {

GridModel::Selection Normalised(GridModel::Cell a, GridModel::Cell b) {
  return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col),
          std::max(a.row, b.row)};
}

bool Contains(const GridModel::Selection& s, int col, int row) {
  return col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
}

}  // namespace

GridModel::GridModel() { SetDimensions(5, 5); }

// ---- dimensions and sizes -------------------------------------------------

void GridModel::SetDimensions(int columns, int rows) {
  column_widths_.resize(std::max(columns, 0), default_column_width_);
  row_heights_.resize(std::max(rows, 0), default_row_height_);
  Relayout();
}

int GridModel::ColumnCount() const { return static_cast<int>(column_widths_.size()); }
int GridModel::RowCount() const { return static_cast<int>(row_heights_.size()); }

void GridModel::SetFixedCounts(int fixed_columns, int fixed_rows) {
  fixed_columns_ = std::max(fixed_columns, 0);
  fixed_rows_ = std::max(fixed_rows, 0);
  // A grid starts on its first data cell.
  current_ = anchor_ = {fixed_columns_, fixed_rows_};
  selection_ = Normalised(current_, current_);
  Relayout();
}

int GridModel::FixedColumnCount() const { return fixed_columns_; }
int GridModel::FixedRowCount() const { return fixed_rows_; }

void GridModel::SetDefaultColumnWidth(int width) {
  default_column_width_ = std::max(width, 0);
  std::fill(column_widths_.begin(), column_widths_.end(), default_column_width_);
  ReportAll();
}

void GridModel::SetDefaultRowHeight(int height) {
  default_row_height_ = std::max(height, 0);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  Relayout();
}

int GridModel::DefaultColumnWidth() const { return default_column_width_; }
int GridModel::DefaultRowHeight() const { return default_row_height_; }

void GridModel::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= ColumnCount() || column_widths_[col] == std::max(width, 0)) return;
  column_widths_[col] = std::max(width, 0);
  // The column and everything right of it moves.
  const int left = ColumnLeft(col);
  Report({left, 0, viewport_.width - left, viewport_.height});
}

void GridModel::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount() || row_heights_[row] == std::max(height, 0)) return;
  const int old_top_row = TopRow();
  row_heights_[row] = std::max(height, 0);
  ClampTopRow();
  if (TopRow() != old_top_row) {
    ReportAll();
  } else if (const int top = RowTop(row); top >= 0) {
    // The row and everything below it moves; a row scrolled away changes nothing on screen.
    Report({0, top, viewport_.width, viewport_.height - top});
  }
  NotifyScroll();
}

int GridModel::ColumnWidth(int col) const {
  return col >= 0 && col < ColumnCount() ? column_widths_[col] : default_column_width_;
}

int GridModel::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? row_heights_[row] : default_row_height_;
}

void GridModel::SetRangeSelectionAllowed(bool allowed) {
  range_selection_ = allowed;
  if (!allowed) Apply(current_, current_, Normalised(current_, current_));
}

bool GridModel::IsDataCell(int col, int row) const {
  return col >= fixed_columns_ && col < ColumnCount() && row >= fixed_rows_ && row < RowCount();
}

bool GridModel::HasDataCells() const {
  return ColumnCount() > fixed_columns_ && RowCount() > fixed_rows_;
}

// After a change that may move every cell.
void GridModel::Relayout() {
  ClampCells();
  ClampTopRow();
  ReportAll();
  NotifyScroll();
}

// Keeps the current cell, the anchor and the selection on data cells after the
// grid shrank or its fixed part grew. A selection set from outside that lies
// entirely beyond the grid is left alone: it simply shows nothing.
void GridModel::ClampCells() {
  const int min_col = fixed_columns_, min_row = fixed_rows_;
  const int max_col = std::max(ColumnCount() - 1, min_col);
  const int max_row = std::max(RowCount() - 1, min_row);
  auto clamp = [&](Cell c) {
    return Cell{std::clamp(c.col, min_col, max_col), std::clamp(c.row, min_row, max_row)};
  };
  current_ = clamp(current_);
  anchor_ = clamp(anchor_);
  if (selection_.left < min_col || selection_.top < min_row || selection_.left > max_col ||
      selection_.top > max_row) {
    selection_ = Normalised(current_, current_);
    anchor_ = current_;
  } else {
    selection_.right = std::min(selection_.right, max_col);
    selection_.bottom = std::min(selection_.bottom, max_row);
  }
}

// ---- geometry -------------------------------------------------------------

int GridModel::ColumnLeft(int col) const {
  int x = 0;
  for (int i = 0; i < col && i < ColumnCount(); ++i) x += column_widths_[i] + 1;
  return x;
}

int GridModel::FixedRowsHeight() const {
  int y = 0;
  for (int i = 0; i < fixed_rows_ && i < RowCount(); ++i) y += row_heights_[i] + 1;
  return y;
}

int GridModel::RowTop(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  if (row < fixed_rows_) {
    int y = 0;
    for (int i = 0; i < row; ++i) y += row_heights_[i] + 1;
    return y;
  }
  const int top = TopRow();
  if (row < top) return -1;
  int y = FixedRowsHeight();
  for (int i = top; i < row; ++i) y += row_heights_[i] + 1;
  return y;
}

Rect GridModel::FullCellRect(int col, int row) const {
  if (col < 0 || col >= ColumnCount()) return {};
  const int top = RowTop(row);
  if (top < 0) return {};
  return {ColumnLeft(col), top, column_widths_[col], row_heights_[row]};
}

Rect GridModel::CellRect(int col, int row) const {
  return FullCellRect(col, row).Intersected(View());
}

std::optional<GridModel::Cell> GridModel::CellAt(Point point) const {
  if (!View().Contains(point)) return std::nullopt;
  int col = 0;
  for (int x = 0; col < ColumnCount(); ++col) {
    x += column_widths_[col] + 1;
    if (point.x < x) break;
  }
  if (col == ColumnCount()) return std::nullopt;
  for (const RowOnScreen& row : RowsOnScreen())
    if (point.y < row.top + row_heights_[row.row] + 1) return Cell{col, row.row};
  return std::nullopt;
}

GridModel::Cell GridModel::NearestDataCell(Point point) const {
  const Point inside{std::clamp(point.x, 0, std::max(viewport_.width - 1, 0)),
                     std::clamp(point.y, 0, std::max(viewport_.height - 1, 0))};
  Cell cell{ColumnCount() - 1, RowCount() - 1};
  if (const auto hit = CellAt(inside)) {
    cell = *hit;
  } else {
    // Past the last column or row: the last cell in that direction.
    if (const auto probe = CellAt({0, inside.y})) cell.row = probe->row;
    if (const auto probe = CellAt({inside.x, 0})) cell.col = probe->col;
  }
  return {std::clamp(cell.col, fixed_columns_, ColumnCount() - 1),
          std::clamp(cell.row, std::max(fixed_rows_, TopRow()), RowCount() - 1)};
}

Rect GridModel::BlockRect(const Selection& block) const {
  const int left = std::max(block.left, 0), right = std::min(block.right, ColumnCount() - 1);
  int top = std::max(block.top, 0);
  const int bottom = std::min(block.bottom, RowCount() - 1);
  if (left > right || top > bottom) return {};
  if (top >= fixed_rows_ && top < TopRow()) top = TopRow();
  if (top > bottom) return {};
  const int y = RowTop(top);
  const int y_end = RowTop(bottom) + row_heights_[bottom] + 1;
  const int x = ColumnLeft(left);
  const int x_end = ColumnLeft(right) + column_widths_[right] + 1;
  return {x, y, x_end - x, y_end - y};
}

// ---- scrolling ------------------------------------------------------------

void GridModel::SetViewportSize(Size size) {
  size = {std::max(size.width, 0), std::max(size.height, 0)};
  if (size == viewport_) return;
  viewport_ = size;
  Relayout();
}

Size GridModel::ViewportSize() const { return viewport_; }

int GridModel::TopRow() const { return fixed_rows_ + scrolled_rows_; }

void GridModel::SetTopRow(int row) {
  const int old_top = TopRow();
  const int new_top = std::clamp(row, fixed_rows_, MaxTopRow());
  if (new_top == old_top) return;
  int pixels = 0;
  for (int r = std::min(old_top, new_top); r < std::max(old_top, new_top); ++r)
    pixels += RowHeight(r) + 1;
  scrolled_rows_ = new_top - fixed_rows_;
  // Only the rows under the fixed ones move; what they uncover is painted anew.
  const int fixed = std::min(FixedRowsHeight(), viewport_.height);
  const Rect area{0, fixed, viewport_.width, viewport_.height - fixed};
  if (scrolled_ && pixels < area.height) {
    const int dy = new_top > old_top ? -pixels : pixels;
    scrolled_(area, dy);
    Report(dy < 0 ? Rect{0, area.Bottom() - pixels, area.width, pixels}
                  : Rect{0, area.y, area.width, pixels});
  } else {
    Report(area);
  }
  NotifyScroll();
}

// How many scrollable rows from `top` fit wholly into the viewport.
int GridModel::FullyVisibleRowsFrom(int top) const {
  int y = FixedRowsHeight(), count = 0;
  for (int r = top; r < RowCount(); ++r) {
    if (y + row_heights_[r] > viewport_.height) break;
    y += row_heights_[r] + 1;
    ++count;
  }
  return count;
}

int GridModel::MaxTopRow() const {
  const int room = viewport_.height - FixedRowsHeight();
  int top = RowCount();
  int used = -1;  // no line below the last row is needed
  while (top > fixed_rows_ && used + row_heights_[top - 1] + 1 <= room) {
    used += row_heights_[top - 1] + 1;
    --top;
  }
  return std::min(std::max(top, fixed_rows_), std::max(RowCount() - 1, fixed_rows_));
}

int GridModel::PageStep() const { return std::max(FullyVisibleRowsFrom(TopRow()), 1); }

// After a change of sizes: the callers report what moved.
void GridModel::ClampTopRow() {
  scrolled_rows_ = std::clamp(scrolled_rows_, 0, MaxTopRow() - fixed_rows_);
}

void GridModel::EnsureRowVisible(int row) {
  if (row < fixed_rows_ || row >= RowCount()) return;
  if (row < TopRow()) {
    SetTopRow(row);
    return;
  }
  int top = TopRow();
  while (top < row && top < MaxTopRow() && top + FullyVisibleRowsFrom(top) <= row) ++top;
  SetTopRow(top);
}

// ---- current cell and selection -------------------------------------------

int GridModel::CurrentColumn() const { return current_.col; }
int GridModel::CurrentRow() const { return current_.row; }
GridModel::Selection GridModel::CurrentSelection() const { return selection_; }

void GridModel::SetCurrentCell(int col, int row) {
  if (!IsDataCell(col, row) || Cell{col, row} == current_) return;
  TryMoveCurrent(col, row, false);
}

void GridModel::SetCurrentColumn(int col) { SetCurrentCell(col, current_.row); }

void GridModel::SetSelection(const Selection& selection) {
  const Selection s =
      Normalised({selection.left, selection.top}, {selection.right, selection.bottom});
  Cell current = current_;
  if (!Contains(s, current.col, current.row) && IsDataCell(s.left, s.top))
    current = {s.left, s.top};
  const Cell anchor{current.col == s.left ? s.right : s.left,
                    current.row == s.top ? s.bottom : s.top};
  Apply(current, anchor, s);
}

void GridModel::SetHasFocus(bool has_focus) {
  if (has_focus == has_focus_) return;
  has_focus_ = has_focus;
  Report(BlockRect(Normalised(current_, current_)));
}

bool GridModel::HasFocus() const { return has_focus_; }

// The select-cell callback may itself move the current cell (asking for
// another column) and refuse the one asked for; then that move stands.
bool GridModel::TryMoveCurrent(int col, int row, bool extend) {
  if (select_cell_ && !select_cell_(col, row)) return false;
  MoveCurrent(col, row, extend);
  return true;
}

void GridModel::MoveCurrent(int col, int row, bool extend) {
  if (!IsDataCell(col, row)) return;
  const Cell cell{col, row};
  const Cell anchor = extend && range_selection_ ? anchor_ : cell;
  Apply(cell, anchor, Normalised(anchor, cell));
}

void GridModel::ExtendSelectionTo(int col, int row) {
  Apply(current_, anchor_, Normalised(anchor_, {col, row}));
}

void GridModel::Apply(Cell current, Cell anchor, const Selection& selection) {
  const Cell old_current = current_;
  const Selection old_selection = selection_;
  current_ = current;
  anchor_ = anchor;
  selection_ = selection;
  if (selection_ != old_selection) {
    Report(BlockRect(old_selection));
    Report(BlockRect(selection_));
  }
  if (current_ != old_current) {
    Report(BlockRect(Normalised(old_current, old_current)));
    Report(BlockRect(Normalised(current_, current_)));
  }
}

// ---- input ----------------------------------------------------------------

void GridModel::Press(Point point, MouseButton button, bool shift, bool double_click) {
  if (double_click || button != MouseButton::kLeft) return;
  const std::optional<Cell> cell = CellAt(point);
  if (!cell || !IsDataCell(cell->col, cell->row)) return;
  if (range_selection_ && shift) {
    ExtendSelectionTo(cell->col, cell->row);
    dragging_ = true;
  } else {
    dragging_ = TryMoveCurrent(cell->col, cell->row, false) && range_selection_;
  }
}

void GridModel::Drag(Point point) {
  if (!dragging_ || !HasDataCells()) return;
  // Dragging past the scrolled rows brings the next row in, one per move.
  if (point.y >= viewport_.height && TopRow() < MaxTopRow())
    SetTopRow(TopRow() + 1);
  else if (point.y < FixedRowsHeight() && TopRow() > fixed_rows_)
    SetTopRow(TopRow() - 1);
  const Cell cell = NearestDataCell(point);
  ExtendSelectionTo(cell.col, cell.row);
}

void GridModel::Release(MouseButton button) {
  if (button == MouseButton::kLeft) dragging_ = false;
}

bool GridModel::Navigate(GridKey key, bool ctrl, bool shift) {
  if (!HasDataCells()) return false;
  const int first_col = fixed_columns_, last_col = ColumnCount() - 1;
  const int first_row = fixed_rows_, last_row = RowCount() - 1;
  const int page = PageStep();
  int col = current_.col, row = current_.row;
  switch (key) {
    case GridKey::kLeft:
      col = ctrl ? first_col : col - 1;
      break;
    case GridKey::kRight:
      col = ctrl ? last_col : col + 1;
      break;
    case GridKey::kUp:
      row = ctrl ? first_row : row - 1;
      break;
    case GridKey::kDown:
      row = ctrl ? last_row : row + 1;
      break;
    case GridKey::kPageUp:
      row = ctrl ? first_row : row - page;
      break;
    case GridKey::kPageDown:
      row = ctrl ? last_row : row + page;
      break;
    case GridKey::kHome:
      col = first_col;
      if (ctrl) row = first_row;
      break;
    case GridKey::kEnd:
      col = last_col;
      if (ctrl) row = last_row;
      break;
  }
  col = std::clamp(col, first_col, last_col);
  row = std::clamp(row, first_row, last_row);
  if (Cell{col, row} == current_) return true;
  TryMoveCurrent(col, row, shift && range_selection_);
  // Only keys scroll: a press must leave the pressed cell under the pointer,
  // where the shell's press callback looks for it.
  EnsureRowVisible(current_.row);
  return true;
}

// ---- painting -------------------------------------------------------------

// The rows on screen in order: the fixed rows, then from the top row down.
std::vector<GridModel::RowOnScreen> GridModel::RowsOnScreen() const {
  std::vector<RowOnScreen> rows;
  int y = 0;
  for (int r = 0; r < fixed_rows_ && r < RowCount(); ++r) {
    rows.push_back({r, y});
    y += row_heights_[r] + 1;
  }
  for (int r = TopRow(); r < RowCount() && y < viewport_.height; ++r) {
    rows.push_back({r, y});
    y += row_heights_[r] + 1;
  }
  return rows;
}

std::vector<GridModel::CellToPaint> GridModel::CellsToPaint(
    const std::function<bool(const Rect&)>& needs_paint) const {
  const std::vector<RowOnScreen> rows = RowsOnScreen();
  std::vector<int> lefts(ColumnCount());
  for (int c = 0, x = 0; c < ColumnCount(); ++c) {
    lefts[c] = x;
    x += column_widths_[c] + 1;
  }
  std::vector<CellToPaint> cells;
  auto add = [&](int c, const RowOnScreen& row) {
    const Rect rect{lefts[c], row.top, column_widths_[c], row_heights_[row.row]};
    if (rect.IsEmpty() || rect.x >= viewport_.width || (needs_paint && !needs_paint(rect))) return;
    CellState state;
    if (IsDataCell(c, row.row)) {
      state.selected = Contains(selection_, c, row.row);
      state.focused = has_focus_ && Cell{c, row.row} == current_;
    }
    cells.push_back({c, row.row, rect, state});
  };
  for (const RowOnScreen& row : rows)
    if (row.row < fixed_rows_)
      for (int c = 0; c < ColumnCount(); ++c) add(c, row);
  for (const RowOnScreen& row : rows)
    if (row.row >= fixed_rows_)
      for (int c = 0; c < fixed_columns_ && c < ColumnCount(); ++c) add(c, row);
  for (const RowOnScreen& row : rows)
    if (row.row >= fixed_rows_)
      for (int c = fixed_columns_; c < ColumnCount(); ++c) add(c, row);
  return cells;
}

std::vector<Rect> GridModel::GridLines() const {
  const std::vector<RowOnScreen> rows = RowsOnScreen();
  const int cells_right = ColumnLeft(ColumnCount());
  const int cells_bottom = rows.empty() ? 0 : rows.back().top + row_heights_[rows.back().row] + 1;
  std::vector<Rect> lines;
  auto add = [&](const Rect& line) {
    if (const Rect shown = line.Intersected(View()); !shown.IsEmpty()) lines.push_back(shown);
  };
  for (int c = 0; c < ColumnCount(); ++c)
    add({ColumnLeft(c) + column_widths_[c], 0, 1, cells_bottom});
  for (const RowOnScreen& row : rows) add({0, row.top + row_heights_[row.row], cells_right, 1});
  return lines;
}

// ---- reports and callbacks ------------------------------------------------

void GridModel::Report(const Rect& rect) {
  const Rect shown = rect.Intersected(View());
  if (invalidate_ && !shown.IsEmpty()) invalidate_(shown);
}

void GridModel::ReportAll() { Report(View()); }

Rect GridModel::View() const { return {0, 0, viewport_.width, viewport_.height}; }

// Reports only a real change, and records it first: the shell's scroll bar
// may call back into the model while it follows.
void GridModel::NotifyScroll() {
  const ScrollState now{fixed_rows_, TopRow(), MaxTopRow(), PageStep()};
  if (reported_scroll_ == now) return;
  reported_scroll_ = now;
  if (scroll_changed_) scroll_changed_();
}

void GridModel::SetSelectCell(SelectCellFn fn) { select_cell_ = std::move(fn); }
void GridModel::SetInvalidate(InvalidateFn fn) { invalidate_ = std::move(fn); }
void GridModel::SetScrolled(ScrolledFn fn) { scrolled_ = std::move(fn); }
void GridModel::SetScrollChanged(ScrollChangedFn fn) {
  scroll_changed_ = std::move(fn);
  reported_scroll_.reset();
  NotifyScroll();
}

}  // namespace rotab
