#include "platform/clock.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {
namespace {

std::optional<CalendarDay>& FixedToday() {
  static std::optional<CalendarDay> day;
  return day;
}

}  // namespace

CalendarDay Today() {
  if (FixedToday()) return *FixedToday();
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

void SetTodayForTesting(std::optional<CalendarDay> day) { FixedToday() = day; }

}  // namespace rotab::platform
