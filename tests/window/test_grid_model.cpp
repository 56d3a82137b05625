#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "window/grid_model.h"

namespace rotab {

void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

void PrintTo(const GridModel::Selection& s, std::ostream* os) {
  *os << "[" << s.left << ", " << s.top << " - " << s.right << ", " << s.bottom << "]";
}

namespace {

using Selection = GridModel::Selection;

// The roster grid as the window lays it out: 39 columns, a fixed header row
// and name column, 19-pixel day columns between a 70-pixel name column and
// 21-pixel count columns, 21-pixel rows.
void LayOutRoster(GridModel& grid, int rows, Size viewport = {872, 280}) {
  grid.SetDimensions(39, rows);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultRowHeight(21);
  grid.SetDefaultColumnWidth(19);
  grid.SetColumnWidth(0, 70);
  for (int c = 32; c <= 38; ++c) grid.SetColumnWidth(c, 21);
  grid.SetViewportSize(viewport);
}

std::string Cell(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

Point Centre(const GridModel& grid, int col, int row) {
  const Rect r = grid.CellRect(col, row);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void Click(GridModel& grid, Point point, bool shift = false) {
  grid.Press(point, MouseButton::kLeft, shift, false);
  grid.Release(MouseButton::kLeft);
}

// Every cell the select-cell callback is asked for, answered with `accept`.
struct SelectLog {
  std::vector<std::string> asked;
  bool accept = true;
  void Attach(GridModel& grid) {
    grid.SetSelectCell([this](int c, int r) {
      asked.push_back(Cell(c, r));
      return accept;
    });
  }
};

// ---- geometry -------------------------------------------------------------

TEST(GridModelGeometry, CellEdgesFollowWidthsAndOneLinePixel) {
  GridModel grid;
  LayOutRoster(grid, 11);
  EXPECT_EQ(grid.CellRect(38, 0).Right(), 844);
  for (int k : {0, 1, 9}) EXPECT_EQ(grid.CellRect(0, k).Bottom(), 22 * k + 21) << k;
  EXPECT_EQ(grid.CellRect(1, 1), (Rect{71, 22, 19, 21}));

  grid.SetRowHeight(0, 40);
  EXPECT_EQ(grid.CellRect(38, 0), (Rect{823, 0, 21, 40}));
  EXPECT_EQ(grid.CellRect(2, 1), (Rect{91, 41, 19, 21}));
}

TEST(GridModelGeometry, CellRectIsCutAtTheViewportAndEmptyBeyondIt) {
  GridModel grid;
  // Header 41 + four rows of 22 = 129: row 4 is the last whole one.
  LayOutRoster(grid, 21, {600, 130});
  grid.SetRowHeight(0, 40);
  EXPECT_EQ(grid.CellRect(0, 4), (Rect{0, 107, 70, 21}));
  EXPECT_TRUE(grid.CellRect(0, 6).IsEmpty());
  EXPECT_TRUE(grid.CellRect(0, 20).IsEmpty());
  EXPECT_TRUE(grid.CellRect(39, 1).IsEmpty());
  EXPECT_TRUE(grid.CellRect(-1, 1).IsEmpty());
  EXPECT_TRUE(grid.CellRect(30, 1).IsEmpty());  // begins right of the viewport
  grid.SetViewportSize({600, 140});             // row 5 starts at 129, cut at the bottom edge
  EXPECT_EQ(grid.CellRect(0, 5), (Rect{0, 129, 70, 11}));
}

TEST(GridModelGeometry, CellAtFindsCellsAndLinesButNothingBeyond) {
  GridModel grid;
  LayOutRoster(grid, 3, {900, 280});
  struct Case {
    Point point;
    bool hit;
    int col, row;
  } cases[] = {
      {{0, 0}, true, 0, 0},     {{69, 20}, true, 0, 0},   {{70, 21}, true, 0, 0},  // lines
      {{71, 22}, true, 1, 1},   {{843, 65}, true, 38, 2}, {{844, 10}, true, 38, 0},
      {{845, 10}, false, 0, 0}, {{10, 66}, false, 0, 0},  {{-1, 5}, false, 0, 0},
      {{5, 280}, false, 0, 0},  // below the viewport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Cell(c.point.x, c.point.y));
    const auto cell = grid.CellAt(c.point);
    ASSERT_EQ(cell.has_value(), c.hit);
    if (c.hit) {
      EXPECT_EQ(*cell, (GridModel::Cell{c.col, c.row}));
    }
  }
}

TEST(GridModelGeometry, DefaultSizeDropsIndividualSizes) {
  GridModel grid;
  grid.SetDimensions(4, 4);
  grid.SetColumnWidth(0, 70);
  grid.SetRowHeight(0, 40);
  grid.SetDefaultColumnWidth(19);
  grid.SetDefaultRowHeight(21);
  EXPECT_EQ(grid.ColumnWidth(0), 19);
  EXPECT_EQ(grid.RowHeight(0), 21);
  grid.SetDimensions(6, 6);  // new rows and columns take the default too
  EXPECT_EQ(grid.ColumnWidth(5), 19);
  EXPECT_EQ(grid.RowHeight(5), 21);
}

// ---- scrolling ------------------------------------------------------------

TEST(GridModelScrolling, WholeRowsMoveUnderTheFixedRow) {
  GridModel grid;
  LayOutRoster(grid, 21);
  grid.SetRowHeight(0, 40);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.PageStep(), 10);  // 41 + 10 rows of 22 - 1 = 260 of 280 pixels
  grid.SetTopRow(3);
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_EQ(grid.CellRect(5, 0), (Rect{151, 0, 19, 40}));  // the header stays
  EXPECT_EQ(grid.CellRect(0, 3), (Rect{0, 41, 70, 21}));
  EXPECT_TRUE(grid.CellRect(0, 2).IsEmpty());
  EXPECT_EQ(grid.CellAt({5, 45})->row, 3);

  // No further than needed to show the last row whole.
  grid.SetTopRow(20);
  EXPECT_EQ(grid.TopRow(), 11);
  EXPECT_EQ(grid.MaxTopRow(), 11);
  EXPECT_EQ(grid.CellRect(0, 20), (Rect{0, 239, 70, 21}));
  EXPECT_TRUE(grid.CellRect(0, 10).IsEmpty());
  grid.SetTopRow(0);
  EXPECT_EQ(grid.TopRow(), 1);

  // A last row taller than the view is the top row itself at the end.
  grid.SetRowHeight(20, 500);
  EXPECT_EQ(grid.MaxTopRow(), 20);
  // A smaller viewport keeps the top row in range.
  grid.SetRowHeight(20, 21);
  grid.SetTopRow(11);
  grid.SetViewportSize({872, 500});
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST(GridModelScrolling, ScrollStateChangesAreReportedOnce) {
  GridModel grid;
  LayOutRoster(grid, 21);
  int changes = 0;
  grid.SetScrollChanged([&] { ++changes; });
  EXPECT_EQ(changes, 1);  // a new callback learns the state at once
  grid.SetTopRow(3);
  grid.SetTopRow(3);
  EXPECT_EQ(changes, 2);
  grid.SetViewportSize({600, 280});  // the width changes no row
  EXPECT_EQ(changes, 2);
  grid.SetViewportSize({600, 200});
  EXPECT_EQ(changes, 3);
  grid.SetDimensions(39, 30);
  EXPECT_EQ(changes, 4);
}

TEST(GridModelScrolling, PressesNeverScrollButKeysAndDragsDo) {
  GridModel grid;
  LayOutRoster(grid, 21, {872, 5 * 22 + 10});  // rows 1 to 4 whole, row 5 cut
  // The window maps the pressed point to a cell after the press: it must
  // still be the pressed one.
  Click(grid, {100, 5 * 22 + 5});
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.CellAt({100, 5 * 22 + 5})->row, 5);
  EXPECT_EQ(grid.TopRow(), 1);
  grid.Navigate(GridKey::kDown, false, false);
  EXPECT_EQ(grid.CurrentRow(), 6);
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_LE(grid.CellRect(3, 6).Bottom(), 120);
  grid.Navigate(GridKey::kHome, true, false);
  EXPECT_EQ(grid.TopRow(), 1);
  grid.SetCurrentCell(3, 5);  // from code, no scroll either
  EXPECT_EQ(grid.TopRow(), 1);

  grid.Press(Centre(grid, 3, 2), MouseButton::kLeft, false, false);
  grid.Drag({100, 200});
  grid.Drag({100, 201});
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{2, 2, 3, 7}));  // up to the row cut at the edge
  grid.Drag({100, 5});                                          // over the fixed row
  EXPECT_EQ(grid.TopRow(), 2);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{2, 2, 3, 2}));
  grid.Release(MouseButton::kLeft);
  grid.Drag({100, 200});  // released: no drag
  EXPECT_EQ(grid.TopRow(), 2);
}

