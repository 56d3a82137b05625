// Plain pixel geometry for the window model: points, sizes and rectangles in
// a control's client coordinates. A rectangle's left and top edges are
// inside it, its right and bottom edges (x + width, y + height) are not.
#pragma once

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

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(const Point& p) const {
    return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom();
  }
  bool Intersects(const Rect& other) const {
    return !IsEmpty() && !other.IsEmpty() && x < other.Right() && other.x < Right() &&
           y < other.Bottom() && other.y < Bottom();
  }
  Rect Intersected(const Rect& other) const {
    if (!Intersects(other)) return {};
    const int left = x > other.x ? x : other.x;
    const int top = y > other.y ? y : other.y;
    const int right = Right() < other.Right() ? Right() : other.Right();
    const int bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
    return {left, top, right - left, bottom - top};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace rotab
