#include "session/window_position.h"

#include <algorithm>

namespace rotab {

WindowPosition PositionToUse(const WindowPosition& stored, int frame_width, int title_bar_height,
                             const std::vector<ScreenArea>& screens) {
  const int wanted_width = std::min(kGrabbableWidth, frame_width);
  const int wanted_height = std::min(kGrabbableHeight, title_bar_height);
  // 64-bit edges: a hand-edited position far off plus the frame's size must
  // not overflow.
  const long long left = stored.left;
  const long long top = stored.top;
  const long long right = left + frame_width;
  const long long bottom = top + title_bar_height;
  for (const ScreenArea& screen : screens) {
    const long long visible_width = std::min<long long>(right, 0LL + screen.left + screen.width) -
                                    std::max<long long>(left, screen.left);
    const long long visible_height = std::min<long long>(bottom, 0LL + screen.top + screen.height) -
                                     std::max<long long>(top, screen.top);
    if (wanted_width > 0 && wanted_height > 0 && visible_width >= wanted_width &&
        visible_height >= wanted_height) {
      return stored;
    }
  }
  return WindowPosition{};
}

WindowPosition KeepOnScreen(const WindowPosition& position, int frame_width, int frame_height,
                            const std::vector<ScreenArea>& screens) {
  if (screens.empty()) return position;
  const long long left = position.left, top = position.top;
  const long long right = left + frame_width, bottom = top + frame_height;
  const ScreenArea* home = &screens.front();
  long long most = 0;
  for (const ScreenArea& screen : screens) {
    const long long width = std::min<long long>(right, 0LL + screen.left + screen.width) -
                            std::max<long long>(left, screen.left);
    const long long height = std::min<long long>(bottom, 0LL + screen.top + screen.height) -
                             std::max<long long>(top, screen.top);
    if (width > 0 && height > 0 && width * height > most) {
      most = width * height;
      home = &screen;
    }
  }
  const auto keep = [](long long at, long long size, int start, int length) {
    at = std::min<long long>(at, 0LL + start + length - size);
    return static_cast<int>(std::max<long long>(at, start));
  };
  return {keep(left, frame_width, home->left, home->width),
          keep(top, frame_height, home->top, home->height)};
}

}  // namespace rotab