// ---- presses and the select-cell callback -----------------------------------

TEST(GridModelPress, LeftPressAsksEvenForTheCurrentCellAndMayBeRefused) {
  GridModel grid;
  LayOutRoster(grid, 11);
  SelectLog log;
  log.Attach(grid);
  Click(grid, {100, 30});  // cell (2, 1)
  Click(grid, {100, 30});
  EXPECT_EQ(log.asked, (std::vector<std::string>{"2,1", "2,1"}));
  EXPECT_EQ(grid.CurrentColumn(), 2);
  EXPECT_EQ(grid.CurrentRow(), 1);

  log.asked.clear();
  log.accept = false;
  Click(grid, Centre(grid, 5, 3));
  EXPECT_EQ(log.asked, (std::vector<std::string>{"5,3"}));
  EXPECT_EQ(grid.CurrentColumn(), 2);
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{2, 1, 2, 1}));

  // Fixed cells and points on no cell are never asked for.
  log.asked.clear();
  Click(grid, Centre(grid, 0, 4));
  Click(grid, Centre(grid, 7, 0));
  Click(grid, {860, 10});
  EXPECT_TRUE(log.asked.empty());
}

TEST(GridModelPress, SelectCellMayRedirectToAnotherColumnFromInside) {
  // The roster refuses the count columns and asks for the last day column
  // instead, from inside its own callback.
  GridModel grid;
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
  EXPECT_EQ(asked, (std::vector<std::string>{"34,4", "31,2"}));
  EXPECT_EQ(grid.CurrentColumn(), 31);
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{31, 2, 31, 2}));

  // Already on column 31: the redirect asks nothing more.
  asked.clear();
  grid.Navigate(GridKey::kRight, false, false);
  EXPECT_EQ(asked, (std::vector<std::string>{"32,2"}));
  EXPECT_EQ(grid.CurrentColumn(), 31);
}

