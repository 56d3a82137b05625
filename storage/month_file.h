// The month data file AppDir + "yyyymm.txt": one CR LF line per staff row with
// data, "name=" then one DayCode per day column of the period, joined by ",".
// DayCode = type position (1-based, 0 for none) + 10 x RequestMark.
#pragma once

#include <string>

#include "core/roster_model.h"

namespace rotab {

std::string MonthFilePath(const Roster& roster);

// Writes the month file of TargetMonth from sg1. The previous version is kept
// as "yyyymm.bak"; a failed save leaves the old file as it was and raises the
// input-output error text.
void SaveMonth(const Roster& roster);

// Reads the month file of TargetMonth into the cleared day cells of sg1. A
// missing file loads nothing. Raises the file-open, integer-conversion or
// list-index error; what was read before the failure stays.
void LoadMonth(Roster& roster);

// The file's bytes for the current grid, and the reading of given bytes.
std::string FormatMonthFile(const Roster& roster);
void ParseMonthFile(Roster& roster, const std::string& content);

}  // namespace rotab
