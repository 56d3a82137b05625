// Today's local date and the time of day, behind a seam so that tests can fix
// them.
#pragma once

#include <optional>

namespace rotab::platform {

struct CalendarDay {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct LocalTime {
  CalendarDay day;
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
};

// The local date of the machine, or the fixed date set for a test.
CalendarDay Today();

// The local date and time of the machine, or the fixed time set for a test.
LocalTime Now();

// Fixes the date Today() answers (Now() then answers its midnight);
// std::nullopt gives the machine's clock back.
void SetTodayForTesting(std::optional<CalendarDay> day);

// Fixes the time Now() answers, and its date for Today(); std::nullopt gives
// the machine's clock back.
void SetNowForTesting(std::optional<LocalTime> time);

}  // namespace rotab::platform