TEST(GridModelPress, ShiftPressAndDragExtendTheSelectionOnly) {
  GridModel grid;
  LayOutRoster(grid, 11);
  SelectLog log;
  log.Attach(grid);

  Click(grid, Centre(grid, 5, 3));
  Click(grid, Centre(grid, 2, 6), /*shift=*/true);
  EXPECT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(grid.CurrentColumn(), 5);
  EXPECT_EQ(grid.CurrentRow(), 3);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{2, 3, 5, 6}));

  // Dragging from a new press; past the grid's right edge it stops at the last column.
  grid.Press(Centre(grid, 10, 2), MouseButton::kLeft, false, false);
  grid.Drag(Centre(grid, 12, 4));
  EXPECT_EQ(grid.CurrentSelection(), (Selection{10, 2, 12, 4}));
  grid.Drag(Centre(grid, 0, 1));  // over the name column
  EXPECT_EQ(grid.CurrentSelection(), (Selection{1, 1, 10, 2}));
  grid.Drag({860, Centre(grid, 1, 2).y});
  EXPECT_EQ(grid.CurrentSelection(), (Selection{10, 2, 38, 2}));
  grid.Release(MouseButton::kLeft);
  EXPECT_EQ(grid.CurrentColumn(), 10);
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_EQ(log.asked.size(), 2u);

  // A refused press starts no drag.
  log.accept = false;
  grid.Press(Centre(grid, 20, 5), MouseButton::kLeft, false, false);
  grid.Drag(Centre(grid, 22, 7));
  grid.Release(MouseButton::kLeft);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{10, 2, 38, 2}));
}

TEST(GridModelPress, DoubleClickRightAndMiddlePressesMoveNothing) {
  GridModel grid;
  LayOutRoster(grid, 11);
  SelectLog log;
  log.Attach(grid);
  grid.Press(Centre(grid, 8, 4), MouseButton::kLeft, false, /*double_click=*/true);
  grid.Press(Centre(grid, 9, 5), MouseButton::kRight, false, false);
  grid.Press(Centre(grid, 10, 6), MouseButton::kMiddle, false, false);
  grid.Press(Centre(grid, 11, 7), MouseButton::kRight, true, false);
  grid.Drag(Centre(grid, 12, 8));
  EXPECT_TRUE(log.asked.empty());
  EXPECT_EQ(grid.CurrentColumn(), 1);
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{1, 1, 1, 1}));
}

