// The window's lengths on screens of other densities: identity at 96 dots per
// inch, the layout's edges and grid lines at their scaled places otherwise.
#include <gtest/gtest.h>

#include "window/dpi_scale.h"

namespace rotab {
namespace {

TEST(DpiScale, At96EveryLengthRectangleGridAndFontStaysAsItIs) {
  const DpiScale scale(96);
  const WindowLayout l = StartupLayout(11);
  for (const Rect& r : {l.roster_grid, l.tool_panel, l.totals_grid, l.closing_day_box,
                        l.vertical_line, l.horizontal_line, l.hint_label})
    EXPECT_EQ(scale.Of(r), r);
  const GridSizes roster = RosterGridSizes(11);
  const GridSizes scaled = scale.Of(roster);
  EXPECT_EQ(scaled.column_widths, roster.column_widths);
  EXPECT_EQ(scaled.row_heights, roster.row_heights);
  EXPECT_EQ(scale.FontHeight(FontOf(FontRole::kCell)), 15);  // 11 pt
  EXPECT_EQ(scale.FontHeight(FontOf(FontRole::kButton)), 15);
  EXPECT_EQ(scale.ToLayout(Point{431, 340}), (Point{431, 340}));
}

TEST(DpiScale, RectanglesThatMeetStillMeetAndKeepAPixel) {
  const WindowLayout l = StartupLayout(11);
  for (int dpi : {120, 144, 168, 192}) {
    const DpiScale scale(dpi);
    // The panels stand one under the other over the whole client width.
    EXPECT_EQ(scale.Of(l.roster_grid).Bottom(), scale.Of(l.tool_panel).y) << dpi;
    EXPECT_EQ(scale.Of(l.tool_panel).Bottom(), scale.Of(l.totals_panel).y) << dpi;
    EXPECT_EQ(scale.Of(l.totals_panel).Bottom(), scale.Of(l.status_bar).y) << dpi;
    EXPECT_EQ(scale.Of(l.status_bar).Bottom(), scale.Length(kFirstClientHeight)) << dpi;
    EXPECT_EQ(scale.Of(l.type_mode_button).Right() + scale.Length(1),
              scale.Of(l.mark_mode_button).x)
        << dpi;
  }
  EXPECT_EQ(DpiScale(144).Of(Rect{0, 0, 872, 547}), (Rect{0, 0, 1308, 821}));
  EXPECT_EQ(DpiScale(120).Of(Rect{10, 10, 1, 1}), (Rect{13, 13, 1, 1}));
}

TEST(DpiScale, GridLinesMoveToTheirScaledPlacesAndStayOnePixel) {
  const GridSizes roster = RosterGridSizes(11);
  for (int dpi : {120, 144, 192}) {
    const DpiScale scale(dpi);
    const GridSizes scaled = scale.Of(roster);
    ASSERT_EQ(scaled.column_widths.size(), roster.column_widths.size());
    ASSERT_EQ(scaled.row_heights.size(), roster.row_heights.size());
    // The line after a cell lies at its cell's exclusive right (bottom) edge.
    for (int c = 0; c < static_cast<int>(roster.column_widths.size()); ++c)
      EXPECT_EQ(scaled.CellRightEdge(c), scale.Length(roster.CellRightEdge(c))) << dpi << " " << c;
    for (int r = 0; r < static_cast<int>(roster.row_heights.size()); ++r)
      EXPECT_EQ(scaled.CellBottomEdge(r), scale.Length(roster.CellBottomEdge(r)))
          << dpi << " " << r;
  }
  // At 150 %: the name column 70 -> 105, a day column's pitch 20 -> 30.
  const GridSizes at144 = DpiScale(144).Of(roster);
  EXPECT_EQ(at144.column_widths[0], 105);
  EXPECT_EQ(at144.CellRightEdge(2) - at144.CellRightEdge(1), 30);
  EXPECT_EQ(at144.row_heights[0], 60);  // the header row's line at 1.5 x 40
}

TEST(DpiScale, PointerPositionsGoBackToTheLayoutsPixels) {
  const DpiScale scale(144);
  EXPECT_EQ(scale.ToLayout(Point{0, 0}), (Point{0, 0}));
  EXPECT_EQ(scale.ToLayout(Point{186, 511}), (Point{124, 341}));
  for (int x : {0, 1, 73, 124, 283, 341, 871}) EXPECT_EQ(scale.ToLayout(scale.Length(x)), x);
  EXPECT_EQ(scale.FontHeight(FontOf(FontRole::kCell)), 22);    // 11 pt at 144
  EXPECT_EQ(scale.FontHeight(FontOf(FontRole::kWindow)), 18);  // 12 px
  EXPECT_EQ(DpiScale(0).dpi(), 96);                            // an unknown density
}

}  // namespace
}  // namespace rotab
