#include "shell/qt/grid_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace rotab {

namespace {

GridWidget::Selection Normalised(int col1, int row1, int col2, int row2) {
  return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
}

bool Contains(const GridWidget::Selection& s, int col, int row) {
  return col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
}

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setSingleStep(1);
  // Every pixel of a paint region is painted by the grid or the cell callback.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  background_color_ = palette().color(QPalette::Base);
  SetDimensions(5, 5);
}

// ---- dimensions and sizes -------------------------------------------------

void GridWidget::SetDimensions(int columns, int rows) {
  column_widths_.resize(std::max(columns, 0), default_column_width_);
  row_heights_.resize(std::max(rows, 0), default_row_height_);
  ClampCells();
  UpdateScrollBar();
  viewport()->update();
}

int GridWidget::ColumnCount() const { return static_cast<int>(column_widths_.size()); }
int GridWidget::RowCount() const { return static_cast<int>(row_heights_.size()); }

void GridWidget::SetFixedCounts(int fixed_columns, int fixed_rows) {
  fixed_columns_ = std::max(fixed_columns, 0);
  fixed_rows_ = std::max(fixed_rows, 0);
  // A grid starts on its first data cell.
  current_col_ = anchor_col_ = fixed_columns_;
  current_row_ = anchor_row_ = fixed_rows_;
  selection_ = {current_col_, current_row_, current_col_, current_row_};
  ClampCells();
  UpdateScrollBar();
  viewport()->update();
}

void GridWidget::SetDefaultColumnWidth(int width) {
  default_column_width_ = std::max(width, 0);
  std::fill(column_widths_.begin(), column_widths_.end(), default_column_width_);
  viewport()->update();
}

void GridWidget::SetDefaultRowHeight(int height) {
  default_row_height_ = std::max(height, 0);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  UpdateScrollBar();
  viewport()->update();
}

int GridWidget::DefaultColumnWidth() const { return default_column_width_; }
int GridWidget::DefaultRowHeight() const { return default_row_height_; }

void GridWidget::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= ColumnCount()) return;
  column_widths_[col] = std::max(width, 0);
  viewport()->update();
}

void GridWidget::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  row_heights_[row] = std::max(height, 0);
  UpdateScrollBar();
  viewport()->update();
}

int GridWidget::ColumnWidth(int col) const {
  return col >= 0 && col < ColumnCount() ? column_widths_[col] : default_column_width_;
}

int GridWidget::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? row_heights_[row] : default_row_height_;
}

void GridWidget::SetRangeSelectionAllowed(bool allowed) {
  range_selection_ = allowed;
  if (!allowed) {
    InvalidateCurrentAndSelection();
    anchor_col_ = current_col_;
    anchor_row_ = current_row_;
    selection_ = {current_col_, current_row_, current_col_, current_row_};
  }
}

void GridWidget::SetGridLineColor(const QColor& color) {
  line_color_ = color;
  viewport()->update();
}

void GridWidget::SetBackgroundColor(const QColor& color) {
  background_color_ = color;
  viewport()->update();
}

bool GridWidget::IsDataCell(int col, int row) const {
  return col >= fixed_columns_ && col < ColumnCount() && row >= fixed_rows_ && row < RowCount();
}

bool GridWidget::HasDataCells() const {
  return ColumnCount() > fixed_columns_ && RowCount() > fixed_rows_;
}

// Keeps the current cell, the anchor and the selection on data cells after the
// grid shrank or its fixed part grew. A selection set from outside that lies
// entirely beyond the grid is left alone: it simply shows nothing.
void GridWidget::ClampCells() {
  const int min_col = fixed_columns_, min_row = fixed_rows_;
  const int max_col = std::max(ColumnCount() - 1, min_col);
  const int max_row = std::max(RowCount() - 1, min_row);
  auto clamp_col = [&](int c) { return std::clamp(c, min_col, max_col); };
  auto clamp_row = [&](int r) { return std::clamp(r, min_row, max_row); };
  current_col_ = clamp_col(current_col_);
  current_row_ = clamp_row(current_row_);
  anchor_col_ = clamp_col(anchor_col_);
  anchor_row_ = clamp_row(anchor_row_);
  if (selection_.left < min_col || selection_.top < min_row || selection_.left > max_col ||
      selection_.top > max_row) {
    selection_ = {current_col_, current_row_, current_col_, current_row_};
    anchor_col_ = current_col_;
    anchor_row_ = current_row_;
  } else {
    selection_.right = std::min(selection_.right, max_col);
    selection_.bottom = std::min(selection_.bottom, max_row);
  }
}

