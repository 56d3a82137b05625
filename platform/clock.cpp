#include "platform/clock.h"

#include "platform/system_clock.h"

namespace rotab::platform {
namespace {

std::optional<CalendarDay>& FixedToday() {
  static std::optional<CalendarDay> day;
  return day;
}

}  // namespace

CalendarDay Today() { return FixedToday() ? *FixedToday() : SystemLocalDate(); }

void SetTodayForTesting(std::optional<CalendarDay> day) { FixedToday() = day; }

}  // namespace rotab::platform
