// The life cycle of the roster: the data steps of the start-up sequence, the
// month switch, the closing-rule handlers and the settings written at close.
//
// The window runs the start-up in this order, doing its own layout steps in
// between (their numbers are the window's):
//   7 SetUpDataDirectory and RemoveStaleTemporaryFiles, 8 ReadSettings,
//   11 ReadStaffList, 12 ReadTypeList,
//   13 WriteMarkCountHeader, 15 WriteTypeHeaders, 16 WriteTotalsLabels,
//   17 SelectFirstType, 21 AdoptSampleFile, 22 SwitchMonth(kNone).
// RunStartupDataSteps runs them all, for tests and tools without a window.
//
// Steps that meet a file they can't read go on without it and add a notice to
// roster.notices (see core/roster_model.h); the window shows the notices once
// the start-up is done, and after every month switch and closing-rule change.
#pragma once

#include <string>

#include "core/roster_model.h"
#include "session/window_position.h"

namespace rotab {

// What the life cycle asks of the window.
class RosterWindow {
 public:
  virtual ~RosterWindow() = default;
  virtual bool IsShown() const = 0;       // false while the start-up runs
  virtual bool IsForeground() const = 0;  // the platform's foreground window
  virtual void FocusRosterGrid() = 0;
};

inline constexpr char kSettingsFile[] = "init.ini";
inline constexpr char kSettingsSection[] = "rotab";
inline constexpr char kStaffListFile[] = "list1.txt";
inline constexpr char kTypeListFile[] = "list2.txt";
inline constexpr char kSampleFile[] = "smpl.dat";

// Step 7: the program directory := short form of the program's directory (trailing separator).
void SetUpDataDirectory(Roster& roster, const std::string& program_directory);

// Step 7, after the program directory: removes the temporary files that
// writes interrupted at an earlier run left there (see
// platform::RemoveStaleTemporaryFiles).
void RemoveStaleTemporaryFiles(const Roster& roster);

// Step 8: "sime" gives the closing rule and day, "Left"/"Top" the position
// (as stored: the window checks it with PositionToUse). A "sime" that is not
// "0", empty or one or two digits is refused with a notice (the month end is
// used); positions that are no numbers fall back to their defaults; a
// settings file that is there but can't be read gives all defaults and a notice.
WindowPosition ReadSettings(Roster& roster);

// Step 11: N and the staff names from "list1.txt" (at most 20 lines, the
// rest never taken apart); without lines, 10 rows with empty names. A list
// that is there but can't be read, or is cut by a zero byte, gives a notice
// and sets lists_read_partly; text beyond the 20th line gives a notice (the
// month data of those staff is kept by the month file's load and save).
void ReadStaffList(Roster& roster);
// Step 12: up to 6 trimmed type names from "list2.txt"; a list that can't be
// read in full, and text beyond the 6th line, are told as in step 11; so is
// a blank line or a name an earlier line gave.
void ReadTypeList(Roster& roster);
// Step 13: header (32, 0) := CR LF "希".
void WriteMarkCountHeader(Roster& roster);
// Step 15: headers (33 + i, 0) := TypeAt(i).
void WriteTypeHeaders(Roster& roster);
// Step 16: totals labels (0, 1 + i) := TypeAt(i); (0, 0) := "希".
void WriteTotalsLabels(Roster& roster);
// Step 17: the first type selected in the type selector, then TakeTypeSelectorText.
void SelectFirstType(Roster& roster);
// Step 21: "smpl.dat" becomes the current month's file when that is missing.
void AdoptSampleFile(Roster& roster);

enum class MonthStep { kNone, kPrevious, kNext };

// The month switch: clear both grids, move the target month within its limits
// around today, set the month label, WriteDayHeaders, LoadMonth, RecountAll.
// Unsaved edits are dropped. Until the load has read the file whole the
// roster counts as showing less than its file: headers that fail leave a
// notice and raise; a load that can't place all of the month file leaves a
// notice (see LoadMonth); the totals count what was read.
void SwitchMonth(Roster& roster, MonthStep step);

// The target month after one step, within the limits around `today`.
Date StepMonth(const Date& target_month, MonthStep step, const Date& today);

// The closing day a box text stands for: "" and a day of 0 become "1", days
// above 28 become "20"; "05" stays "05". Text that is not one or two digits
// becomes "1".
std::string NormalisedClosingDay(const std::string& text);
// The closing-day box's text as NormalisedClosingDay makes it.
void NormaliseClosingDay(Roster& roster);
// The box gains the focus: selects the closing-day rule (a change runs ChangeClosingRule).
void EnterClosingDayBox(Roster& roster, RosterWindow& window);
// The box loses the focus: an emptied box or a day of 0 becomes "1", the
// headers are rebuilt, nothing is reloaded.
void LeaveClosingDayBox(Roster& roster);
// The selected closing-rule option became `rule`.
void ChangeClosingRule(Roster& roster, RosterWindow& window, ClosingRule rule);
// The user changed the type selector; `shown_text` is its text.
void TakeTypeSelectorText(Roster& roster, const std::string& shown_text);

// Writes "sime", "Left" and "Top" to "init.ini". Raises the write error; the
// caller reports it and closes all the same.
void WriteSettingsAtClose(const Roster& roster, const WindowPosition& position);

// All data steps of the start-up in their order, for use without a window.
WindowPosition RunStartupDataSteps(Roster& roster, const std::string& program_directory);

}  // namespace rotab
