// The month data file in the program directory, "yyyymm.txt": one CR LF line per staff row with
// data, "name=" then one day code per day column of the period, joined by ",".
// A day code = type position (1-based, 0 for none) + 10 x RequestMark.
//
// Rows are keyed by name, compared ignoring Latin letter case. When several
// rows share a name (the unnamed rows without a staff list, a name listed
// twice), the k-th such row owns the k-th line of that name: a save writes a
// line for each of them as soon as one has data, an all-empty one for a row
// without, so that a load gives every row its own data back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/roster_model.h"

namespace rotab {

std::string MonthFilePath(const Roster& roster);
// The version a save replaces: "yyyymm.bak" beside the month file.
std::string MonthBackupPath(const Roster& roster);

// Writes the month file of the target month from the roster grid. The previous version is kept
// as "yyyymm.bak"; a failed save leaves the old file as it was and raises the
// input-output error text.
void SaveMonth(const Roster& roster);

// Reads the month file of the target month into the cleared day cells of the roster grid. A
// missing file loads nothing. Raises the file-open, integer-conversion or
// list-index error; what was read before the failure stays.
void LoadMonth(Roster& roster);

// The file's bytes for the current grid, and the reading of given bytes.
std::string FormatMonthFile(const Roster& roster);
void ParseMonthFile(Roster& roster, const std::string& content);

// The fields of a line's value: split at "," and at bytes 1-32, which are
// also skipped around a field; a field opening with '"' runs to the closing
// quote, "" standing for one quote; a final "," adds an empty field.
std::vector<std::string> SplitFields(std::string_view value);

// A field as an integer: optional leading blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits, within 32 bits. Anything else
// raises "'field' は整数ではありません".
int FieldToInteger(const std::string& field);

}  // namespace rotab
