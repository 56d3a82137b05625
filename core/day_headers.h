// The roster period of the target month under the closing rule, written as the
// day headers (1, 0) to (31, 0) of grid: day of the month, CR LF, the one-
// character weekday name. The headers are the only record of the period.
#pragma once

#include <optional>

#include "core/roster_model.h"

namespace rotab {

// WriteDayHeaders: rewrites the day headers from the target month, the closing rule and the
// closing day; touches no other cell. Raises "'%s' は日付または時刻ではありません"
// when the closing day is no day from 1 to 28 (the headers then stay).
void WriteDayHeaders(Roster& roster);

// The header text of a date: "d" CR LF weekday name, in CP932.
std::string DayHeaderText(const Date& date);

// The date of a day column of the period, read back from the headers: the
// first column is the 1st of the target month or a day of the month before.
// Empty outside the period or before the first month switch.
std::optional<Date> DateOfDayColumn(const Roster& roster, int col);

}  // namespace rotab
