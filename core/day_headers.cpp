#include "core/day_headers.h"

#include "core/text.h"
#include "platform/error.h"

namespace rotab {

std::string DayHeaderText(const Date& date) {
  return std::to_string(date.day) + "\r\n" + sjis::kWeekdays[Weekday(date)];
}

namespace {

// The closing day as a number, or 0 when the text is no day from 1 to 28.
int ClosingDayNumber(const std::string& text) {
  if (text.empty() || text.size() > 2) return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= 28 ? value : 0;
}

}  // namespace

void WriteDayHeaders(Roster& roster) {
  if (!roster.target_month) return;
  const Date first = *roster.target_month;
  const bool month_end = roster.closing_rule == ClosingRule::kMonthEnd;
  int closing_day = 0;
  Date base;
  if (month_end) {
    base = AddDays(first, -1);
  } else {
    closing_day = ClosingDayNumber(roster.closing_day);
    if (closing_day == 0) {
      throw Error(FormatMessage("'%s' は日付または時刻ではありません",
                                FormatYearSlashMonth(first) + "/" + roster.closing_day));
    }
    // The closing day is at most 28, so the previous month always has it.
    base = AddMonths(Date{first.year, first.month, closing_day}, -1);
  }

  auto& grid = roster.grid;
  for (int col = 29; col <= RosterGrid::kLastDayColumn; ++col) grid.SetText(col, 0, {});
  for (int k = 1; k <= RosterGrid::kLastDayColumn; ++k) {
    const Date day = AddDays(base, k);
    // From column 29 on, a day of the month below 5 is the next month's.
    if (month_end && k >= 29 && day.day < 5) break;
    grid.SetText(k, 0, DayHeaderText(day));
    if (!month_end && day.day == closing_day) break;
  }
}

std::optional<Date> DateOfDayColumn(const Roster& roster, int col) {
  if (!roster.target_month || !roster.grid.InPeriod(col) || !roster.grid.InPeriod(1)) return {};
  const std::string& first_header = roster.grid.Text(1, 0);
  int first_day = 0;
  for (char c : first_header) {
    if (c < '0' || c > '9') break;
    first_day = first_day * 10 + (c - '0');
  }
  const Date month = *roster.target_month;
  Date first{month.year, month.month, 1};
  if (first_day != 1) {
    first = AddMonths(first, -1);
    if (first_day < 1 || first_day > DaysInMonth(first.year, first.month)) return {};
    first.day = first_day;
  }
  return AddDays(first, col - 1);
}

}  // namespace rotab
