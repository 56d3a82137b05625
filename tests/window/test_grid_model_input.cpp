// The grid model's input: presses, drags and the select-cell callback, and
// the navigation keys.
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

}  // namespace
}  // namespace rotab
