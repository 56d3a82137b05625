#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "shell/qt/grid_widget.h"

using rotab::GridWidget;

namespace {

// The roster grid as the window lays it out: 39 columns, a fixed header row
// and name column, 19-pixel day columns between a 70-pixel name column and
// 21-pixel count columns, 21-pixel rows.
void LayOutRoster(GridWidget& grid, int rows) {
  grid.SetDimensions(39, rows);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultRowHeight(21);
  grid.SetDefaultColumnWidth(19);
  grid.SetColumnWidth(0, 70);
  for (int c = 32; c <= 38; ++c) grid.SetColumnWidth(c, 21);
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(872, 280);
}

// Records every callback as one line, so tests can check what ran in which order.
struct Log {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
};

std::string Cell(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

bool ShowActive(GridWidget& grid) {
  grid.show();
  grid.activateWindow();
  return QTest::qWaitForWindowActive(&grid);
}

QPoint Centre(const GridWidget& grid, int col, int row) { return grid.CellRect(col, row).center(); }

void ExpectSelection(const GridWidget& grid, int left, int top, int right, int bottom) {
  const GridWidget::Selection s = grid.CurrentSelection();
  QCOMPARE(s.left, left);
  QCOMPARE(s.top, top);
  QCOMPARE(s.right, right);
  QCOMPARE(s.bottom, bottom);
}

}  // namespace

class TestGridWidget : public QObject {
  Q_OBJECT

 private slots:
  void CellEdgesFollowWidthsAndOneLinePixel();
  void CellRectIsCutAtTheViewportAndEmptyBeyondIt();
  void CellAtFindsCellsAndLinesButNothingBeyond();
  void VerticalScrollMovesWholeRowsUnderTheFixedRow();
  void ScrollingRepaintsOnlyUncoveredRowsCorrectly();
  void DefaultSizeDropsIndividualSizes();
  void LeftPressAsksBeforeMouseDownAndMayBeRefused();
  void RefusingCallbackMayRedirectToAnotherColumn();
  void ShiftPressAndDragExtendTheSelectionOnly();
  void DoubleClickRightAndMiddlePressesMoveNothing();
  void KeysMoveThroughTheSelectCallback_data();
  void KeysMoveThroughTheSelectCallback();
  void PressesNeverScrollButKeysAndDragsDo();
  void RangeSelectionCanBeSwitchedOff();
  void SetSelectionKeepsTheCurrentCellInsideIt();
  void WheelCallbackCanSwallowTheWheel();
  void PaintsInOrderWithSelectedAndFocusedStates();
  void PainterFontCarriesOverToCellsRepaintedAlone();
  void GridDrawsLinesAndTheAreaBeyondTheCells();
};

void TestGridWidget::CellEdgesFollowWidthsAndOneLinePixel() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  // The window measures its crosshair lines before the grid is first shown.
  QVERIFY(!grid.isVisible());
  const QRect corner_of_counts = grid.CellRect(38, 0);
  QCOMPARE(corner_of_counts.x() + corner_of_counts.width(), 844);
  QCOMPARE(corner_of_counts.right(), 843);
  for (int k : {0, 1, 9}) {
    const QRect r = grid.CellRect(0, k);
    QCOMPARE(r.y() + r.height(), 22 * k + 21);
  }
  QCOMPARE(grid.CellRect(1, 1), QRect(71, 22, 19, 21));

  grid.SetRowHeight(0, 40);
  QVERIFY(ShowActive(grid));
  QCOMPARE(grid.CellRect(38, 0), QRect(823, 0, 21, 40));
  QCOMPARE(grid.CellRect(2, 1), QRect(91, 41, 19, 21));
}

void TestGridWidget::CellRectIsCutAtTheViewportAndEmptyBeyondIt() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.SetRowHeight(0, 40);
  grid.resize(600, 130);  // header 41 + four rows of 22 = 129: row 4 is the last whole one
  QCOMPARE(grid.CellRect(0, 4), QRect(0, 107, 70, 21));
  QVERIFY(grid.CellRect(0, 6).isEmpty());
  QVERIFY(grid.CellRect(0, 20).isEmpty());
  QVERIFY(grid.CellRect(39, 1).isEmpty());
  QVERIFY(grid.CellRect(-1, 1).isEmpty());
  grid.resize(600, 140);  // row 5 starts at 129 and is cut at the bottom edge
  QCOMPARE(grid.CellRect(0, 5), QRect(0, 129, 70, 11));
}

