// Where every control of the main window stands, in fixed pixels: the same
// numbers for every toolkit. Each rectangle is in its parent's client
// coordinates (the parent is named beside it). The client area is 872 wide
// and 547 high at first; only its height can change, and then the tool
// panel, the totals panel and the status bar keep their heights at the
// bottom while the roster grid takes what is left.
#pragma once

#include <vector>

#include "window/colours.h"
#include "window/geometry.h"

namespace rotab {

inline constexpr int kClientWidth = 872;
inline constexpr int kFirstClientHeight = 547;
inline constexpr int kMinClientHeight = 450;

// The tallest the window may be, frame and title bar included: 8/10 of the
// screen's height.
int MaxWindowHeight(int screen_height);

// The faces the window names. A shell maps each to a font of its toolkit.
enum class FontRole {
  kWindow,        // "ＭＳ Ｐゴシック" 12 px: the window's own
  kGridControl,   // "ＭＳ Ｐゴシック" 13 px: both grids' own
  kButton,        // "MS UI Gothic" 15 px: buttons and the closing-rule group
  kClosingDay,    // "MS UI Gothic" 16 px: the closing-day box
  kTypeSelector,  // "ＭＳ ゴシック" 16 px
  kMonthLabel,    // "Georgia" 20 px
  kHint,          // "MS UI Gothic" 11 pt: the status hint
  kCell,          // "Tahoma" 11 pt: every cell's text
  kCellBold,      // "Tahoma Bold" 11 pt: the totals grid's row labels
};

struct FontSpec {
  const char* face;  // UTF-8
  int size;
  bool in_points;  // else pixels
  bool bold;
};
FontSpec FontOf(FontRole role);

// Column widths and row heights of a grid; lines between cells are 1 pixel.
struct GridSizes {
  std::vector<int> column_widths;
  std::vector<int> row_heights;

  // The exclusive right edge of column `col` and bottom edge of row `row`,
  // measured from the grid's client origin, lines counted before them.
  int CellRightEdge(int col) const;
  int CellBottomEdge(int row) const;
};

// The roster grid for `rows` rows (header row included) and the totals grid.
GridSizes RosterGridSizes(int rows);
GridSizes TotalsGridSizes();

struct WindowLayout {
  // Children of the client area.
  Rect roster_grid;
  Rect tool_panel;
  Rect totals_panel;
  Rect status_bar;

  // Children of the tool panel.
  Rect rule_holder;         // the closing-rule area, with its hint
  Rect rule_frame;          // in rule_holder
  Rect rule_group;          // in rule_frame: the two options
  Rect closing_day_option;  // in rule_group: the option captioned by the box
  Rect month_end_option;    // in rule_group: "末日"
  Rect closing_day_box;     // in rule_group
  Rect staff_list_button;
  Rect type_list_button;
  Rect type_selector;
  Rect type_mode_button;
  Rect mark_mode_button;
  Rect month_label;
  Rect previous_month_button;
  Rect next_month_button;
  Rect save_button;
  Rect export_button;
  Rect print_button;

  Rect totals_grid;  // in totals_panel
  // In totals_panel, right of the totals grid: the button that opens the
  // work conditions and the summary of what the days lack.
  Rect conditions_button;
  Rect auto_fill_button;  // 自動作成, right of 勤務条件
  Rect shortfall_label;

  // Children of the status bar.
  Rect hint_panel;
  Rect unsaved_panel;
  Rect hint_label;

  // The crosshair lines, children of the roster grid control (its 1-pixel
  // border included). Only the vertical line's x and the horizontal line's
  // y move later.
  Rect vertical_line;
  Rect horizontal_line;

  // Where the export's menu opens, from the export button's top left corner
  // on the screen.
  Point export_menu_offset;
};

// The layout after start-up for a roster of `roster_rows` rows (staff rows
// plus the header row), at the first client height.
WindowLayout StartupLayout(int roster_rows);

// The bottom panels moved to a new client height; the roster grid follows.
void FitToClientHeight(WindowLayout& layout, int client_height);

}  // namespace rotab
