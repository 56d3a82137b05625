#include <time.h>

#include "platform/clock.h"

namespace rotab::platform {
namespace {

std::optional<CalendarDay>& FixedToday() {
  static std::optional<CalendarDay> day;
  return day;
}

}  // namespace

CalendarDay Today() {
  if (FixedToday()) return *FixedToday();
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodayForTesting(std::optional<CalendarDay> day) { FixedToday() = day; }

}  // namespace rotab::platform
