#include <gtest/gtest.h>

#include "core/day_headers.h"
#include "core/text.h"
#include "platform/error.h"

namespace rotab {
namespace {

struct PeriodCase {
  ClosingRule rule;
  const char* closing_day;
  Date target;
  Date first;  // the date of column 1
  int columns;
};

TEST(WriteDayHeaders, WritesOneHeaderPerDayOfThePeriod) {
  const auto M = ClosingRule::kMonthEnd;
  const auto C = ClosingRule::kClosingDay;
  const PeriodCase cases[] = {
      {M, "20", {2025, 2, 1}, {2025, 2, 1}, 28},   {M, "20", {2024, 2, 1}, {2024, 2, 1}, 29},
      {M, "20", {2025, 4, 1}, {2025, 4, 1}, 30},   {M, "20", {2025, 3, 1}, {2025, 3, 1}, 31},
      {C, "20", {2025, 3, 1}, {2025, 2, 21}, 28},  {C, "20", {2024, 3, 1}, {2024, 2, 21}, 29},
      {C, "20", {2025, 1, 1}, {2024, 12, 21}, 31}, {C, "20", {2025, 4, 1}, {2025, 3, 21}, 31},
      {C, "20", {2025, 5, 1}, {2025, 4, 21}, 30},  {C, "28", {2025, 3, 1}, {2025, 3, 1}, 28},
      {C, "1", {2025, 3, 1}, {2025, 2, 2}, 28},    {C, "05", {2025, 3, 1}, {2025, 2, 6}, 28},
  };
  for (const auto& c : cases) {
    Roster roster;
    roster.closing_rule = c.rule;
    roster.closing_day = c.closing_day;
    roster.target_month = c.target;
    for (int col = 1; col <= 31; ++col) roster.grid.SetText(col, 0, "old");
    WriteDayHeaders(roster);
    const std::string label = FormatYearSlashMonth(c.target) + " " + c.closing_day;
    EXPECT_EQ(roster.grid.PeriodLength(), c.columns) << label;
    for (int col = 1; col <= 31; ++col) {
      if (col <= c.columns) {
        EXPECT_EQ(roster.grid.Text(col, 0), DayHeaderText(AddDays(c.first, col - 1)))
            << label << " col " << col;
        EXPECT_EQ(DateOfDayColumn(roster, col), AddDays(c.first, col - 1))
            << label << " col " << col;
      } else {
        EXPECT_EQ(roster.grid.Text(col, 0), "") << label << " col " << col;
        EXPECT_EQ(DateOfDayColumn(roster, col), std::nullopt) << label << " col " << col;
      }
    }
  }
}

TEST(WriteDayHeaders, HeaderTextIsDayCrLfWeekdayInShiftJis) {
  Roster roster;
  roster.closing_rule = ClosingRule::kClosingDay;
  roster.closing_day = "20";
  roster.target_month = Date{2025, 3, 1};
  WriteDayHeaders(roster);
  EXPECT_EQ(roster.grid.Text(1, 0), "21\r\n\x8B\xE0");   // 21 February 2025, 金
  EXPECT_EQ(roster.grid.Text(28, 0), "20\r\n\x96\xD8");  // 20 March 2025, 木
  roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(roster);
  EXPECT_EQ(roster.grid.Text(1, 0), "1\r\n\x93\x79");    // 1 March 2025, 土
  EXPECT_EQ(roster.grid.Text(2, 0), "2\r\n\x93\xFA");    // 日
  EXPECT_EQ(roster.grid.Text(31, 0), "31\r\n\x8C\x8E");  // 月
}

TEST(WriteDayHeaders, TouchesNothingButTheDayHeaders) {
  Roster roster;
  roster.target_month = Date{2025, 2, 1};
  roster.grid.SetText(5, 1, "A");
  roster.grid.SetMark(5, 1, 2);
  roster.grid.SetText(32, 0, "h");
  roster.grid.SetText(32, 1, "3");
  WriteDayHeaders(roster);
  EXPECT_EQ(roster.grid.Text(5, 1), "A");
  EXPECT_EQ(roster.grid.Mark(5, 1), 2);
  EXPECT_EQ(roster.grid.Text(32, 0), "h");
  EXPECT_EQ(roster.grid.Text(32, 1), "3");
}

TEST(WriteDayHeaders, RefusesAClosingDayThatIsNoDayAndKeepsTheHeaders) {
  Roster roster;
  roster.target_month = Date{2025, 3, 1};
  WriteDayHeaders(roster);
  const std::string before = roster.grid.Text(1, 0);
  roster.closing_rule = ClosingRule::kClosingDay;
  for (const char* bad : {"0", "00", "29", "x"}) {
    roster.closing_day = bad;
    EXPECT_THROW(WriteDayHeaders(roster), Error) << bad;
    EXPECT_EQ(roster.grid.Text(1, 0), before);
  }
}

}  // namespace
}  // namespace rotab
