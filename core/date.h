// Whole calendar days, as the month switch and the period need them.
#pragma once

#include <compare>
#include <string>

#include "platform/clock.h"

namespace rotab {

struct Date {
  int year = 0;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  static Date FromCalendarDay(const platform::CalendarDay& day);
  auto operator<=>(const Date&) const = default;
};

int DaysInMonth(int year, int month);

// Moves a date by whole months, keeping the day of the month, reduced to the
// last day of a shorter month (31 March back one month is 28/29 February).
Date AddMonths(const Date& date, int months);
Date AddDays(const Date& date, int days);

// 0 = Sunday ... 6 = Saturday.
int Weekday(const Date& date);

std::string FormatYearSlashMonth(const Date& date);  // "yyyy/mm"
std::string FormatYearMonth(const Date& date);       // "yyyymm"

// Today's local date, through the platform's seam.
Date Today();

}  // namespace rotab