void TestGridWidget::CellAtFindsCellsAndLinesButNothingBeyond() {
  GridWidget grid;
  LayOutRoster(grid, 3);
  grid.resize(900, 280);
  struct Case {
    QPoint point;
    bool hit;
    int col, row;
  } cases[] = {
      {{0, 0}, true, 0, 0},     {{69, 20}, true, 0, 0},   {{70, 21}, true, 0, 0},  // lines
      {{71, 22}, true, 1, 1},   {{843, 65}, true, 38, 2}, {{844, 10}, true, 38, 0},
      {{845, 10}, false, 0, 0}, {{10, 66}, false, 0, 0},  {{-1, 5}, false, 0, 0},
  };
  for (const Case& c : cases) {
    int col = -7, row = -7;
    QCOMPARE(grid.CellAt(c.point, &col, &row), c.hit);
    if (c.hit) {
      QCOMPARE(col, c.col);
      QCOMPARE(row, c.row);
    }
  }
}

void TestGridWidget::VerticalScrollMovesWholeRowsUnderTheFixedRow() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.SetRowHeight(0, 40);
  QVERIFY(ShowActive(grid));
  QVERIFY(grid.verticalScrollBar()->isVisible());
  QVERIFY(!grid.horizontalScrollBar()->isVisible());
  grid.SetTopRow(3);
  QCOMPARE(grid.TopRow(), 3);
  QCOMPARE(grid.CellRect(5, 0), QRect(151, 0, 19, 40));  // the header stays
  QCOMPARE(grid.CellRect(0, 3), QRect(0, 41, 70, 21));
  QVERIFY(grid.CellRect(0, 2).isEmpty());
  int col = 0, row = 0;
  QVERIFY(grid.CellAt(QPoint(5, 45), &col, &row));
  QCOMPARE(row, 3);
  // It scrolls no further than needed to show the last row whole.
  grid.SetTopRow(20);
  const QRect last = grid.CellRect(0, 20);
  QCOMPARE(last.height(), 21);
  QVERIFY(last.bottom() < grid.viewport()->height());
  QVERIFY(!grid.CellRect(0, grid.TopRow() - 1).isValid());

  // The scroll bar narrows the viewport the same way before and after showing.
  grid.resize(850, 280);
  QTest::qWait(0);
  const QRect cut = grid.CellRect(38, 20);
  QCOMPARE(cut.right(), grid.viewport()->width() - 1);
  QVERIFY(cut.width() < 21);
  grid.hide();
  QCOMPARE(grid.CellRect(38, 20), cut);
}

void TestGridWidget::ScrollingRepaintsOnlyUncoveredRowsCorrectly() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.SetRowHeight(0, 40);
  QVERIFY(ShowActive(grid));
  QStringList painted;
  grid.SetDrawCell([&](QPainter& p, int c, int r, const QRect& rect, GridWidget::CellState) {
    p.fillRect(rect, QColor(c * 6, r * 12, 100));
    if (c == 0) painted << QString::number(r);
  });
  grid.RepaintNow();
  const int last_whole = grid.TopRow() + 9;
  QVERIFY(!grid.CellRect(0, last_whole).isEmpty());
  painted.clear();
  grid.SetTopRow(3);
  QTest::qWait(0);
  QCoreApplication::processEvents();
  QVERIFY(!painted.contains("3"));  // moved up, not painted again
  QVERIFY(painted.contains(QString::number(last_whole + 2)));
  const QImage scrolled = grid.screen()->grabWindow(grid.winId()).toImage();
  const QImage full = grid.grab().toImage();
  QCOMPARE(scrolled.convertToFormat(QImage::Format_RGB32),
           full.convertToFormat(QImage::Format_RGB32));
}

