#include "window/dpi_scale.h"

#include <algorithm>
#include <vector>

namespace rotab {
namespace {

// value * numerator / denominator to the nearest integer, halves away from
// zero.
int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

// Lengths that follow one another (column widths with a 1-pixel line after
// each) placed by their lines' scaled positions.
std::vector<int> ScaleRun(const std::vector<int>& lengths, const DpiScale& scale) {
  std::vector<int> scaled;
  scaled.reserve(lengths.size());
  int start = 0;         // where the cell begins in the layout
  int scaled_start = 0;  // and on screen
  for (int length : lengths) {
    const int line = start + length;  // the line after the cell
    const int scaled_line = std::max(scaled_start + (length > 0 ? 1 : 0), scale.Length(line));
    scaled.push_back(scaled_line - scaled_start);
    start = line + 1;
    scaled_start = scaled_line + 1;
  }
  return scaled;
}

}  // namespace

int DpiScale::Length(int layout_pixels) const {
  return MulDivRounded(layout_pixels, dpi_, kLayoutDpi);
}

int DpiScale::ToLayout(int screen_pixels) const {
  return MulDivRounded(screen_pixels, kLayoutDpi, dpi_);
}

Point DpiScale::ToLayout(const Point& p) const { return {ToLayout(p.x), ToLayout(p.y)}; }

Point DpiScale::Of(const Point& p) const { return {Length(p.x), Length(p.y)}; }

Rect DpiScale::Of(const Rect& r) const {
  const int left = Length(r.x);
  const int top = Length(r.y);
  int width = Length(r.Right()) - left;
  int height = Length(r.Bottom()) - top;
  if (r.width > 0) width = std::max(width, 1);
  if (r.height > 0) height = std::max(height, 1);
  return {left, top, width, height};
}

GridSizes DpiScale::Of(const GridSizes& sizes) const {
  return {ScaleRun(sizes.column_widths, *this), ScaleRun(sizes.row_heights, *this)};
}

int DpiScale::FontHeight(const FontSpec& spec) const {
  return spec.in_points ? MulDivRounded(spec.size, dpi_, 72) : Length(spec.size);
}

}  // namespace rotab
