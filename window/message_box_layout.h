// The window's message boxes, laid out for their text: wide enough for each
// line on one line (a list of the days a fill left short reads one day to a
// line), up to a width a screen keeps; a text of more lines than a box
// should hold shows them in a list that scrolls. The shells measure the
// lines in the box's font; the places are in pixels at 96 DPI.
#pragma once

#include <string>
#include <vector>

#include "window/geometry.h"

namespace rotab {

inline constexpr int kMessageTextMaxWidth = 720;
inline constexpr int kMessageMostLines = 20;

struct MessageBoxLayout {
  Size client;
  Rect icon;
  Rect text;  // the text's place; a scrolling list's includes its scroll bar
  bool scrolls = false;
  Rect ok_button;
};

// The lines of a message (UTF-8), as the box shows them.
std::vector<std::string> MessageLines(const std::string& text);

// `line_widths`: each line's width in the box's font, `line_height` a
// line's height. A line wider than kMessageTextMaxWidth wraps and counts as
// as many lines as it takes.
MessageBoxLayout LayOutMessageBox(const std::vector<int>& line_widths, int line_height);

}  // namespace rotab
