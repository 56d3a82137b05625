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

}  // namespace rotab
