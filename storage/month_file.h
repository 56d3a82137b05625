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

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster_model.h"
#include "storage/keep_aside.h"

namespace rotab {

std::string MonthFilePath(const Roster& roster);
// The version a save replaces: "yyyymm.bak" beside the month file.
std::string MonthBackupPath(const Roster& roster);

// Said wherever the user learns that the roster shows less than its month
// file holds (UTF-8).
inline constexpr char kKeptOnSaveNote[] =
    "保存するときは、置き換える前のファイルを別の名前で残します。";

// What a save did beyond writing the month file: where the file it replaced
// was kept aside, "yyyymm-yyyymmdd-hhmmss.txt" beside it (see keep_aside.h).
using SaveOutcome = WriteOutcome;

// Writes the month file of the target month from the roster grid. The previous
// version is kept as "yyyymm.bak", and also under a name no later save reuses
// when the roster may show less than the file held or the file changed on
// disk since it was read (MustKeepBeforeWrite); a month file that is a
// symbolic link is saved through. A failed save leaves the old file as it
// was, keeps no copy and raises the input-output error text with the file.
// Removes the stale temporary files that interrupted saves of the month left
// beside it. After a save the file as written is the month as read whole:
// later saves keep no copy until a load reads less than a whole file.
SaveOutcome SaveMonth(Roster& roster);

// The text to show after a save that kept a copy or missed its backup,
// naming where (CP932); "" when there is nothing to tell.
std::string SaveOutcomeMessage(const SaveOutcome& outcome);

// Reads the month file of the target month into the cleared day cells of the
// roster grid. A missing file loads nothing and is no failure. Whatever keeps
// the load from placing all of the file in the grid (it can't be read, a
// field is no integer, a line is short, a zero byte cuts the text, a staff
// name has more lines than rows, a line of no staff row, a code no type of
// the list answers) is told in roster.notices, with the file, the line and
// the staff name; what was read stays, and roster.month_read_whole stays
// empty until a load places everything. Days beyond a shorter period are
// kept aside and told. Raises nothing.
void LoadMonth(Roster& roster);

// The file's bytes for the current grid.
std::string FormatMonthFile(const Roster& roster);

// Where a reading of month file bytes fell short of the whole file, and why.
struct LoadShortfall {
  enum class Kind {
    kFailedField,          // a field was no integer, or missing: reading stopped there
    kZeroByte,             // a zero byte ended the text with more after it
    kSurplusLine,          // a staff name had more lines than rows: this one was left
    kUnplacedLine,         // a line of no staff row, or no "name=" line: it was left
    kUnplacedCode,         // a code the cell can't hold: the cell shows it without its type
    kFieldsBeyondLastDay,  // a line holds more than 31 days: the rest was left
  };
  Kind kind = Kind::kFailedField;
  int line = 0;  // 1-based, as an editor counts the file's lines
  // The staff row's name the line belongs to (CP932); none for a line of no
  // staff row.
  std::optional<std::string> staff_name;
  // For kFailedField, kUnplacedLine, kUnplacedCode and kFieldsBeyondLastDay,
  // what was wrong (UTF-8).
  std::string reason;
};

// Why a reading fell short, as the user reads it (UTF-8).
std::string ShortfallReason(const LoadShortfall& shortfall);

// What a reading found that the user should know, though nothing was lost.
struct MonthReadingNotes {
  // The first line holding codes for days beyond the period (kept aside in
  // roster.codes_beyond_period), 0 for none, and its staff row's name.
  int first_line_beyond_period = 0;
  std::string staff_name_beyond_period;
};

// Reads the bytes of a month file (CP932, or UTF-8 with or without a
// byte-order mark) into the roster: every staff row takes its line, the
// name being what stands before the line's last "=". Answers std::nullopt
// when every line and every code found its place, otherwise where and why the
// reading fell short (after a failed field, the rows before it keep what they
// read; the other shortfalls let the reading go on to the end).
std::optional<LoadShortfall> ParseMonthFile(Roster& roster, const std::string& content,
                                            MonthReadingNotes* notes = nullptr);

// The fields of a line's value: split at "," and at bytes 1-32, which are
// also skipped around a field; a field opening with '"' runs to the closing
// quote, "" standing for one quote; a final "," adds an empty field.
std::vector<std::string> SplitFields(std::string_view value);

// A field as an integer: optional leading blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits, within 32 bits. Anything else
// raises "'field' は整数ではありません".
int FieldToInteger(const std::string& field);

}  // namespace rotab
