#include <gtest/gtest.h>

#include <vector>

#include "session/window_position.h"

namespace rotab {
namespace {

// A window 900 wide with a title bar 30 high, on a 1920 x 1080 screen and a
// second 1280 x 1024 one to its left.
constexpr int kWidth = 900;
constexpr int kTitleBar = 30;
const std::vector<ScreenArea> kScreens = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};

TEST(WindowPosition, TheStoredPositionOnlyWhereTheTitleBarCanBeGrabbed) {
  const WindowPosition kDefault{30, 100};
  const struct {
    const char* what;
    WindowPosition stored;
    WindowPosition used;
  } cases[] = {
      {"on the screen", {200, 150}, {200, 150}},
      {"on the second screen", {-1000, 500}, {-1000, 500}},
      {"a corner only (12 x 7 pixels)", {-860, -540}, kDefault},
      {"title bar above the screen", {200, -25}, kDefault},
      {"20 rows of the title bar", {200, -10}, {200, -10}},
      {"19 rows of the title bar", {200, -11}, kDefault},
      {"100 columns at the right", {1820, 500}, {1820, 500}},
      {"99 columns at the right", {1821, 500}, kDefault},
      {"title bar below the screens", {200, 1070}, kDefault},
      {"far off", {1'000'000, -1'000'000}, kDefault},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionToUse(c.stored, kWidth, kTitleBar, kScreens), c.used) << c.what;
  }
}

TEST(WindowPosition, TheGrabbablePieceMustLieOnOneScreen) {
  // A frame 150 wide: 75 columns on each screen.
  EXPECT_EQ(PositionToUse({-75, 500}, 150, kTitleBar, kScreens), WindowPosition{});
  EXPECT_EQ(PositionToUse({-50, 500}, 150, kTitleBar, kScreens), (WindowPosition{-50, 500}));
}

TEST(WindowPosition, ASmallTitleBarNeedsOnlyToShowWhole) {
  EXPECT_EQ(PositionToUse({200, 0}, 80, 18, kScreens), (WindowPosition{200, 0}));
  EXPECT_EQ(PositionToUse({200, -1}, 80, 18, kScreens), WindowPosition{});
  EXPECT_EQ(PositionToUse({200, 150}, kWidth, kTitleBar, {}), WindowPosition{});
}

// A window 1324 x 859 (872 x 547 at 150 %, with its frame).
TEST(WindowPosition, TheWindowIsKeptWithinTheScreenItLiesMostOn) {
  const std::vector<ScreenArea> laptop = {{0, 0, 1366, 728}};
  const struct {
    const char* what;
    WindowPosition at;
    std::vector<ScreenArea> screens;
    WindowPosition kept;
  } cases[] = {
      {"within", {20, 30}, kScreens, {20, 30}},
      {"over the right and bottom edges", {900, 500}, kScreens, {596, 221}},
      {"higher than the work area", {30, 100}, laptop, {30, 0}},
      {"wider than the work area", {30, 0}, {{0, 0, 1280, 1024}}, {0, 0}},
      {"mostly on the second screen", {-1000, 400}, kScreens, {-1280, 165}},
      {"over the left and top edges", {-50, -20}, {{0, 0, 1920, 1080}}, {0, 0}},
      {"on no screen: the first", {5000, 5000}, kScreens, {596, 221}},
      {"no screen known", {5000, 5000}, {}, {5000, 5000}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepOnScreen(c.at, 1324, 859, c.screens), c.kept) << c.what;
}

}  // namespace
}  // namespace rotab
