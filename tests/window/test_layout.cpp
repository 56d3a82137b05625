// The window's rectangles in fixed pixels, worked out from the cell edges.
#include <gtest/gtest.h>

#include "window/layout.h"

namespace rotab {
namespace {

TEST(Layout, StartupRectanglesFollowTheCellEdges) {
  const WindowLayout l = StartupLayout(4);  // three staff
  EXPECT_EQ(l.roster_grid, (Rect{0, 0, 872, 321}));
  EXPECT_EQ(l.tool_panel, (Rect{0, 321, 872, 40}));
  EXPECT_EQ(l.totals_panel, (Rect{0, 361, 872, 159}));
  EXPECT_EQ(l.status_bar, (Rect{0, 520, 872, 27}));
  EXPECT_EQ(l.totals_grid, (Rect{1, 1, 692, 155}));
  EXPECT_EQ(l.horizontal_line, (Rect{73, 0, 771, 1}));
  EXPECT_EQ(l.mark_mode_button, (Rect{401, 6, 55, 26}));
  EXPECT_EQ(l.type_list_button, (Rect{206, 6, 65, 26}));
  EXPECT_EQ(l.closing_day_box, (Rect{24, 10, 30, 22}));
  EXPECT_EQ(l.hint_label, (Rect{2, 3, 355, 21}));
  // The type selector fills the room between its neighbours.
  EXPECT_EQ(l.type_selector, (Rect{278, 7, 62, 24}));
  EXPECT_GT(l.type_selector.x, l.type_list_button.Right());
  EXPECT_LT(l.type_selector.Right(), l.type_mode_button.x);
  // The print button stands in the free space right of the export button.
  EXPECT_EQ(l.print_button, (Rect{750, 6, 50, 26}));
  EXPECT_GT(l.print_button.x, l.export_button.Right());
  EXPECT_LE(l.print_button.Right(), l.tool_panel.width);
}

TEST(Layout, TheVerticalLineReachesTheLastStaffRow) {
  const struct { int rows, height; } cases[] = {{4, 64}, {11, 218}, {21, 438}, {2, 20}};
  for (const auto& c : cases) {
    const Rect line = StartupLayout(c.rows).vertical_line;
    EXPECT_EQ(line, (Rect{0, 43, 1, c.height})) << c.rows << " rows";
  }
}

TEST(Layout, OnlyTheRosterGridFollowsTheHeight) {
  WindowLayout l = StartupLayout(4);
  FitToClientHeight(l, 700);
  EXPECT_EQ(l.roster_grid, (Rect{0, 0, 872, 474}));
  EXPECT_EQ(l.tool_panel, (Rect{0, 474, 872, 40}));
  EXPECT_EQ(l.status_bar, (Rect{0, 673, 872, 27}));
  EXPECT_EQ(MaxWindowHeight(768), 614);
  EXPECT_EQ(MaxWindowHeight(1024), 819);
}

TEST(Layout, GridSizes) {
  const GridSizes roster = RosterGridSizes(4);
  EXPECT_EQ(roster.CellRightEdge(0), 70);
  EXPECT_EQ(roster.CellRightEdge(38), 844);
  EXPECT_EQ(roster.CellBottomEdge(0), 40);
  EXPECT_EQ(roster.CellBottomEdge(1), 62);
  EXPECT_EQ(roster.column_widths[35], 21);
}

}  // namespace
}  // namespace rotab