// ---- geometry -------------------------------------------------------------

// Before the first show Qt has not laid out the viewport yet, while the window
// measures cells during its start-up; so work the viewport out from the frame.
QSize GridWidget::ViewportSize() const {
  if (isVisible() && !testAttribute(Qt::WA_PendingResizeEvent)) return viewport()->size();
  const QRect area = contentsRect();
  int width = area.width();
  const QScrollBar* bar = verticalScrollBar();
  const bool bar_shown =
      verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
      (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->minimum() < bar->maximum());
  if (bar_shown) width -= bar->sizeHint().width();
  return {std::max(width, 0), std::max(area.height(), 0)};
}

int GridWidget::ColumnLeft(int col) const {
  int x = 0;
  for (int i = 0; i < col && i < ColumnCount(); ++i) x += column_widths_[i] + 1;
  return x;
}

int GridWidget::FixedRowsHeight() const {
  int y = 0;
  for (int i = 0; i < fixed_rows_ && i < RowCount(); ++i) y += row_heights_[i] + 1;
  return y;
}

int GridWidget::RowTop(int row) const {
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

QRect GridWidget::FullCellRect(int col, int row) const {
  if (col < 0 || col >= ColumnCount()) return {};
  const int top = RowTop(row);
  if (top < 0) return {};
  return {ColumnLeft(col), top, column_widths_[col], row_heights_[row]};
}

QRect GridWidget::CellRect(int col, int row) const {
  const QRect full = FullCellRect(col, row);
  if (full.isEmpty()) return {};
  return full.intersected(QRect(QPoint(0, 0), ViewportSize()));
}

bool GridWidget::CellAt(const QPoint& point, int* col, int* row) const {
  const QSize size = ViewportSize();
  if (point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height())
    return false;
  int found_col = -1;
  for (int c = 0, x = 0; c < ColumnCount(); ++c) {
    x += column_widths_[c] + 1;
    if (point.x() < x) {
      found_col = c;
      break;
    }
  }
  int found_row = -1;
  for (int r = 0, y = 0; r < RowCount(); ++r) {
    if (r >= fixed_rows_ && r < TopRow()) r = TopRow();
    if (r >= RowCount()) break;
    y += row_heights_[r] + 1;
    if (point.y() < y) {
      found_row = r;
      break;
    }
  }
  if (found_col < 0 || found_row < 0) return false;
  if (col) *col = found_col;
  if (row) *row = found_row;
  return true;
}

void GridWidget::NearestDataCell(const QPoint& point, int* col, int* row) const {
  const QSize size = ViewportSize();
  const QPoint inside(std::clamp(point.x(), 0, std::max(size.width() - 1, 0)),
                      std::clamp(point.y(), 0, std::max(size.height() - 1, 0)));
  int c = ColumnCount() - 1, r = RowCount() - 1;
  if (!CellAt(inside, &c, &r)) {
    // Past the last column or row: the last cell in that direction.
    int probe_c = 0, probe_r = 0;
    if (CellAt(QPoint(0, inside.y()), &probe_c, &probe_r)) r = probe_r;
    if (CellAt(QPoint(inside.x(), 0), &probe_c, &probe_r)) c = probe_c;
  }
  *col = std::clamp(c, fixed_columns_, ColumnCount() - 1);
  *row = std::clamp(r, std::max(fixed_rows_, TopRow()), RowCount() - 1);
}

// The visible pixels of a block of cells, grid lines included, for repainting.
QRect GridWidget::BlockRect(const Selection& block) const {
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
  return QRect(x, y, x_end - x, y_end - y);
}

// ---- scrolling ------------------------------------------------------------

int GridWidget::TopRow() const { return fixed_rows_ + verticalScrollBar()->value(); }

void GridWidget::SetTopRow(int row) { verticalScrollBar()->setValue(row - fixed_rows_); }

// How many scrollable rows from `top` fit wholly into the viewport.
int GridWidget::FullyVisibleRowsFrom(int top) const {
  const int height = ViewportSize().height();
  int y = FixedRowsHeight(), count = 0;
  for (int r = top; r < RowCount(); ++r) {
    if (y + row_heights_[r] > height) break;
    y += row_heights_[r] + 1;
    ++count;
  }
  return count;
}

// The highest top row that still leaves no row out of reach: the last row is
// then wholly visible, or is the top row itself when it is taller than the view.
int GridWidget::MaxTopRow() const {
  const int room = ViewportSize().height() - FixedRowsHeight();
  int top = RowCount();
  int used = -1;  // no line below the last row is needed
  while (top > fixed_rows_ && used + row_heights_[top - 1] + 1 <= room) {
    used += row_heights_[top - 1] + 1;
    --top;
  }
  return std::min(std::max(top, fixed_rows_), std::max(RowCount() - 1, fixed_rows_));
}

void GridWidget::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(MaxTopRow() - fixed_rows_, 0));
  bar->setPageStep(std::max(FullyVisibleRowsFrom(TopRow()), 1));
}

