// The message boxes' layout: one line of the box for each line of the text,
// as wide as a screen keeps, a scrolling list past twenty lines.
#include <gtest/gtest.h>

#include <vector>

#include "window/message_box_layout.h"

namespace rotab {
namespace {

TEST(MessageBoxLayout, EachLineStaysOneLineUpToAWidthAScreenKeeps) {
  const struct {
    const char* what;
    std::vector<int> widths;
    int text_width, text_height;
    bool scrolls;
  } cases[] = {
      {"a fill's shortfall list", {300, 620, 410}, 624, 54, false},
      {"a short message: room for the title", {50}, 240, 18, false},
      {"a line wider than a screen keeps wraps", {900, 100}, 720, 54, false},
      {"twenty lines still stand", std::vector<int>(20, 600), 604, 360, false},
      {"more scroll, with room for the bar", std::vector<int>(25, 400), 432, 368, true},
  };
  for (const auto& c : cases) {
    const MessageBoxLayout layout = LayOutMessageBox(c.widths, 18);
    EXPECT_EQ(layout.text.width, c.text_width) << c.what;
    EXPECT_EQ(layout.text.height, c.text_height) << c.what;
    EXPECT_EQ(layout.scrolls, c.scrolls) << c.what;
    // Icon, text and button apart, all inside the box.
    EXPECT_FALSE(layout.icon.Intersects(layout.text)) << c.what;
    EXPECT_GE(layout.ok_button.y, layout.text.Bottom()) << c.what;
    EXPECT_LE(layout.text.Right(), layout.client.width) << c.what;
    EXPECT_LE(layout.ok_button.Right(), layout.client.width) << c.what;
    EXPECT_LE(layout.ok_button.Bottom(), layout.client.height) << c.what;
  }
}

TEST(MessageBoxLayout, LinesSplitAtLineFeeds) {
  EXPECT_EQ(MessageLines("a\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(MessageLines("one"), std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace rotab
