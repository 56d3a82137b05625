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
#include <utility>

namespace rotab {

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

std::optional<MouseButton> ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::kLeft;
    case Qt::RightButton:
      return MouseButton::kRight;
    case Qt::MiddleButton:
      return MouseButton::kMiddle;
    default:
      return std::nullopt;
  }
}

std::optional<GridKey> ToGridKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return GridKey::kLeft;
    case Qt::Key_Right:
      return GridKey::kRight;
    case Qt::Key_Up:
      return GridKey::kUp;
    case Qt::Key_Down:
      return GridKey::kDown;
    case Qt::Key_PageUp:
      return GridKey::kPageUp;
    case Qt::Key_PageDown:
      return GridKey::kPageDown;
    case Qt::Key_Home:
      return GridKey::kHome;
    case Qt::Key_End:
      return GridKey::kEnd;
    default:
      return std::nullopt;
  }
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
  model_.SetInvalidate([this](const Rect& rect) { viewport()->update(ToQRect(rect)); });
  model_.SetScrolled(
      [this](const Rect& area, int dy) { viewport()->scroll(0, dy, ToQRect(area)); });
  model_.SetScrollChanged([this] { FollowScroll(); });
  Synced();
}

// ---- the model and the viewport -------------------------------------------

// Before the first show Qt has not laid out the viewport yet, so work it out
// from the frame.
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

GridModel& GridWidget::Synced() const {
  // The scroll bar's range follows the height, and whether the bar takes room
  // follows the range: a second round settles the width.
  for (int round = 0; round < 2; ++round) {
    const QSize size = ViewportSize();
    model_.SetViewportSize({size.width(), size.height()});
  }
  return model_;
}

const GridModel& GridWidget::Model() const { return Synced(); }

void GridWidget::FollowScroll() {
  const bool outer = std::exchange(following_scroll_, true);
  QScrollBar* bar = verticalScrollBar();
  const int first = model_.FixedRowCount();
  bar->setRange(0, model_.MaxTopRow() - first);
  bar->setPageStep(model_.PageStep());
  bar->setValue(model_.TopRow() - first);
  following_scroll_ = outer;
}

void GridWidget::scrollContentsBy(int /*dx*/, int dy) {
  // The model moves the pixels itself (its scrolled callback).
  if (dy != 0 && !following_scroll_)
    Synced().SetTopRow(model_.FixedRowCount() + verticalScrollBar()->value());
}

void GridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Synced();
}

// ---- dimensions, sizes and colours ----------------------------------------

void GridWidget::SetDimensions(int columns, int rows) { Synced().SetDimensions(columns, rows); }
int GridWidget::ColumnCount() const { return model_.ColumnCount(); }
int GridWidget::RowCount() const { return model_.RowCount(); }
void GridWidget::SetFixedCounts(int fixed_columns, int fixed_rows) {
  Synced().SetFixedCounts(fixed_columns, fixed_rows);
}
void GridWidget::SetDefaultColumnWidth(int width) { Synced().SetDefaultColumnWidth(width); }
void GridWidget::SetDefaultRowHeight(int height) { Synced().SetDefaultRowHeight(height); }
int GridWidget::DefaultColumnWidth() const { return model_.DefaultColumnWidth(); }
int GridWidget::DefaultRowHeight() const { return model_.DefaultRowHeight(); }
void GridWidget::SetColumnWidth(int col, int width) { Synced().SetColumnWidth(col, width); }
void GridWidget::SetRowHeight(int row, int height) { Synced().SetRowHeight(row, height); }
int GridWidget::ColumnWidth(int col) const { return model_.ColumnWidth(col); }
int GridWidget::RowHeight(int row) const { return model_.RowHeight(row); }
void GridWidget::SetRangeSelectionAllowed(bool allowed) {
  Synced().SetRangeSelectionAllowed(allowed);
}

void GridWidget::SetGridLineColor(const QColor& color) {
  line_color_ = color;
  viewport()->update();
}

void GridWidget::SetBackgroundColor(const QColor& color) {
  background_color_ = color;
  viewport()->update();
}