void GridWidget::EnsureRowVisible(int row) {
  if (row < fixed_rows_ || row >= RowCount()) return;
  if (row < TopRow()) {
    SetTopRow(row);
    return;
  }
  int top = TopRow();
  while (top < row && top < MaxTopRow() && top + FullyVisibleRowsFrom(top) <= row) ++top;
  SetTopRow(top);
}

void GridWidget::scrollContentsBy(int /*dx*/, int dy) {
  if (dy == 0) return;
  const int new_top = TopRow();
  const int old_top = new_top + dy;
  int pixels = 0;
  for (int r = std::min(old_top, new_top); r < std::max(old_top, new_top); ++r)
    pixels += RowHeight(r) + 1;
  // Only the rows under the fixed ones move; the uncovered rows get painted.
  const QSize size = viewport()->size();
  const int fixed = FixedRowsHeight();
  viewport()->scroll(0, dy > 0 ? pixels : -pixels,
                     QRect(0, fixed, size.width(), std::max(size.height() - fixed, 0)));
  verticalScrollBar()->setPageStep(std::max(FullyVisibleRowsFrom(new_top), 1));
}

void GridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

// ---- current cell and selection -------------------------------------------

int GridWidget::CurrentColumn() const { return current_col_; }
int GridWidget::CurrentRow() const { return current_row_; }
GridWidget::Selection GridWidget::CurrentSelection() const { return selection_; }

void GridWidget::SetCurrentCell(int col, int row) {
  if (!IsDataCell(col, row) || (col == current_col_ && row == current_row_)) return;
  TryMoveCurrent(col, row, false);
}

void GridWidget::SetCurrentColumn(int col) { SetCurrentCell(col, current_row_); }

void GridWidget::SetSelection(const Selection& selection) {
  InvalidateCurrentAndSelection();
  selection_ = Normalised(selection.left, selection.top, selection.right, selection.bottom);
  if (!Contains(selection_, current_col_, current_row_) &&
      IsDataCell(selection_.left, selection_.top)) {
    current_col_ = selection_.left;
    current_row_ = selection_.top;
  }
  // Shift keys go on extending from the corner away from the current cell.
  anchor_col_ = current_col_ == selection_.left ? selection_.right : selection_.left;
  anchor_row_ = current_row_ == selection_.top ? selection_.bottom : selection_.top;
  InvalidateCurrentAndSelection();
}