TEST(GridModelPress, RangeSelectionCanBeSwitchedOff) {
  GridModel grid;
  grid.SetDimensions(32, 7);
  grid.SetFixedCounts(1, 0);
  grid.SetDefaultRowHeight(21);
  grid.SetDefaultColumnWidth(19);
  grid.SetColumnWidth(0, 70);
  grid.SetRangeSelectionAllowed(false);
  grid.SetViewportSize({692, 155});
  EXPECT_EQ(grid.CurrentRow(), 0);  // no fixed row: row 0 is a data row
  Click(grid, Centre(grid, 3, 2));
  Click(grid, Centre(grid, 6, 4), /*shift=*/true);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{6, 4, 6, 4}));
  grid.Press(Centre(grid, 2, 1), MouseButton::kLeft, false, false);
  grid.Drag(Centre(grid, 4, 3));
  grid.Release(MouseButton::kLeft);
  grid.Navigate(GridKey::kDown, false, true);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{2, 2, 2, 2}));
}

TEST(GridModelPress, SetSelectionKeepsTheCurrentCellInsideIt) {
  GridModel grid;
  grid.SetDimensions(32, 7);
  grid.SetFixedCounts(1, 0);
  SelectLog log;
  log.Attach(grid);
  grid.SetSelection({12, 0, 12, 6});
  EXPECT_EQ(grid.CurrentColumn(), 12);
  EXPECT_EQ(grid.CurrentRow(), 0);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{12, 0, 12, 6}));
  // A count column of the roster has no totals column: nothing is selected.
  grid.SetSelection({34, 0, 34, 6});
  EXPECT_EQ(grid.CurrentColumn(), 12);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{34, 0, 34, 6}));
  EXPECT_TRUE(log.asked.empty());
  // A current cell inside the new selection stays, and Shift keys extend
  // from the far corner.
  grid.SetSelection({3, 1, 6, 4});
  EXPECT_EQ(grid.CurrentColumn(), 3);
  grid.SetCurrentCell(6, 4);
  grid.SetSelection({3, 1, 6, 4});
  EXPECT_EQ(grid.CurrentColumn(), 6);
  EXPECT_EQ(grid.CurrentRow(), 4);
  grid.Navigate(GridKey::kRight, false, true);
  EXPECT_EQ(grid.CurrentSelection(), (Selection{3, 1, 7, 4}));
}

// ---- keys -----------------------------------------------------------------

