#include <gtest/gtest.h>

#include "core/date.h"

namespace rotab {
namespace {

TEST(Date, MovingByMonthsKeepsTheDayReducedToShorterMonths) {
  EXPECT_EQ(AddMonths({2025, 3, 31}, -1), (Date{2025, 2, 28}));
  EXPECT_EQ(AddMonths({2024, 3, 31}, -1), (Date{2024, 2, 29}));
  EXPECT_EQ(AddMonths({2025, 12, 15}, 1), (Date{2026, 1, 15}));
  EXPECT_EQ(AddMonths({2026, 1, 10}, -2), (Date{2025, 11, 10}));
}

TEST(Date, DaysAndWeekdaysAcrossMonthAndYearEnds) {
  EXPECT_EQ(AddDays({2024, 12, 31}, 1), (Date{2025, 1, 1}));
  EXPECT_EQ(AddDays({2024, 3, 1}, -1), (Date{2024, 2, 29}));
  EXPECT_EQ(Weekday({2025, 2, 21}), 5);  // Friday
  EXPECT_EQ(Weekday({2025, 3, 2}), 0);   // Sunday
  EXPECT_EQ(FormatYearSlashMonth({2025, 3, 1}), "2025/03");
  EXPECT_EQ(FormatYearMonth({2025, 3, 1}), "202503");
}

}  // namespace
}  // namespace rotab
