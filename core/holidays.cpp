#include "core/holidays.h"

#include <cstdint>

namespace rotab {
namespace {

constexpr int kMonday = 1;
constexpr int kSunday = 0;

// The n-th Monday of a month (n from 1).
int NthMonday(int year, int month, int n) {
  const int first = Weekday(Date{year, month, 1});
  const int first_monday = 1 + (kMonday - first + 7) % 7;
  return first_monday + 7 * (n - 1);
}

// The usual approximation of the equinox days for 1980 to 2099, in whole
// millionths so that no floating point rounding can move a day:
//   day = floor(base + 0.242194 × (year − 1980)) − floor((year − 1980) / 4)
int EquinoxDay(int year, std::int64_t base_millionths) {
  const int y = year - 1980;
  const std::int64_t fraction = base_millionths + 242194LL * y;
  return static_cast<int>(fraction / 1000000) - y / 4;
}
int VernalEquinoxDay(int year) { return EquinoxDay(year, 20843100); }
int AutumnalEquinoxDay(int year) { return EquinoxDay(year, 23248800); }

// The national holidays proper (国民の祝日 and the one-off days that count as
// such), without substitutes and days between holidays.
const char* NationalHolidayName(const Date& d) {
  const int y = d.year, m = d.month, day = d.day;
  switch (m) {
    case 1:
      if (day == 1) return "元日";
      if (y < 2000 ? day == 15 : day == NthMonday(y, 1, 2)) return "成人の日";
      break;
    case 2:
      if (day == 11) return "建国記念の日";
      if (y >= 2020 && day == 23) return "天皇誕生日";
      if (y == 1989 && day == 24) return "昭和天皇の大喪の礼";
      break;
    case 3:
      if (day == VernalEquinoxDay(y)) return "春分の日";
      break;
    case 4:
      if (day == 29) {
        if (y < 1989) return "天皇誕生日";
        return y < 2007 ? "みどりの日" : "昭和の日";
      }
      break;
    case 5:
      if (day == 3) return "憲法記念日";
      if (day == 4 && y >= 2007) return "みどりの日";
      if (day == 5) return "こどもの日";
      if (y == 2019 && day == 1) return "天皇の即位の日";
      break;
    case 6:
      if (y == 1993 && day == 9) return "皇太子徳仁親王の結婚の儀";
      break;
    case 7:
      if (y == 2020) return day == 23 ? "海の日" : day == 24 ? "スポーツの日" : nullptr;
      if (y == 2021) return day == 22 ? "海の日" : day == 23 ? "スポーツの日" : nullptr;
      if (y >= 1996 && day == (y < 2003 ? 20 : NthMonday(y, 7, 3))) return "海の日";
      break;
    case 8:
      if (y == 2020) return day == 10 ? "山の日" : nullptr;
      if (y == 2021) return day == 8 ? "山の日" : nullptr;
      if (y >= 2016 && day == 11) return "山の日";
      break;
    case 9:
      if (day == (y < 2003 ? 15 : NthMonday(y, 9, 3))) return "敬老の日";
      if (day == AutumnalEquinoxDay(y)) return "秋分の日";
      break;
    case 10:
      if (y == 2020 || y == 2021) break;  // moved to July for the Olympic Games
      if (y < 2000 && day == 10) return "体育の日";
      if (y >= 2000 && day == NthMonday(y, 10, 2)) return y < 2020 ? "体育の日" : "スポーツの日";
      if (y == 2019 && day == 22) return "即位礼正殿の儀";
      break;
    case 11:
      if (day == 3) return "文化の日";
      if (day == 23) return "勤労感謝の日";
      if (y == 1990 && day == 12) return "即位礼正殿の儀";
      break;
    case 12:
      if (y >= 1989 && y <= 2018 && day == 23) return "天皇誕生日";
      break;
  }
  return nullptr;
}

bool IsNationalHoliday(const Date& d) { return NationalHolidayName(d) != nullptr; }

// A national holiday on a Sunday gives the next day off: until 2006 only the
// Monday, from 2007 the first following day that is no national holiday.
bool IsSubstituteHoliday(const Date& d) {
  if (IsNationalHoliday(d)) return false;
  Date before = AddDays(d, -1);
  if (d.year < 2007) {
    return Weekday(before) == kSunday && IsNationalHoliday(before);
  }
  while (IsNationalHoliday(before)) {
    if (Weekday(before) == kSunday) return true;
    before = AddDays(before, -1);
  }
  return false;
}

// A day between two national holidays is a holiday too; until 2006 not
// when it was a Sunday or already a substitute holiday.
bool IsDayBetweenHolidays(const Date& d) {
  if (d < Date{1985, 12, 27} || IsNationalHoliday(d)) return false;
  if (!IsNationalHoliday(AddDays(d, -1)) || !IsNationalHoliday(AddDays(d, 1))) return false;
  if (d.year < 2007 && (Weekday(d) == kSunday || IsSubstituteHoliday(d))) return false;
  return true;
}

}  // namespace

std::string HolidayName(const Date& date) {
  if (const char* name = NationalHolidayName(date)) return name;
  if (IsSubstituteHoliday(date)) return "振替休日";
  if (IsDayBetweenHolidays(date)) return "国民の休日";
  return {};
}

DayClass DayClassOf(const Date& date) {
  const int weekday = Weekday(date);
  if (weekday == kSunday || IsHoliday(date)) return DayClass::kSundayOrHoliday;
  return weekday == 6 ? DayClass::kSaturday : DayClass::kWeekday;
}

}  // namespace rotab