void TestGridWidget::DefaultSizeDropsIndividualSizes() {
  GridWidget grid;
  grid.SetDimensions(4, 4);
  grid.SetColumnWidth(0, 70);
  grid.SetRowHeight(0, 40);
  grid.SetDefaultColumnWidth(19);
  grid.SetDefaultRowHeight(21);
  QCOMPARE(grid.ColumnWidth(0), 19);
  QCOMPARE(grid.RowHeight(0), 21);
  grid.SetDimensions(6, 6);  // new rows and columns take the default too
  QCOMPARE(grid.ColumnWidth(5), 19);
  QCOMPARE(grid.RowHeight(5), 21);
}

void TestGridWidget::LeftPressAsksBeforeMouseDownAndMayBeRefused() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  Log log;
  bool accept = true;
  grid.SetSelectCell([&](int c, int r) {
    log.Add("select " + Cell(c, r));
    return accept;
  });
  grid.SetMouseDown([&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    log.Add("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  });
  QVERIFY(ShowActive(grid));

  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(100, 30));  // cell (2, 1)
  QCOMPARE(log.lines, (std::vector<std::string>{"select 2,1", "down 1 100,30"}));
  QCOMPARE(grid.CurrentColumn(), 2);
  QCOMPARE(grid.CurrentRow(), 1);
  QVERIFY(grid.hasFocus());

  log.lines.clear();
  accept = false;
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 5, 3));
  QCOMPARE(log.lines.size(), 2u);
  QCOMPARE(log.lines[0], "select 5,3");
  QCOMPARE(grid.CurrentColumn(), 2);
  QCOMPARE(grid.CurrentRow(), 1);
  ExpectSelection(grid, 2, 1, 2, 1);

  // Fixed cells and points on no cell are never asked for, yet reported.
  log.lines.clear();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 0, 4));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 7, 0));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(860, 10));
  QCOMPARE(log.lines.size(), 3u);
  for (const std::string& line : log.lines) QVERIFY(line.starts_with("down"));
}

void TestGridWidget::RefusingCallbackMayRedirectToAnotherColumn() {
  // The roster refuses the count columns and asks for the last day column
  // instead, from inside its own callback.
  GridWidget grid;
  LayOutRoster(grid, 11);
  std::vector<std::string> asked;
  grid.SetSelectCell([&](int c, int r) {
    asked.push_back(Cell(c, r));
    if (c <= 31) return true;
    grid.SetCurrentColumn(31);
    return false;
  });
  grid.SetCurrentCell(5, 2);
  asked.clear();
  grid.SetCurrentCell(34, 4);
  QCOMPARE(asked, (std::vector<std::string>{"34,4", "31,2"}));
  QCOMPARE(grid.CurrentColumn(), 31);
  QCOMPARE(grid.CurrentRow(), 2);
  ExpectSelection(grid, 31, 2, 31, 2);

  // Already on column 31: the redirect asks nothing more.
  asked.clear();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(&grid, &right);
  QCOMPARE(asked, (std::vector<std::string>{"32,2"}));
  QCOMPARE(grid.CurrentColumn(), 31);
}

void TestGridWidget::ShiftPressAndDragExtendTheSelectionOnly() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  int asked = 0;
  grid.SetSelectCell([&](int, int) { return ++asked, true; });
  QVERIFY(ShowActive(grid));
  QWidget* vp = grid.viewport();

  QTest::mouseClick(vp, Qt::LeftButton, {}, Centre(grid, 5, 3));
  QCOMPARE(asked, 1);
  QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, Centre(grid, 2, 6));
  QCOMPARE(asked, 1);
  QCOMPARE(grid.CurrentColumn(), 5);
  QCOMPARE(grid.CurrentRow(), 3);
  ExpectSelection(grid, 2, 3, 5, 6);

  // Dragging from a new press; past the grid's right edge it stops at the last column.
  QTest::mousePress(vp, Qt::LeftButton, {}, Centre(grid, 10, 2));
  QTest::mouseMove(vp, Centre(grid, 12, 4));
  ExpectSelection(grid, 10, 2, 12, 4);
  QTest::mouseMove(vp, Centre(grid, 0, 1));  // over the name column
  ExpectSelection(grid, 1, 1, 10, 2);
  QTest::mouseMove(vp, QPoint(860, Centre(grid, 1, 2).y()));
  ExpectSelection(grid, 10, 2, 38, 2);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(860, 20));
  QCOMPARE(grid.CurrentColumn(), 10);
  QCOMPARE(grid.CurrentRow(), 2);
  QCOMPARE(asked, 2);

  // A refused press starts no drag.
  grid.SetSelectCell([](int, int) { return false; });
  QTest::mousePress(vp, Qt::LeftButton, {}, Centre(grid, 20, 5));
  QTest::mouseMove(vp, Centre(grid, 22, 7));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, Centre(grid, 22, 7));
  ExpectSelection(grid, 10, 2, 38, 2);
}

