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

}  // namespace
}  // namespace rotab::platform
