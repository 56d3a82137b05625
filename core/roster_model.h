// The roster model: the one store of a month's roster and the state that
// travels with it. The two grids are at once what the window shows and the
// data: the month file is read into them and written from them, the totals
// are computed into them, the export walks them. Nothing else keeps a copy.
//
// Every text is a CP932 byte string (see core/text.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"

namespace rotab {

// Leave-request mark of a day cell: 0 none, 1 first level, 2 second level.
using RequestMark = int;

// The roster grid: 39 columns (0 staff name, 1-31 the days of the period, 32 mark count,
// 33-38 count per shift type) by 1 + N rows (row 0 headers, rows 1-N staff).
class RosterGrid {
 public:
  static constexpr int kColumns = 39;
  static constexpr int kNameColumn = 0;
  static constexpr int kFirstDayColumn = 1;
  static constexpr int kLastDayColumn = 31;
  static constexpr int kMarkCountColumn = 32;
  static constexpr int kFirstTypeCountColumn = 33;
  static constexpr int kMaxStaff = 20;
  static constexpr int kDefaultStaffRows = 10;

  RosterGrid();

  // 1 + N. Set once at start-up.
  int RowCount() const { return static_cast<int>(cells_.size()) / kColumns; }
  int StaffCount() const { return RowCount() - 1; }
  void SetRowCount(int rows);

  const std::string& Text(int col, int row) const { return cells_[Index(col, row)].text; }
  void SetText(int col, int row, std::string text) {
    cells_[Index(col, row)].text = std::move(text);
  }
  RequestMark Mark(int col, int row) const { return cells_[Index(col, row)].mark; }
  void SetMark(int col, int row, RequestMark mark) { cells_[Index(col, row)].mark = mark; }

  // A day column belongs to the roster period exactly when its header is set.
  bool InPeriod(int col) const {
    return col >= kFirstDayColumn && col <= kLastDayColumn && !Text(col, 0).empty();
  }
  // Number of day columns of the period: 28, plus 29-31 up to the first empty header.
  int PeriodLength() const;

  // Empties columns 1-38 of the staff rows, marks included.
  void ClearData();

 private:
  struct Cell {
    std::string text;
    RequestMark mark = 0;
  };
  int Index(int col, int row) const { return row * kColumns + col; }
  std::vector<Cell> cells_;
};

// The totals grid: 32 columns (0 labels, 1-31 the days) by 7 rows (0 marks, 1-6 types).
class TotalsGrid {
 public:
  static constexpr int kColumns = 32;
  static constexpr int kRows = 7;

  const std::string& Text(int col, int row) const { return cells_[row * kColumns + col]; }
  void SetText(int col, int row, std::string text) {
    cells_[row * kColumns + col] = std::move(text);
  }
  // Empties columns 1-31 of every row; the labels stay.
  void ClearData();

 private:
  std::array<std::string, kColumns * kRows> cells_{};
};

// The shift types, at most 6, in list order. A type's position fixes its count
// column (33 + i), its totals row (1 + i) and its code in the month file.
class TypeList {
 public:
  static constexpr int kMaxTypes = 6;

  int Count() const { return static_cast<int>(names_.size()); }
  void Add(std::string name);
  // The name at position i, or "" outside 0..Count()-1.
  const std::string& TypeAt(int i) const;
  // The first position whose name equals `text` ignoring Latin letter case;
  // -1 when none does. An empty text is never found, not even when a blank line
  // of the list gave an empty name: empty cells count for no type.
  int TypeIndexOf(const std::string& text) const;

 private:
  std::vector<std::string> names_;
};

enum class InputMode { kType, kMark };  // which mode button is down

enum class ClosingRule { kClosingDay = 0, kMonthEnd = 1 };  // the first or the second radio button

// The type selector as data: its items are the TypeList; it shows a text
// and may have one entry selected.
struct TypeSelector {
  int selected = -1;
  std::string shown_text;
};

// A rectangle of cells, all edges inclusive.
struct CellRange {
  int left = 1, top = 1, right = 1, bottom = 1;
  bool operator==(const CellRange&) const = default;
};

// The state of the roster grid that the window drives: its current cell and
// selection. The edit operations read and set it; the window mirrors it.
struct GridCursor {
  int col = 1;
  int row = 1;
  CellRange selection;
};

// A file as the program last read it whole, or wrote it: whether it was
// there, and its bytes. A write over it compares the file on disk with this.
struct FileAsRead {
  bool existed = false;
  std::string bytes;
};

struct Roster {
  RosterGrid grid;
  TotalsGrid totals;
  TypeList types;
  TypeSelector type_selector;

  std::string current_type;  // what a type-mode edit writes
  InputMode input_mode = InputMode::kType;

  // The edit cell: the roster cell last pressed or last requested as current.
  int edit_col = -1;
  int edit_row = -1;
  GridCursor current;

  // Set while left presses on the roster are held back (the activation guard).
  bool activation_guard = true;

  std::optional<Date> target_month;     // the first day of the month shown
  std::string month_label;              // the month label's text, "yyyy/mm"
  bool month_label_is_current = false;  // blue when it shows today's month

  ClosingRule closing_rule = ClosingRule::kMonthEnd;
  std::string closing_day = "20";  // the closing-day box

  std::string app_dir;  // the program directory: short form, trailing separator

  // Messages for the user about something that just happened while the
  // program goes on (a month file read only in part, a list file that could
  // not be read): complete texts, CP932 like every text here. The window shows
  // each once, after the call that added it, and empties the list.
  std::vector<std::string> notices;

  // The month file as the last load of the target month read it, set only
  // when that load placed every line and every code of the file in the grid
  // (a missing file counts, with nothing in it). None while the roster may
  // show less than its file holds: before the first load, after a load that
  // stopped or could not place a line or a code, while a month switch did
  // not reach its load. A save compares the file on disk with it, and after
  // a save it is the file as written.
  using MonthFileAsRead = FileAsRead;
  std::optional<MonthFileAsRead> month_read_whole;
  // Set at start-up when a list file could not be read in full; the staff
  // rows or the types are then not all there for the rest of the run, and no
  // load of a month file counts as read whole.
  bool lists_read_partly = false;

  // Day codes of the staff rows for the columns beyond the period (29-31)
  // that the month file holds when the period is shorter than the lines it
  // was written for: [row][column - 29], 0 for none. They are not shown and a
  // save writes them back in their place.
  std::vector<std::array<int, 3>> codes_beyond_period;
  // The month files whose days beyond the period were told this run.
  std::vector<std::string> files_told_days_beyond_period;
};

// True while the roster may show less than its month file holds: a save then
// keeps the file it replaces under a name of its own.
inline bool ShowsLessThanItsFile(const Roster& roster) { return !roster.month_read_whole; }

// Writes a count as the grids show it: decimal, and "" for zero, never "0".
std::string CountText(int count);

}  // namespace rotab