void TestGridWidget::DoubleClickRightAndMiddlePressesMoveNothing() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  int asked = 0;
  std::vector<Qt::MouseButton> downs;
  grid.SetSelectCell([&](int, int) { return ++asked, true; });
  grid.SetMouseDown(
      [&](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { downs.push_back(b); });
  QVERIFY(ShowActive(grid));
  QWidget* vp = grid.viewport();
  grid.clearFocus();

  QTest::mouseDClick(vp, Qt::LeftButton, {}, Centre(grid, 8, 4));
  QTest::mouseClick(vp, Qt::RightButton, {}, Centre(grid, 9, 5));
  QTest::mouseClick(vp, Qt::MiddleButton, {}, Centre(grid, 10, 6));
  QTest::mouseClick(vp, Qt::RightButton, Qt::ShiftModifier, Centre(grid, 11, 7));
  QCOMPARE(asked, 0);
  QCOMPARE(downs, (std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                Qt::RightButton}));
  QCOMPARE(grid.CurrentColumn(), 1);
  QCOMPARE(grid.CurrentRow(), 1);
  ExpectSelection(grid, 1, 1, 1, 1);
  QVERIFY(grid.hasFocus());
}

void TestGridWidget::KeysMoveThroughTheSelectCallback_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("asked");    // empty: no attempt
  QTest::addColumn<QRect>("selection");  // left, top, right, bottom as x, y, x2, y2

  auto sel = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
  const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  // The current cell starts at (5, 3) of a 39 x 21 grid showing rows 1 to 11.
  QTest::newRow("right") << int(Qt::Key_Right) << none << "6,3" << sel(6, 3, 6, 3);
  QTest::newRow("up") << int(Qt::Key_Up) << none << "5,2" << sel(5, 2, 5, 2);
  QTest::newRow("shift down") << int(Qt::Key_Down) << shift << "5,4" << sel(5, 3, 5, 4);
  QTest::newRow("shift left") << int(Qt::Key_Left) << shift << "4,3" << sel(4, 3, 5, 3);
  QTest::newRow("home") << int(Qt::Key_Home) << none << "1,3" << sel(1, 3, 1, 3);
  QTest::newRow("shift end") << int(Qt::Key_End) << shift << "38,3" << sel(5, 3, 38, 3);
  QTest::newRow("ctrl home") << int(Qt::Key_Home) << ctrl << "1,1" << sel(1, 1, 1, 1);
  QTest::newRow("ctrl end") << int(Qt::Key_End) << ctrl << "38,20" << sel(38, 20, 38, 20);
  QTest::newRow("ctrl up") << int(Qt::Key_Up) << ctrl << "5,1" << sel(5, 1, 5, 1);
  QTest::newRow("page down") << int(Qt::Key_PageDown) << none << "5,13" << sel(5, 13, 5, 13);
  QTest::newRow("page up stops at row 1")
      << int(Qt::Key_PageUp) << none << "5,1" << sel(5, 1, 5, 1);
  QTest::newRow("letter") << int(Qt::Key_Q) << none << "" << sel(5, 3, 5, 3);
}

