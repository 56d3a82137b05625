#include <gtest/gtest.h>

#include "core/holidays.h"

namespace rotab {
namespace {

struct HolidayCase {
  Date date;
  const char* name;  // "" for a day that is no holiday
};

TEST(HolidayName, FollowsEachRuleAndItsChangeoverYears) {
  const HolidayCase cases[] = {
      // Fixed days and their changes.
      {{2026, 1, 1}, "元日"},
      {{1999, 1, 15}, "成人の日"},
      {{2000, 1, 15}, ""},
      {{2000, 1, 10}, "成人の日"},  // the second Monday from 2000
      {{1988, 4, 29}, "天皇誕生日"},
      {{1989, 4, 29}, "みどりの日"},
      {{2007, 4, 29}, "昭和の日"},
      {{2006, 5, 4}, "国民の休日"},
      {{2007, 5, 4}, "みどりの日"},
      {{2018, 12, 23}, "天皇誕生日"},
      {{2019, 12, 23}, ""},
      {{2019, 2, 23}, ""},
      {{2020, 2, 23}, "天皇誕生日"},
      {{2015, 8, 11}, ""},
      {{2016, 8, 11}, "山の日"},
      {{1995, 7, 20}, ""},
      {{1996, 7, 20}, "海の日"},
      {{2003, 7, 21}, "海の日"},  // the third Monday from 2003
      {{2002, 9, 15}, "敬老の日"},
      {{2003, 9, 15}, "敬老の日"},  // the third Monday, by chance the 15th
      {{2004, 9, 20}, "敬老の日"},
      {{1999, 10, 10}, "体育の日"},
      {{2000, 10, 9}, "体育の日"},
      {{2019, 10, 14}, "体育の日"},
      {{2022, 10, 10}, "スポーツの日"},
      {{2026, 11, 3}, "文化の日"},
      {{2026, 11, 23}, "勤労感謝の日"},
      // Equinoxes.
      {{2026, 3, 20}, "春分の日"},
      {{2025, 3, 20}, "春分の日"},
      {{2023, 3, 21}, "春分の日"},
      {{2012, 9, 22}, "秋分の日"},
      {{2026, 9, 23}, "秋分の日"},
      {{1980, 3, 20}, "春分の日"},
      {{2099, 9, 23}, "秋分の日"},
      // Days between two holidays and substitute holidays.
      {{2009, 9, 22}, "国民の休日"},
      {{2015, 9, 22}, "国民の休日"},
      {{2026, 9, 22}, "国民の休日"},
      {{1997, 5, 4}, ""},  // a Sunday between two holidays, before 2007
      {{1987, 5, 4}, "振替休日"},
      {{2008, 5, 6}, "振替休日"},  // 5/4 on a Sunday
      {{2009, 5, 6}, "振替休日"},  // 5/3 on a Sunday
      {{2006, 1, 2}, "振替休日"},
      {{2023, 1, 2}, "振替休日"},
      // One-off days.
      {{1989, 2, 24}, "昭和天皇の大喪の礼"},
      {{1990, 11, 12}, "即位礼正殿の儀"},
      {{1993, 6, 9}, "皇太子徳仁親王の結婚の儀"},
      {{2019, 4, 30}, "国民の休日"},
      {{2019, 5, 1}, "天皇の即位の日"},
      {{2019, 5, 2}, "国民の休日"},
      {{2019, 5, 6}, "振替休日"},
      {{2019, 10, 22}, "即位礼正殿の儀"},
      {{2020, 7, 23}, "海の日"},
      {{2020, 7, 24}, "スポーツの日"},
      {{2020, 7, 20}, ""},
      {{2020, 8, 10}, "山の日"},
      {{2020, 8, 11}, ""},
      {{2020, 10, 12}, ""},
      {{2021, 7, 22}, "海の日"},
      {{2021, 7, 23}, "スポーツの日"},
      {{2021, 8, 8}, "山の日"},
      {{2021, 8, 9}, "振替休日"},
      {{2026, 12, 31}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HolidayName(c.date), c.name)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

// Every holiday of a year, Sundays included, as the government lists them.
TEST(HolidayName, GivesTheNumberOfHolidaysOfWholeYears) {
  const struct {
    int year;
    int holidays;
  } years[] = {{2015, 17}, {2016, 17}, {2018, 20}, {2019, 22}, {2020, 18},
               {2021, 17}, {2023, 17}, {2024, 21}, {2025, 19}, {2026, 18}};
  for (const auto& y : years) {
    int count = 0;
    for (Date d{y.year, 1, 1}; d.year == y.year; d = AddDays(d, 1)) count += IsHoliday(d);
    EXPECT_EQ(count, y.holidays) << y.year;
  }
}

TEST(DayClassOf, CountsAHolidayAsASundayEvenOnASaturday) {
  EXPECT_EQ(DayClassOf({2026, 12, 14}), DayClass::kWeekday);
  EXPECT_EQ(DayClassOf({2026, 12, 12}), DayClass::kSaturday);
  EXPECT_EQ(DayClassOf({2026, 12, 13}), DayClass::kSundayOrHoliday);
  EXPECT_EQ(DayClassOf({2026, 11, 3}), DayClass::kSundayOrHoliday);  // a Tuesday
  EXPECT_EQ(DayClassOf({2020, 10, 10}), DayClass::kSaturday);        // no holiday that year
  EXPECT_EQ(DayClassOf({2026, 1, 3}), DayClass::kSaturday);
  EXPECT_EQ(DayClassOf({2023, 2, 11}), DayClass::kSundayOrHoliday);  // a Saturday
}

}  // namespace
}  // namespace rotab
