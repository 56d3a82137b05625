// Today's local date, behind a seam so that tests can fix "today".
#pragma once

#include <optional>

namespace rotab::platform {

struct CalendarDay {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// The local date of the machine, or the fixed date set for a test.
CalendarDay Today();

// Fixes the date Today() answers; std::nullopt gives the machine's date back.
void SetTodayForTesting(std::optional<CalendarDay> day);

}  // namespace rotab::platform
