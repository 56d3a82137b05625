// The Qt grid control for the two grids of the main window: a thin shell over
// the toolkit-free GridModel (window/grid_model.h), which holds the geometry,
// the scrolling by whole rows, the current cell, the selection, the press,
// drag and key rules and the paint order. This control hands Qt's mouse, key,
// focus and size events to the model, turns its reports into repaints and
// scroll bar moves, paints the lines and the background itself and the cells
// through a callback, and runs the window's mouse-down and wheel callbacks. It
// holds no roster data: the callbacks paint from the roster model.
#pragma once

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <functional>
#include <optional>

#include "window/grid_model.h"

namespace rotab {

class GridWidget : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using CellState = GridModel::CellState;
  using Selection = GridModel::Selection;  // inclusive

  // Paints the whole interior of one cell (rectangle in viewport coordinates,
  // the whole cell also when the viewport cuts it), clipped to it. Within one paint cycle the cells
  // come in this order: the fixed rows left to right, then the fixed columns top to bottom, then
  // the other cells row by row. The painter's font, pen and brush carry over from cell to cell and
  // from one paint cycle to the next, so a cell repainted on its own draws with what the previous
  // cells left.
  using DrawCellFn = std::function<void(QPainter&, int col, int row, const QRect&, CellState)>;
  // Asked before the current cell moves; return false to refuse.
  using SelectCellFn = GridModel::SelectCellFn;
  // Runs after the grid's own press handling, for every press (double clicks
  // too). x, y are viewport coordinates.
  using MouseDownFn = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
  // Runs for every mouse move over the viewport, a button held or none, after
  // the grid's own drag handling. x, y are viewport coordinates.
  using MouseMoveFn = std::function<void(int x, int y)>;
  // Returns true when the wheel event is handled (then the grid does nothing).
  using WheelFn = std::function<bool(bool up)>;

  explicit GridWidget(QWidget* parent = nullptr);

  void SetDimensions(int columns, int rows);
  int ColumnCount() const;
  int RowCount() const;
  // Fixed columns/rows: never current, never selected, never scrolled away.
  // The current cell and the selection go to the first cell after them.
  void SetFixedCounts(int fixed_columns, int fixed_rows);
  // A default size drops every individual size set before.
  void SetDefaultColumnWidth(int width);
  void SetDefaultRowHeight(int height);
  int DefaultColumnWidth() const;
  int DefaultRowHeight() const;
  void SetColumnWidth(int col, int width);
  void SetRowHeight(int row, int height);
  int ColumnWidth(int col) const;
  int RowHeight(int row) const;
  void SetRangeSelectionAllowed(bool allowed);
  // The grid paints its lines and the area beyond the last cell itself.
  void SetGridLineColor(const QColor& color);
  void SetBackgroundColor(const QColor& color);

  // The first scrollable row shown under the fixed rows. Rows scroll by whole
  // rows; the fixed rows and columns never move.
  int TopRow() const;
  void SetTopRow(int row);

  // The interior of a cell (without grid lines) in viewport coordinates: left
  // and top inclusive, right and bottom exclusive (QRect::right() is thus
  // one less). Empty when the cell is scrolled out of view or beyond the area;
  // a cell partly out of view is cut at the viewport's edge. The viewport's
  // size follows the widget's size even before the widget is first shown.
  QRect CellRect(int col, int row) const;
  // The cell under a viewport point; false when there is none. The grid line
  // right of and below a cell counts as part of that cell.
  bool CellAt(const QPoint& point, int* col, int* row) const;

  int CurrentColumn() const;
  int CurrentRow() const;
  // Tries to make a cell current (runs the select-cell callback). Asking for
  // the cell that is already current does nothing, so a select-cell callback
  // may ask for the current column without running itself again. Only the
  // navigation keys scroll the current row into view (and a drag past the
  // rows scrolls row by row); a press never scrolls.
  void SetCurrentCell(int col, int row);
  // Tries to make a column current in the current row.
  void SetCurrentColumn(int col);
  Selection CurrentSelection() const;
  // Sets the selection without the select-cell callback and repaints later
  // (safe inside another grid's paint callback). A current cell outside the
  // new selection moves to its top left cell when that is a cell of the
  // grid; a selection outside the grid is kept as given and shows no cell
  // selected.
  void SetSelection(const Selection& selection);

  // Invalidates everything and paints before returning.
  void RepaintNow();

  void SetDrawCell(DrawCellFn fn);
  void SetSelectCell(SelectCellFn fn);
  void SetMouseDown(MouseDownFn fn);
  // Also makes the viewport track the mouse with no button held.
  void SetMouseMove(MouseMoveFn fn);
  void SetWheel(WheelFn fn);

  // The rules behind the control, with the viewport size brought up to date.
  const GridModel& Model() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QSize ViewportSize() const;
  // The model after telling it the viewport's size.
  GridModel& Synced() const;
  void FollowScroll();
  void Press(QMouseEvent* event, bool double_click);

  // Qt lays out a hidden widget's viewport only when the widget is first
  // shown, and sends no event when its frame or size changes before that,
  // while the window measures cells during its start-up. So the size is
  // brought up to date whenever the model is used, const queries included.
  mutable GridModel model_;
  // Set while the scroll bar follows the model, whose top row is then final.
  bool following_scroll_ = false;
  QColor line_color_{192, 192, 192};
  QColor background_color_{255, 255, 255};
  std::optional<QFont> carried_font_;
  QPen carried_pen_;
  QBrush carried_brush_;
  DrawCellFn draw_cell_;
  MouseDownFn mouse_down_;
  MouseMoveFn mouse_move_;
  WheelFn wheel_;
};

}  // namespace rotab