void TestGridWidget::KeysMoveThroughTheSelectCallback() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, asked);
  QFETCH(QRect, selection);
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.resize(872, 11 * 22);
  grid.SetCurrentCell(5, 3);
  QStringList calls;
  bool accept = true;
  grid.SetSelectCell([&](int c, int r) {
    calls << QString::fromStdString(Cell(c, r));
    return accept;
  });
  QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(calls.join(' '), asked);
  ExpectSelection(grid, selection.left(), selection.top(), selection.right(), selection.bottom());

  // Refused, the same key moves nothing.
  grid.SetCurrentCell(5, 3);
  calls.clear();
  accept = false;
  QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(calls.join(' '), asked);
  QCOMPARE(grid.CurrentColumn(), 5);
  QCOMPARE(grid.CurrentRow(), 3);
  ExpectSelection(grid, 5, 3, 5, 3);
}

void TestGridWidget::PressesNeverScrollButKeysAndDragsDo() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.resize(872, 5 * 22 + 10);  // rows 1 to 4 whole, row 5 cut
  QVERIFY(ShowActive(grid));
  // The window maps the pressed point to a cell after the press: it must
  // still be the pressed one.
  int pressed_row = -1;
  grid.SetMouseDown([&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    int col = 0;
    grid.CellAt(QPoint(x, y), &col, &pressed_row);
  });
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(100, 5 * 22 + 5));
  QCOMPARE(grid.CurrentRow(), 5);
  QCOMPARE(pressed_row, 5);
  QCOMPARE(grid.TopRow(), 1);
  QTest::keyClick(&grid, Qt::Key_Down);
  QCOMPARE(grid.CurrentRow(), 6);
  QCOMPARE(grid.TopRow(), 3);
  QVERIFY(grid.CellRect(3, 6).bottom() < grid.viewport()->height());
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(grid.TopRow(), 1);

  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 3, 2));
  QTest::mouseMove(grid.viewport(), QPoint(100, 200));
  QTest::mouseMove(grid.viewport(), QPoint(100, 201));
  QCOMPARE(grid.TopRow(), 3);
  ExpectSelection(grid, 2, 2, 3, 7);                  // up to the row cut at the bottom edge
  QTest::mouseMove(grid.viewport(), QPoint(100, 5));  // over the fixed row
  QCOMPARE(grid.TopRow(), 2);
  ExpectSelection(grid, 2, 2, 3, 2);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(100, 5));
}

void TestGridWidget::RangeSelectionCanBeSwitchedOff() {
  GridWidget grid;
  grid.SetDimensions(32, 7);
  grid.SetFixedCounts(1, 0);
  grid.SetDefaultRowHeight(21);
  grid.SetDefaultColumnWidth(19);
  grid.SetColumnWidth(0, 70);
  grid.SetRangeSelectionAllowed(false);
  grid.resize(692, 155);
  QVERIFY(ShowActive(grid));
  QCOMPARE(grid.CurrentRow(), 0);  // no fixed row: row 0 is a data row
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 3, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(grid, 6, 4));
  ExpectSelection(grid, 6, 4, 6, 4);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 2, 1));
  QTest::mouseMove(grid.viewport(), Centre(grid, 4, 3));
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, Centre(grid, 4, 3));
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  ExpectSelection(grid, 2, 2, 2, 2);
}

void TestGridWidget::SetSelectionKeepsTheCurrentCellInsideIt() {
  GridWidget grid;
  grid.SetDimensions(32, 7);
  grid.SetFixedCounts(1, 0);
  int asked = 0;
  grid.SetSelectCell([&](int, int) { return ++asked, true; });
  grid.SetSelection({12, 0, 12, 6});
  QCOMPARE(grid.CurrentColumn(), 12);
  QCOMPARE(grid.CurrentRow(), 0);
  ExpectSelection(grid, 12, 0, 12, 6);
  // A count column of the roster has no totals column: nothing is selected.
  grid.SetSelection({34, 0, 34, 6});
  QCOMPARE(grid.CurrentColumn(), 12);
  ExpectSelection(grid, 34, 0, 34, 6);
  QCOMPARE(asked, 0);
  // A current cell inside the new selection stays, and Shift keys extend
  // from the far corner.
  grid.SetSelection({3, 1, 6, 4});
  QCOMPARE(grid.CurrentColumn(), 3);
  grid.SetCurrentCell(6, 4);
  grid.SetSelection({3, 1, 6, 4});
  QCOMPARE(grid.CurrentColumn(), 6);
  QCOMPARE(grid.CurrentRow(), 4);
  QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
  ExpectSelection(grid, 3, 1, 7, 4);
}

