#include <gtest/gtest.h>

#include "platform/clock.h"

namespace rotab::platform {
namespace {

TEST(ClockTest, TodayCanBeFixedAndGivenBack) {
  SetTodayForTesting(CalendarDay{1999, 12, 31});
  const CalendarDay fixed = Today();
  EXPECT_EQ(fixed.year, 1999);
  EXPECT_EQ(fixed.month, 12);
  EXPECT_EQ(fixed.day, 31);

  SetTodayForTesting(std::nullopt);
  const CalendarDay today = Today();
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.day, 31);
}

TEST(ClockTest, TheTimeCanBeFixedWithItsDate) {
  SetNowForTesting(LocalTime{{2026, 12, 12}, 17, 45, 30});
  const LocalTime now = Now();
  EXPECT_EQ(now.hour, 17);
  EXPECT_EQ(now.minute, 45);
  EXPECT_EQ(now.second, 30);
  EXPECT_EQ(Today().day, 12);

  SetTodayForTesting(CalendarDay{1999, 12, 31});
  EXPECT_EQ(Now().day.year, 1999);
  EXPECT_EQ(Now().hour, 0);

  SetNowForTesting(std::nullopt);
  const LocalTime machine = Now();
  EXPECT_GE(machine.day.year, 2024);
  EXPECT_LE(machine.hour, 23);
  EXPECT_LE(machine.minute, 59);
  EXPECT_LE(machine.second, 59);
}

}  // namespace
}  // namespace rotab::platform