void GridWidget::InvalidateCurrentAndSelection() {
  viewport()->update(BlockRect(selection_));
  viewport()->update(BlockRect({current_col_, current_row_, current_col_, current_row_}));
}

// The select-cell callback may itself move the current cell (asking for
// another column) and refuse the one asked for; then that move stands.
bool GridWidget::TryMoveCurrent(int col, int row, bool extend) {
  if (select_cell_ && !select_cell_(col, row)) return false;
  MoveCurrent(col, row, extend);
  return true;
}

void GridWidget::MoveCurrent(int col, int row, bool extend) {
  if (!IsDataCell(col, row)) return;
  InvalidateCurrentAndSelection();
  current_col_ = col;
  current_row_ = row;
  if (!extend || !range_selection_) {
    anchor_col_ = col;
    anchor_row_ = row;
  }
  selection_ = Normalised(anchor_col_, anchor_row_, col, row);
  InvalidateCurrentAndSelection();
}

void GridWidget::ExtendSelectionTo(int col, int row) {
  const Selection extended = Normalised(anchor_col_, anchor_row_, col, row);
  if (extended.left == selection_.left && extended.top == selection_.top &&
      extended.right == selection_.right && extended.bottom == selection_.bottom)
    return;
  InvalidateCurrentAndSelection();
  selection_ = extended;
  InvalidateCurrentAndSelection();
}

// ---- painting -------------------------------------------------------------

void GridWidget::RepaintNow() { viewport()->repaint(); }

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRegion& region = event->region();
  const QSize size = viewport()->size();

  std::vector<int> lefts(ColumnCount());
  for (int c = 0, x = 0; c < ColumnCount(); ++c) {
    lefts[c] = x;
    x += column_widths_[c] + 1;
  }
  // The rows on screen in order: the fixed rows, then from the top row down.
  std::vector<int> rows;
  for (int r = 0; r < fixed_rows_ && r < RowCount(); ++r) rows.push_back(r);
  for (int r = TopRow(), y = FixedRowsHeight(); r < RowCount() && y < size.height(); ++r) {
    rows.push_back(r);
    y += row_heights_[r] + 1;
  }
  std::vector<int> tops(RowCount(), -1);
  for (int y = 0; int r : rows) {
    tops[r] = y;
    y += row_heights_[r] + 1;
  }
  const int cells_right = ColumnCount() ? lefts.back() + column_widths_.back() + 1 : 0;
  const int cells_bottom = rows.empty() ? 0 : tops[rows.back()] + row_heights_[rows.back()] + 1;

  for (const QRect& rect : region) painter.fillRect(rect, background_color_);
  for (int c = 0; c < ColumnCount(); ++c)
    painter.fillRect(lefts[c] + column_widths_[c], 0, 1, cells_bottom, line_color_);
  for (int r : rows) painter.fillRect(0, tops[r] + row_heights_[r], cells_right, 1, line_color_);

  if (!draw_cell_) return;
  painter.setFont(carried_font_ ? *carried_font_ : font());
  painter.setPen(carried_pen_);
  painter.setBrush(carried_brush_);
  const bool has_focus = hasFocus();
  auto paint_cell = [&](int c, int r) {
    const QRect rect(lefts[c], tops[r], column_widths_[c], row_heights_[r]);
    if (rect.isEmpty() || rect.left() >= size.width() || !region.intersects(rect)) return;
    CellState state;
    if (IsDataCell(c, r)) {
      state.selected = Contains(selection_, c, r);
      state.focused = has_focus && c == current_col_ && r == current_row_;
    }
    painter.setClipRect(rect);
    draw_cell_(painter, c, r, rect, state);
  };
  for (int r : rows)
    if (r < fixed_rows_)
      for (int c = 0; c < ColumnCount(); ++c) paint_cell(c, r);
  for (int r : rows)
    if (r >= fixed_rows_)
      for (int c = 0; c < fixed_columns_ && c < ColumnCount(); ++c) paint_cell(c, r);
  for (int r : rows)
    if (r >= fixed_rows_)
      for (int c = fixed_columns_; c < ColumnCount(); ++c) paint_cell(c, r);
  carried_font_ = painter.font();
  carried_pen_ = painter.pen();
  carried_brush_ = painter.brush();
}

void GridWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update(BlockRect({current_col_, current_row_, current_col_, current_row_}));
}

void GridWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update(BlockRect({current_col_, current_row_, current_col_, current_row_}));
}

// ---- mouse ----------------------------------------------------------------

void GridWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  int col = -1, row = -1;
  if (event->button() == Qt::LeftButton && CellAt(point, &col, &row) && IsDataCell(col, row)) {
    if (range_selection_ && (event->modifiers() & Qt::ShiftModifier)) {
      ExtendSelectionTo(col, row);
      dragging_ = true;
    } else {
      // A press asks even for the current cell: the window records every
      // cell the user points at.
      dragging_ = TryMoveCurrent(col, row, false) && range_selection_;
    }
  }
  if (mouse_down_) mouse_down_(event->button(), event->modifiers(), point.x(), point.y());
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  if (mouse_down_) mouse_down_(event->button(), event->modifiers(), point.x(), point.y());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton) || !HasDataCells()) return;
  const QPoint point = event->position().toPoint();
  // Dragging past the scrolled rows brings the next row in, one per move.
  if (point.y() >= ViewportSize().height() && TopRow() < MaxTopRow())
    SetTopRow(TopRow() + 1);
  else if (point.y() < FixedRowsHeight() && TopRow() > fixed_rows_)
    SetTopRow(TopRow() - 1);
  int col = 0, row = 0;
  NearestDataCell(point, &col, &row);
  ExtendSelectionTo(col, row);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// ---- keyboard and wheel ---------------------------------------------------

void GridWidget::keyPressEvent(QKeyEvent* event) {
  if (!HasDataCells()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int first_col = fixed_columns_, last_col = ColumnCount() - 1;
  const int first_row = fixed_rows_, last_row = RowCount() - 1;
  const int page = std::max(FullyVisibleRowsFrom(TopRow()), 1);
  int col = current_col_, row = current_row_;
  switch (event->key()) {
    case Qt::Key_Left:
      col = ctrl ? first_col : col - 1;
      break;
    case Qt::Key_Right:
      col = ctrl ? last_col : col + 1;
      break;
    case Qt::Key_Up:
      row = ctrl ? first_row : row - 1;
      break;
    case Qt::Key_Down:
      row = ctrl ? last_row : row + 1;
      break;
    case Qt::Key_PageUp:
      row = ctrl ? first_row : row - page;
      break;
    case Qt::Key_PageDown:
      row = ctrl ? last_row : row + page;
      break;
    case Qt::Key_Home:
      col = first_col;
      if (ctrl) row = first_row;
      break;
    case Qt::Key_End:
      col = last_col;
      if (ctrl) row = last_row;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
  col = std::clamp(col, first_col, last_col);
  row = std::clamp(row, first_row, last_row);
  if (col == current_col_ && row == current_row_) return;
  TryMoveCurrent(col, row, shift && range_selection_);
  // Only keys scroll: a press must leave the pressed cell under the pointer,
  // where the mouse-down callback looks for it.
  EnsureRowVisible(current_row_);
}

void GridWidget::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int steps = delta.y() != 0 ? delta.y() : delta.x();
  if (wheel_ && steps != 0 && wheel_(steps > 0)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

// ---- callbacks ------------------------------------------------------------

void GridWidget::SetDrawCell(DrawCellFn fn) {
  draw_cell_ = std::move(fn);
  viewport()->update();
}
void GridWidget::SetSelectCell(SelectCellFn fn) { select_cell_ = std::move(fn); }
void GridWidget::SetMouseDown(MouseDownFn fn) { mouse_down_ = std::move(fn); }
void GridWidget::SetWheel(WheelFn fn) { wheel_ = std::move(fn); }

}  // namespace rotab
