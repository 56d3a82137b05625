// Plain pixel geometry for the window model: points, sizes and rectangles in
// a viewport's coordinates, with no toolkit behind them. A rectangle's left
// and top edges are inside it, its right and bottom edges (x + width,
// y + height) are not.
#pragma once

#include <algorithm>

namespace rotab {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }    // exclusive
  int Bottom() const { return y + height; }  // exclusive
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  bool Intersects(const Rect& other) const { return !Intersected(other).IsEmpty(); }
  // The common part; the empty Rect{} when there is none.
  Rect Intersected(const Rect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(Right(), other.Right());
    const int bottom = std::min(Bottom(), other.Bottom());
    if (IsEmpty() || other.IsEmpty() || left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace rotab