// ---- geometry, scrolling, current cell and selection ----------------------

int GridWidget::TopRow() const { return Synced().TopRow(); }
void GridWidget::SetTopRow(int row) { Synced().SetTopRow(row); }

QRect GridWidget::CellRect(int col, int row) const { return ToQRect(Synced().CellRect(col, row)); }

bool GridWidget::CellAt(const QPoint& point, int* col, int* row) const {
  const std::optional<GridModel::Cell> cell = Synced().CellAt({point.x(), point.y()});
  if (!cell) return false;
  if (col) *col = cell->col;
  if (row) *row = cell->row;
  return true;
}

int GridWidget::CurrentColumn() const { return model_.CurrentColumn(); }
int GridWidget::CurrentRow() const { return model_.CurrentRow(); }
void GridWidget::SetCurrentCell(int col, int row) { Synced().SetCurrentCell(col, row); }
void GridWidget::SetCurrentColumn(int col) { Synced().SetCurrentColumn(col); }
GridWidget::Selection GridWidget::CurrentSelection() const { return model_.CurrentSelection(); }
void GridWidget::SetSelection(const Selection& selection) { Synced().SetSelection(selection); }

// ---- painting -------------------------------------------------------------

void GridWidget::RepaintNow() { viewport()->repaint(); }

void GridWidget::paintEvent(QPaintEvent* event) {
  const GridModel& model = Synced();
  QPainter painter(viewport());
  const QRegion& region = event->region();
  for (const QRect& rect : region) painter.fillRect(rect, background_color_);
  for (const Rect& line : model.GridLines()) painter.fillRect(ToQRect(line), line_color_);

  if (!draw_cell_) return;
  painter.setFont(carried_font_ ? *carried_font_ : font());
  painter.setPen(carried_pen_);
  painter.setBrush(carried_brush_);
  const auto cells =
      model.CellsToPaint([&](const Rect& rect) { return region.intersects(ToQRect(rect)); });
  for (const GridModel::CellToPaint& cell : cells) {
    const QRect rect = ToQRect(cell.rect);
    painter.setClipRect(rect);
    draw_cell_(painter, cell.col, cell.row, rect, cell.state);
  }
  carried_font_ = painter.font();
  carried_pen_ = painter.pen();
  carried_brush_ = painter.brush();
}

void GridWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  model_.SetHasFocus(true);
}

void GridWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  model_.SetHasFocus(false);
}

// ---- mouse, keyboard and wheel --------------------------------------------

// A press gives the focus first, and the window's callback runs last, for
// every press.
void GridWidget::Press(QMouseEvent* event, bool double_click) {
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  if (const std::optional<MouseButton> button = ToMouseButton(event->button()))
    Synced().Press({point.x(), point.y()}, *button, event->modifiers().testFlag(Qt::ShiftModifier),
                   double_click);
  if (mouse_down_) mouse_down_(event->button(), event->modifiers(), point.x(), point.y());
}

void GridWidget::mousePressEvent(QMouseEvent* event) { Press(event, false); }
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->buttons() & Qt::LeftButton) Synced().Drag({point.x(), point.y()});
  if (mouse_move_) mouse_move_(point.x(), point.y());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (const std::optional<MouseButton> button = ToMouseButton(event->button()))
    model_.Release(*button);
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<GridKey> key = ToGridKey(event->key());
  if (key && Synced().Navigate(*key, event->modifiers().testFlag(Qt::ControlModifier),
                               event->modifiers().testFlag(Qt::ShiftModifier))) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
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
void GridWidget::SetSelectCell(SelectCellFn fn) { model_.SetSelectCell(std::move(fn)); }
void GridWidget::SetMouseDown(MouseDownFn fn) { mouse_down_ = std::move(fn); }
void GridWidget::SetMouseMove(MouseMoveFn fn) {
  mouse_move_ = std::move(fn);
  viewport()->setMouseTracking(static_cast<bool>(mouse_move_));
}
void GridWidget::SetWheel(WheelFn fn) { wheel_ = std::move(fn); }

}  // namespace rotab