void TestGridWidget::WheelCallbackCanSwallowTheWheel() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  QVERIFY(ShowActive(grid));
  std::vector<bool> turns;
  bool handled = true;
  grid.SetWheel([&](bool up) {
    turns.push_back(up);
    return handled;
  });
  auto turn = [&](int delta) {
    const QPointF at = Centre(grid, 4, 4);
    QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &event);
  };
  turn(-120);
  turn(120);
  QCOMPARE(turns, (std::vector<bool>{false, true}));
  QCOMPARE(grid.TopRow(), 1);
  QCOMPARE(grid.CurrentRow(), 1);
  handled = false;
  turn(-120);
  QVERIFY(grid.TopRow() > 1);
}

void TestGridWidget::PaintsInOrderWithSelectedAndFocusedStates() {
  GridWidget grid;
  grid.SetDimensions(4, 3);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultColumnWidth(30);
  grid.SetDefaultRowHeight(20);
  grid.resize(300, 200);
  QVERIFY(ShowActive(grid));
  grid.setFocus();
  grid.SetCurrentCell(2, 1);
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);  // selects (2,1)-(2,2), current (2,2)

  QStringList painted;
  grid.SetDrawCell([&](QPainter&, int c, int r, const QRect& rect, GridWidget::CellState s) {
    QCOMPARE(rect, grid.CellRect(c, r));
    painted
        << QString("%1%2%3%4").arg(c).arg(r).arg(s.selected ? "s" : "").arg(s.focused ? "f" : "");
  });
  grid.RepaintNow();
  QCOMPARE(painted.join(' '), "00 10 20 30 01 02 11 21s 31 12 22sf 32");

  grid.clearFocus();
  painted.clear();
  grid.RepaintNow();
  QVERIFY(painted.contains("22s"));
}

void TestGridWidget::PainterFontCarriesOverToCellsRepaintedAlone() {
  GridWidget grid;
  grid.SetDimensions(4, 3);
  grid.SetFixedCounts(1, 1);
  grid.resize(300, 200);
  QVERIFY(ShowActive(grid));
  QStringList families;
  grid.SetDrawCell([&](QPainter& p, int c, int r, const QRect&, GridWidget::CellState) {
    if (r == 0) p.setFont(QFont("Header Face", 11));
    if (c == 2 && r == 2) families << p.font().family();
  });
  grid.RepaintNow();
  grid.viewport()->repaint(grid.CellRect(2, 2));
  QCOMPARE(families, (QStringList{"Header Face", "Header Face"}));
}

void TestGridWidget::GridDrawsLinesAndTheAreaBeyondTheCells() {
  GridWidget grid;
  grid.SetDimensions(3, 2);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultColumnWidth(10);
  grid.SetDefaultRowHeight(10);
  grid.setFrameShape(QFrame::NoFrame);
  grid.SetGridLineColor(Qt::black);
  grid.SetBackgroundColor(Qt::white);
  grid.SetDrawCell([](QPainter& p, int, int, const QRect& rect, GridWidget::CellState) {
    p.fillRect(rect.adjusted(-2, -2, 2, 2), Qt::green);  // clipped to the cell
  });
  grid.resize(60, 40);
  QVERIFY(ShowActive(grid));
  const QImage image = grid.viewport()->grab().toImage();
  const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
  QCOMPARE(at(5, 5), QColor(Qt::green));   // cell interior
  QCOMPARE(at(10, 5), QColor(Qt::black));  // line right of column 0
  QCOMPARE(at(5, 10), QColor(Qt::black));  // line below row 0
  QCOMPARE(at(32, 5), QColor(Qt::black));  // line right of the last column
  QCOMPARE(at(33, 5), QColor(Qt::white));  // beyond the last column
  QCOMPARE(at(5, 30), QColor(Qt::white));  // beyond the last row
}

QTEST_MAIN(TestGridWidget)
#include "test_grid_widget.moc"
