// The grid model: geometry, scrolling by whole rows, the paint order and what
// it reports for repainting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "window/grid_model.h"
#include "window/grid_model_helpers.h"

namespace rotab {
namespace {

using namespace testing;  // the grid model's test helpers
using Selection = GridModel::Selection;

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
