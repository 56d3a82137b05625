// Helpers for the grid model's tests: printing, the roster grid's layout,
// presses, and a log of the select-cell callback.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "window/grid_model.h"

namespace rotab {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

inline void PrintTo(const GridModel::Selection& s, std::ostream* os) {
  *os << "[" << s.left << ", " << s.top << " - " << s.right << ", " << s.bottom << "]";
}

namespace testing {

// The roster grid as the window lays it out: 39 columns, a fixed header row
// and name column, 19-pixel day columns between a 70-pixel name column and
// 21-pixel count columns, 21-pixel rows.
inline void LayOutRoster(GridModel& grid, int rows, Size viewport = {872, 280}) {
  grid.SetDimensions(39, rows);
  grid.SetFixedCounts(1, 1);
  grid.SetDefaultRowHeight(21);
  grid.SetDefaultColumnWidth(19);
  grid.SetColumnWidth(0, 70);
  for (int c = 32; c <= 38; ++c) grid.SetColumnWidth(c, 21);
  grid.SetViewportSize(viewport);
}

inline std::string Cell(int col, int row) {
  return std::to_string(col) + "," + std::to_string(row);
}

inline Point Centre(const GridModel& grid, int col, int row) {
  const Rect r = grid.CellRect(col, row);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void Click(GridModel& grid, Point point, bool shift = false) {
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

}  // namespace testing
}  // namespace rotab
