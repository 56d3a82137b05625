// The window's lengths on a screen of any pixel density. The layout, the
// grids' sizes and the font sizes are worked out at 96 dots per inch, a
// pixel each; a shell that draws at another density (a screen scaled to
// 125 % or 150 %) multiplies them by dpi / 96 here, so that the window keeps
// its proportions and stays sharp, and turns pointer positions back into the
// layout's pixels before the window model sees them. At 96 every length
// stays as it is.
#pragma once

#include "window/geometry.h"
#include "window/layout.h"

namespace rotab {

class DpiScale {
 public:
  static constexpr int kLayoutDpi = 96;

  explicit DpiScale(int dpi = kLayoutDpi) : dpi_(dpi > 0 ? dpi : kLayoutDpi) {}

  int dpi() const { return dpi_; }
  bool IsIdentity() const { return dpi_ == kLayoutDpi; }

  // A length or coordinate of the layout on screen, to the nearest pixel.
  int Length(int layout_pixels) const;
  // A coordinate on screen in the layout's pixels, to the nearest one.
  int ToLayout(int screen_pixels) const;
  Point ToLayout(const Point& screen_point) const;

  // A rectangle's edges are scaled, not its size, so that rectangles that
  // meet in the layout still meet on screen; a rectangle at least a pixel
  // wide or high stays so.
  Rect Of(const Rect& layout_rect) const;
  Point Of(const Point& layout_point) const;

  // A grid's sizes: every grid line moves to its scaled place and stays
  // 1 pixel wide, the cells take the pixels between the lines.
  GridSizes Of(const GridSizes& layout_sizes) const;

  // A font's character height in pixels on screen (points: 1/72 inch).
  int FontHeight(const FontSpec& spec) const;

 private:
  int dpi_;
};

}  // namespace rotab
