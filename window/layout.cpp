#include "window/layout.h"

#include <algorithm>

#include "core/roster_model.h"

namespace rotab {
namespace {

constexpr int kToolPanelHeight = 40;
constexpr int kStatusBarHeight = 27;
constexpr int kRowHeight = 21;
constexpr int kHeaderRowHeight = 40;
constexpr int kNameColumnWidth = 70;
constexpr int kDayColumnWidth = 19;
constexpr int kCountColumnWidth = 21;

// The totals panel holds its seven rows and a 5-pixel border.
int TotalsPanelHeight() { return TotalsGrid::kRows * (kRowHeight + 1) + 5; }

}  // namespace

int MaxWindowHeight(int screen_height) { return screen_height * 8 / 10; }

FontSpec FontOf(FontRole role) {
  switch (role) {
    case FontRole::kWindow:
      return {"ＭＳ Ｐゴシック", 12, false, false};
    case FontRole::kGridControl:
      return {"ＭＳ Ｐゴシック", 13, false, false};
    case FontRole::kButton:
      return {"MS UI Gothic", 15, false, false};
    case FontRole::kClosingDay:
      return {"MS UI Gothic", 16, false, false};
    case FontRole::kTypeSelector:
      return {"ＭＳ ゴシック", 16, false, false};
    case FontRole::kMonthLabel:
      return {"Georgia", 20, false, false};
    case FontRole::kHint:
      return {"MS UI Gothic", 11, true, false};
    case FontRole::kCell:
      return {"Tahoma", 11, true, false};
    case FontRole::kCellBold:
      return {"Tahoma", 11, true, true};
  }
  return {"Tahoma", 11, true, false};
}

int GridSizes::CellRightEdge(int col) const {
  int right = 0;
  for (int c = 0; c <= col && c < static_cast<int>(column_widths.size()); ++c)
    right += column_widths[c] + 1;
  return right - 1;
}

int GridSizes::CellBottomEdge(int row) const {
  int bottom = 0;
  for (int r = 0; r <= row && r < static_cast<int>(row_heights.size()); ++r)
    bottom += row_heights[r] + 1;
  return bottom - 1;
}

GridSizes RosterGridSizes(int rows) {
  GridSizes sizes;
  sizes.column_widths.assign(RosterGrid::kColumns, kDayColumnWidth);
  sizes.column_widths[RosterGrid::kNameColumn] = kNameColumnWidth;
  for (int c = RosterGrid::kMarkCountColumn; c < RosterGrid::kColumns; ++c)
    sizes.column_widths[c] = kCountColumnWidth;
  sizes.row_heights.assign(std::max(rows, 1), kRowHeight);
  sizes.row_heights[0] = kHeaderRowHeight;
  return sizes;
}

GridSizes TotalsGridSizes() {
  GridSizes sizes;
  sizes.column_widths.assign(TotalsGrid::kColumns, kDayColumnWidth);
  sizes.column_widths[0] = kNameColumnWidth;
  sizes.row_heights.assign(TotalsGrid::kRows, kRowHeight);
  return sizes;
}

WindowLayout StartupLayout(int roster_rows) {
  WindowLayout l;
  l.rule_holder = {0, 0, 130, 39};
  l.rule_frame = {0, 5, 130, 34};
  l.rule_group = {3, -5, 124, 35};
  l.closing_day_option = {8, 12, 16, 18};
  l.month_end_option = {66, 11, 54, 20};
  // The box stands as the caption of the first option.
  l.closing_day_box = {24, 10, 30, 22};
  l.staff_list_button = {140, 6, 65, 26};
  // Each second button of a pair stands one pixel right of the first.
  l.type_list_button = {l.staff_list_button.Right() + 1, 6, 65, 26};
  // Wide enough for a name of two characters beside its arrow; the list
  // that drops down shows whole names.
  l.type_selector = {278, 7, 62, 24};
  l.type_mode_button = {345, 6, 55, 26};
  l.mark_mode_button = {l.type_mode_button.Right() + 1, 6, 55, 26};
  l.month_label = {495, 6, 80, 27};
  l.previous_month_button = {577, 6, 16, 26};
  l.next_month_button = {594, 6, 16, 26};
  l.save_button = {613, 6, 40, 26};
  l.export_button = {686, 6, 55, 26};
  l.print_button = {750, 6, 50, 26};

  const GridSizes totals = TotalsGridSizes();
  l.totals_grid = {1, 1, totals.CellRightEdge(TotalsGrid::kColumns - 1) + 2,
                   totals.CellBottomEdge(TotalsGrid::kRows - 1) + 2};

  l.conditions_button = {704, 8, 76, 26};
  l.auto_fill_button = {784, 8, 76, 26};
  // Two lines: the staff missing, then the days short of a skill.
  l.shortfall_label = {704, 40, 160, 44};

  l.hint_panel = {0, 2, 360, 25};
  l.unsaved_panel = {362, 2, 50, 25};
  l.hint_label = {2, 3, l.hint_panel.width - 5, kStatusBarHeight - 6};

  // The vertical line runs from under the header row to the bottom of the
  // last staff row; it is measured while every row is still 21 high, which
  // the header row's 40 pixels then make up for. The horizontal line spans
  // the day and count columns.
  GridSizes even = RosterGridSizes(roster_rows);
  std::fill(even.row_heights.begin(), even.row_heights.end(), kRowHeight);
  l.vertical_line = {0, 43, 1, even.CellBottomEdge(std::max(roster_rows, 2) - 2) - 1};
  const GridSizes roster = RosterGridSizes(roster_rows);
  l.horizontal_line = {73, 0, roster.CellRightEdge(RosterGrid::kColumns - 1) - 73, 1};

  l.export_menu_offset = {20, -18};
  FitToClientHeight(l, kFirstClientHeight);
  return l;
}

void FitToClientHeight(WindowLayout& l, int client_height) {
  const int status_top = client_height - kStatusBarHeight;
  const int totals_top = status_top - TotalsPanelHeight();
  const int tool_top = totals_top - kToolPanelHeight;
  l.roster_grid = {0, 0, kClientWidth, std::max(0, tool_top)};
  l.tool_panel = {0, tool_top, kClientWidth, kToolPanelHeight};
  l.totals_panel = {0, totals_top, kClientWidth, TotalsPanelHeight()};
  l.status_bar = {0, status_top, kClientWidth, kStatusBarHeight};
}

}  // namespace rotab
