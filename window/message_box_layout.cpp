#include "window/message_box_layout.h"

#include <algorithm>

namespace rotab {
namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
// Room for the title and the OK button however short the text.
constexpr int kMinTextWidth = 240;
constexpr int kScrollBarWidth = 20;
constexpr int kButtonWidth = 80, kButtonHeight = 26;

}  // namespace

std::vector<std::string> MessageLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

MessageBoxLayout LayOutMessageBox(const std::vector<int>& line_widths, int line_height) {
  int widest = 0;
  int lines = 0;
  for (int width : line_widths) {
    widest = std::max(widest, width);
    lines += std::max(1, (width + kMessageTextMaxWidth - 1) / kMessageTextMaxWidth);
  }
  MessageBoxLayout layout;
  layout.scrolls = lines > kMessageMostLines;
  // A little room at the line ends: the shells' text controls keep a margin.
  int text_width = std::clamp(widest + 4, kMinTextWidth, kMessageTextMaxWidth);
  if (layout.scrolls) text_width += kScrollBarWidth + 8;
  const int text_height =
      std::min(lines, kMessageMostLines) * line_height + (layout.scrolls ? 8 : 0);
  layout.icon = {kMargin, kMargin, kIconSize, kIconSize};
  // A text of one or two lines stands level with the icon's middle.
  const int text_top = kMargin + std::max(0, (kIconSize - text_height) / 2);
  layout.text = {kMargin + kIconSize + kIconGap, text_top, text_width, text_height};
  const int body_bottom = std::max(layout.icon.Bottom(), layout.text.Bottom());
  layout.client = {layout.text.Right() + kMargin, body_bottom + kMargin + kButtonHeight + 12};
  layout.ok_button = {layout.client.width - kMargin - kButtonWidth,
                      layout.client.height - 12 - kButtonHeight, kButtonWidth, kButtonHeight};
  return layout;
}

}  // namespace rotab
