// Japanese public holidays, computed from the law's rules as they stood in
// each year, so nothing has to be downloaded or updated by hand: the national
// holidays (国民の祝日) with their changes, the one-off days of the imperial
// ceremonies, the substitute holidays (振替休日) and the days between two
// holidays (国民の休日).
//
// Exact from 1980 to 2099. Later years follow today's law; 春分の日 and 秋分の日
// come from the usual approximation of the equinox, which holds for 1980 to
// 2099 (the government fixes each year's equinox days a year ahead). A change
// of the law needs a new release.
#pragma once

#include <string>

#include "core/date.h"

namespace rotab {

// The holiday's name in UTF-8 ("文化の日", "振替休日", "国民の休日", …), or "" on a
// day that is no public holiday.
std::string HolidayName(const Date& date);

inline bool IsHoliday(const Date& date) { return !HolidayName(date).empty(); }

// How a day counts for staffing: a public holiday counts as a Sunday, also
// when it falls on a Saturday.
enum class DayClass { kWeekday = 0, kSaturday = 1, kSundayOrHoliday = 2 };
inline constexpr int kDayClassCount = 3;

DayClass DayClassOf(const Date& date);

}  // namespace rotab
