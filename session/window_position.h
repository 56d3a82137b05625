// Where the window comes up: the position stored at the last close, when the
// window can still be grabbed there, else the position of a first start;
// either moved as far as needed to lie within the work area of its screen.
#pragma once

#include <vector>

namespace rotab {

// The window's left and top edges (its frame's), in screen pixels.
struct WindowPosition {
  int left = 30;
  int top = 100;
  bool operator==(const WindowPosition&) const = default;
};

// A screen's rectangle on the desktop, in screen pixels: its work area, the
// part that no task bar covers.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The smallest piece of the title bar that one screen must show for the
// stored position to count: enough to see it and grab it with the mouse.
inline constexpr int kGrabbableWidth = 100;
inline constexpr int kGrabbableHeight = 20;

// The stored position when at least kGrabbableWidth x kGrabbableHeight pixels
// of the title bar at that position lie on one of `screens` (all of it where
// the title bar is smaller); otherwise the default position. The title bar is
// the top `title_bar_height` pixels of the `frame_width` wide frame.
WindowPosition PositionToUse(const WindowPosition& stored, int frame_width, int title_bar_height,
                             const std::vector<ScreenArea>& screens);

// The window `frame_width` x `frame_height` at `position`, moved left and up
// as far as needed for it to end within the screen it lies most on (the
// first screen when it lies on none): a window at 150 % or one whose
// position was stored on a larger screen would otherwise hang over the
// edge. A window wider or higher than the screen starts at its left or top
// edge, its title bar in view.
WindowPosition KeepOnScreen(const WindowPosition& position, int frame_width, int frame_height,
                            const std::vector<ScreenArea>& screens);

}  // namespace rotab
