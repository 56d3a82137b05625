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

std::string Down(Qt::MouseButton button, QPoint point) {
  return "down " + std::to_string(button) + " " + std::to_string(point.x()) + "," +
         std::to_string(point.y());
}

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
  void CellsAreMeasuredFromTheFrameBeforeTheFirstShow();
  void ScrollBarFollowsTheTopRowAndMovesIt();
  void ScrollingRepaintsOnlyUncoveredRowsCorrectly();
  void PressesReachTheGridBeforeTheMouseDownCallback();
  void KeysReachTheGridAndOthersPassOn();
  void WheelCallbackCanSwallowTheWheel();
  void FocusShowsOnTheCurrentCellWhileTheGridHasIt();
  void PainterFontCarriesOverToCellsRepaintedAlone();
  void GridDrawsLinesAndTheAreaBeyondTheCells();
};

void TestGridWidget::CellsAreMeasuredFromTheFrameBeforeTheFirstShow() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  // The window measures its crosshair lines before the grid is first shown.
  QVERIFY(!grid.isVisible());
  QCOMPARE(grid.CellRect(38, 0).right(), 843);  // one less than the cell's edge
  grid.setFrameStyle(QFrame::Box | QFrame::Plain);
  grid.setLineWidth(1);
  grid.resize(600, 130);  // a viewport of 598 x 128: row 5 begins at 110
  QCOMPARE(grid.CellRect(0, 5), QRect(0, 110, 70, 18));

  // The scroll bar the rows need narrows the viewport the same way before
  // and after showing.
  grid.setFrameShape(QFrame::NoFrame);
  grid.SetDimensions(39, 21);
  grid.resize(850, 500);  // all rows fit: no scroll bar
  QCOMPARE(grid.CellRect(38, 1).width(), 21);
  grid.resize(850, 280);
  const QRect cut = grid.CellRect(38, 1);
  QVERIFY(cut.width() > 0 && cut.width() < 21);
  QVERIFY(ShowActive(grid));
  QCOMPARE(cut.right(), grid.viewport()->width() - 1);
  QCOMPARE(grid.CellRect(38, 1), cut);
  grid.hide();
  QCOMPARE(grid.CellRect(38, 1), cut);
}

void TestGridWidget::ScrollBarFollowsTheTopRowAndMovesIt() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.SetRowHeight(0, 40);
  QVERIFY(ShowActive(grid));
  QScrollBar* bar = grid.verticalScrollBar();
  QVERIFY(bar->isVisible());
  QVERIFY(!grid.horizontalScrollBar()->isVisible());
  QCOMPARE(bar->maximum(), grid.Model().MaxTopRow() - 1);
  QCOMPARE(bar->pageStep(), grid.Model().PageStep());

  grid.SetTopRow(3);
  QCOMPARE(bar->value(), 2);
  bar->setValue(5);
  QCOMPARE(grid.TopRow(), 6);
  QCOMPARE(grid.CellRect(0, 6), QRect(0, 41, 70, 21));
  grid.SetCurrentCell(1, 6);
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(bar->value(), bar->maximum());

  grid.SetDimensions(39, 5);  // all rows fit: no scroll bar
  QCOMPARE(bar->maximum(), 0);
  QTRY_VERIFY(!bar->isVisible());
  QCOMPARE(grid.TopRow(), 1);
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

