#include "core/date.h"

#include <cstdio>

namespace rotab {

Date Date::FromCalendarDay(const platform::CalendarDay& day) {
  return Date{day.year, day.month, day.day};
}

namespace {
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days since 1970-01-01 (proleptic Gregorian), and back.
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return Date{y, m, d};
}
}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

Date AddMonths(const Date& date, int months) {
  const int index = date.year * 12 + (date.month - 1) + months;
  Date result{index / 12, index % 12 + 1, date.day};
  const int length = DaysInMonth(result.year, result.month);
  if (result.day > length) result.day = length;
  return result;
}

Date AddDays(const Date& date, int days) {
  return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days);
}

int Weekday(const Date& date) {
  // 1970-01-01 was a Thursday.
  const long days = DaysFromCivil(date.year, date.month, date.day);
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string FormatYearSlashMonth(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d", date.year, date.month);
  return text;
}

std::string FormatYearMonth(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d", date.year, date.month);
  return text;
}

Date Today() { return Date::FromCalendarDay(platform::Today()); }

}  // namespace rotab