TEST(GridModelKeys, KeysMoveThroughTheSelectCallback) {
  struct Case {
    const char* name;
    GridKey key;
    bool ctrl, shift;
    const char* asked;
    Selection selection;
  } cases[] = {
      // The current cell starts at (5, 3) of a 39 x 21 grid showing rows 1 to 10.
      {"right", GridKey::kRight, false, false, "6,3", {6, 3, 6, 3}},
      {"up", GridKey::kUp, false, false, "5,2", {5, 2, 5, 2}},
      {"shift down", GridKey::kDown, false, true, "5,4", {5, 3, 5, 4}},
      {"shift left", GridKey::kLeft, false, true, "4,3", {4, 3, 5, 3}},
      {"home", GridKey::kHome, false, false, "1,3", {1, 3, 1, 3}},
      {"shift end", GridKey::kEnd, false, true, "38,3", {5, 3, 38, 3}},
      {"ctrl home", GridKey::kHome, true, false, "1,1", {1, 1, 1, 1}},
      {"ctrl end", GridKey::kEnd, true, false, "38,20", {38, 20, 38, 20}},
      {"ctrl up", GridKey::kUp, true, false, "5,1", {5, 1, 5, 1}},
      {"ctrl right", GridKey::kRight, true, false, "38,3", {38, 3, 38, 3}},
      {"page down", GridKey::kPageDown, false, false, "5,13", {5, 13, 5, 13}},
      {"ctrl page down", GridKey::kPageDown, true, false, "5,20", {5, 20, 5, 20}},
      {"page up stops at row 1", GridKey::kPageUp, false, false, "5,1", {5, 1, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridModel grid;
    LayOutRoster(grid, 21, {872, 11 * 22});
    grid.SetCurrentCell(5, 3);
    SelectLog log;
    log.Attach(grid);
    EXPECT_TRUE(grid.Navigate(c.key, c.ctrl, c.shift));
    EXPECT_EQ(log.asked, (std::vector<std::string>{c.asked}));
    EXPECT_EQ(grid.CurrentSelection(), c.selection);

    // Refused, the same key moves nothing.
    grid.SetCurrentCell(5, 3);
    log.asked.clear();
    log.accept = false;
    grid.Navigate(c.key, c.ctrl, c.shift);
    EXPECT_EQ(log.asked, (std::vector<std::string>{c.asked}));
    EXPECT_EQ(grid.CurrentColumn(), 5);
    EXPECT_EQ(grid.CurrentRow(), 3);
    EXPECT_EQ(grid.CurrentSelection(), (Selection{5, 3, 5, 3}));
  }
}

TEST(GridModelKeys, KeysAtTheEdgeAskNothingAndAGridWithoutDataCellsTakesNoKey) {
  GridModel grid;
  LayOutRoster(grid, 21);
  SelectLog log;
  log.Attach(grid);
  EXPECT_TRUE(grid.Navigate(GridKey::kUp, false, false));
  EXPECT_TRUE(grid.Navigate(GridKey::kHome, true, false));
  EXPECT_TRUE(log.asked.empty());

  grid.SetDimensions(39, 1);  // the header row only
  EXPECT_FALSE(grid.Navigate(GridKey::kDown, false, false));
  EXPECT_TRUE(log.asked.empty());
}

// ---- painting -------------------------------------------------------------

std::string Painted(const std::vector<GridModel::CellToPaint>& cells) {
  std::string text;
  for (const auto& cell : cells) {
    if (!text.empty()) text += ' ';
    text += std::to_string(cell.col) + std::to_string(cell.row) + (cell.state.selected ? "s" : "") +
            (cell.state.focused ? "f" : "");
  }
  return text;
}

TEST(GridModelPaint, CellsComeInOrderWithSelectedAndFocusedStates) {
  GridModel grid;
  grid.SetDimensions(4, 3);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultColumnWidth(30);
  grid.SetDefaultRowHeight(20);
  grid.SetViewportSize({300, 200});
  grid.SetHasFocus(true);
  grid.SetCurrentCell(2, 1);
  grid.Navigate(GridKey::kDown, false, true);  // selects (2,1)-(2,2), current (2,2)

  const auto cells = grid.CellsToPaint();
  EXPECT_EQ(Painted(cells), "00 10 20 30 01 02 11 21s 31 12 22sf 32");
  for (const auto& cell : cells) EXPECT_EQ(cell.rect, grid.CellRect(cell.col, cell.row));

  grid.SetHasFocus(false);
  EXPECT_EQ(Painted(grid.CellsToPaint()), "00 10 20 30 01 02 11 21s 31 12 22s 32");

  // Only what the region needs; a cell cut by the viewport comes whole, a
  // column beginning beyond it not at all.
  EXPECT_EQ(Painted(grid.CellsToPaint([](const Rect& r) { return r.Contains({40, 30}); })), "11");
  grid.SetViewportSize({70, 50});
  const auto cut = grid.CellsToPaint();
  EXPECT_EQ(Painted(cut), "00 10 20 01 02 11 21s 12 22s");
  EXPECT_EQ(cut.back().rect, (Rect{62, 42, 30, 20}));
}

TEST(GridModelPaint, GridLinesRunRightOfAndBelowTheCellsShown) {
  GridModel grid;
  grid.SetDimensions(3, 2);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultColumnWidth(10);
  grid.SetDefaultRowHeight(10);
  grid.SetViewportSize({60, 40});
  EXPECT_EQ(grid.GridLines(),
            (std::vector<Rect>{
                {10, 0, 1, 22}, {21, 0, 1, 22}, {32, 0, 1, 22}, {0, 10, 33, 1}, {0, 21, 33, 1}}));
  grid.SetViewportSize({25, 15});  // cut at the viewport
  EXPECT_EQ(grid.GridLines(), (std::vector<Rect>{{10, 0, 1, 15}, {21, 0, 1, 15}, {0, 10, 25, 1}}));
}

// ---- what the model reports for repainting ----------------------------------

// A 4 x 10 grid with a fixed row and column of 30 x 20 cells: cell (c, r)
// with its lines right and below is {31c, 21r, 31, 21} while unscrolled.
class GridModelReports : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetDimensions(4, 10);
    grid.SetDefaultColumnWidth(30);
    grid.SetDefaultRowHeight(20);
    grid.SetViewportSize({200, 100});
    grid.SetInvalidate([this](const Rect& r) { reported.push_back(r); });
  }
  // What was reported since the last call, each rectangle once.
  std::vector<Rect> Reported() {
    std::vector<Rect> rects = std::move(reported);
    reported.clear();
    auto key = [](const Rect& r) { return std::tuple(r.x, r.y, r.width, r.height); };
    std::sort(rects.begin(), rects.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    return rects;
  }
  static Rect CellBlock(int col, int row) { return {31 * col, 21 * row, 31, 21}; }

  GridModel grid;
  std::vector<Rect> reported;
};

TEST_F(GridModelReports, CurrentCellSelectionAndFocusReportTheirOldAndNewCells) {
  grid.SetCurrentCell(2, 2);
  EXPECT_EQ(Reported(), (std::vector<Rect>{CellBlock(1, 1), CellBlock(2, 2)}));
  grid.Navigate(GridKey::kRight, false, true);
  EXPECT_EQ(Reported(), (std::vector<Rect>{CellBlock(2, 2), {62, 42, 62, 21}, CellBlock(3, 2)}));
  grid.Press(Centre(grid, 3, 2), MouseButton::kLeft, true, false);  // the same selection
  grid.SetSelectCell([](int, int) { return false; });
  grid.Navigate(GridKey::kDown, false, false);
  EXPECT_EQ(Reported(), std::vector<Rect>{});

  grid.SetHasFocus(true);
  grid.SetHasFocus(true);
  EXPECT_EQ(Reported(), (std::vector<Rect>{CellBlock(3, 2)}));
  // A selection reaching below the viewport is reported up to its edge.
  grid.SetSelection({1, 3, 2, 8});
  EXPECT_EQ(Reported(), (std::vector<Rect>{
                            CellBlock(1, 3), {31, 63, 62, 37}, {62, 42, 62, 21}, CellBlock(3, 2)}));
}

TEST_F(GridModelReports, SizeChangesReportWhatMoved) {
  grid.SetViewportSize({150, 100});
  EXPECT_EQ(Reported(), (std::vector<Rect>{{0, 0, 150, 100}}));
  grid.SetColumnWidth(2, 40);
  EXPECT_EQ(Reported(), (std::vector<Rect>{{62, 0, 88, 100}}));
  grid.SetRowHeight(3, 25);
  EXPECT_EQ(Reported(), (std::vector<Rect>{{0, 63, 150, 37}}));
  grid.SetRowHeight(3, 25);
  grid.SetRowHeight(8, 25);  // below the viewport
  EXPECT_EQ(Reported(), std::vector<Rect>{});
  grid.SetDimensions(5, 10);
  EXPECT_EQ(Reported(), (std::vector<Rect>{{0, 0, 150, 100}}));
}

TEST_F(GridModelReports, ScrollingMovesThePixelsAndReportsWhatItUncovers) {
  std::vector<std::pair<Rect, int>> moves;
  grid.SetScrolled([&](const Rect& area, int dy) { moves.push_back({area, dy}); });
  const Rect area{0, 21, 200, 79};  // under the fixed row
  EXPECT_EQ(grid.MaxTopRow(), 7);   // rows 7 to 9 fill 62 of 79 pixels, row 6 would not fit
  grid.SetTopRow(3);
  EXPECT_EQ(Reported(), (std::vector<Rect>{{0, 58, 200, 42}}));
  grid.SetTopRow(2);
  EXPECT_EQ(Reported(), (std::vector<Rect>{{0, 21, 200, 21}}));
  EXPECT_EQ(moves, (std::vector<std::pair<Rect, int>>{{area, -42}, {area, 21}}));
  // A scroll past the whole area moves nothing and reports the area.
  moves.clear();
  grid.SetTopRow(7);
  EXPECT_EQ(Reported(), (std::vector<Rect>{area}));
  EXPECT_TRUE(moves.empty());
  // Without a scrolled callback, every scroll reports the area.
  grid.SetScrolled(nullptr);
  grid.SetTopRow(6);
  EXPECT_EQ(Reported(), (std::vector<Rect>{area}));
}

}  // namespace
}  // namespace rotab