void TestGridWidget::PressesReachTheGridBeforeTheMouseDownCallback() {
  GridWidget grid;
  LayOutRoster(grid, 11);
  Log log;
  grid.SetSelectCell([&](int c, int r) {
    log.Add("select " + Cell(c, r));
    return true;
  });
  grid.SetMouseDown([&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    log.Add(Down(b, QPoint(x, y)));
  });
  QVERIFY(ShowActive(grid));
  QWidget* vp = grid.viewport();

  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(100, 30));  // cell (2, 1)
  QCOMPARE(log.lines, (std::vector<std::string>{"select 2,1", Down(Qt::LeftButton, {100, 30})}));
  QVERIFY(grid.hasFocus());

  // A double click, right and middle presses and a right press with Shift
  // move nothing, but each gives the focus and reaches the window.
  log.lines.clear();
  grid.clearFocus();
  QTest::mouseDClick(vp, Qt::LeftButton, {}, Centre(grid, 8, 4));
  QTest::mouseClick(vp, Qt::RightButton, {}, Centre(grid, 9, 5));
  QTest::mouseClick(vp, Qt::MiddleButton, {}, Centre(grid, 10, 6));
  QTest::mouseClick(vp, Qt::RightButton, Qt::ShiftModifier, Centre(grid, 11, 7));
  QCOMPARE(log.lines, (std::vector<std::string>{Down(Qt::LeftButton, Centre(grid, 8, 4)),
                                                Down(Qt::RightButton, Centre(grid, 9, 5)),
                                                Down(Qt::MiddleButton, Centre(grid, 10, 6)),
                                                Down(Qt::RightButton, Centre(grid, 11, 7))}));
  ExpectSelection(grid, 2, 1, 2, 1);
  QVERIFY(grid.hasFocus());

  // Shift with the left button extends without asking; a drag follows the
  // pointer only while the left button is held.
  log.lines.clear();
  QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, Centre(grid, 4, 3));
  ExpectSelection(grid, 2, 1, 4, 3);
  QTest::mousePress(vp, Qt::LeftButton, {}, Centre(grid, 6, 2));
  QTest::mouseMove(vp, Centre(grid, 8, 4));
  ExpectSelection(grid, 6, 2, 8, 4);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, Centre(grid, 8, 4));
  QTest::mouseMove(vp, Centre(grid, 9, 5));
  ExpectSelection(grid, 6, 2, 8, 4);
  QCOMPARE(log.lines,
           (std::vector<std::string>{Down(Qt::LeftButton, Centre(grid, 4, 3)), "select 6,2",
                                     Down(Qt::LeftButton, Centre(grid, 6, 2))}));
}

void TestGridWidget::KeysReachTheGridAndOthersPassOn() {
  GridWidget grid;
  LayOutRoster(grid, 21);
  grid.resize(872, 11 * 22);  // rows 1 to 10 whole
  grid.SetCurrentCell(5, 3);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int left, top, right, bottom;  // the selection after the key
  } steps[] = {
      {Qt::Key_Left, {}, 4, 3, 4, 3},
      {Qt::Key_Right, {}, 5, 3, 5, 3},
      {Qt::Key_Up, {}, 5, 2, 5, 2},
      {Qt::Key_Down, Qt::ShiftModifier, 5, 2, 5, 3},
      {Qt::Key_Home, {}, 1, 3, 1, 3},
      {Qt::Key_End, Qt::ControlModifier, 38, 20, 38, 20},
      {Qt::Key_PageUp, {}, 38, 10, 38, 10},
      {Qt::Key_PageDown, Qt::ControlModifier, 38, 20, 38, 20},
      {Qt::Key_Home, Qt::ControlModifier, 1, 1, 1, 1},
      {Qt::Key_PageDown, {}, 1, 11, 1, 11},
  };
  for (const Step& step : steps) {
    QKeyEvent event(QEvent::KeyPress, step.key, step.modifiers);
    QApplication::sendEvent(&grid, &event);
    QVERIFY(event.isAccepted());
    ExpectSelection(grid, step.left, step.top, step.right, step.bottom);
  }
  QCOMPARE(grid.CurrentRow(), 11);
  // Other keys are the window's.
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  QApplication::sendEvent(&grid, &letter);
  QVERIFY(!letter.isAccepted());
  ExpectSelection(grid, 1, 11, 1, 11);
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

void TestGridWidget::FocusShowsOnTheCurrentCellWhileTheGridHasIt() {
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
  QCOMPARE(painted.size(), 12);
  QVERIFY(painted.contains("21s"));
  QVERIFY(painted.contains("22sf"));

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
