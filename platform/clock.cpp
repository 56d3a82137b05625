#include "platform/clock.h"

#include "platform/system_clock.h"

namespace rotab::platform {
namespace {

std::optional<LocalTime>& FixedNow() {
  static std::optional<LocalTime> time;
  return time;
}

}  // namespace

CalendarDay Today() { return Now().day; }

LocalTime Now() { return FixedNow() ? *FixedNow() : SystemLocalTime(); }

void SetTodayForTesting(std::optional<CalendarDay> day) {
  FixedNow() = day ? std::optional<LocalTime>(LocalTime{*day}) : std::nullopt;
}

void SetNowForTesting(std::optional<LocalTime> time) { FixedNow() = time; }

}  // namespace rotab::platform
