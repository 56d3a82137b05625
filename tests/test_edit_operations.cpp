#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/edit_operations.h"
#include "core/totals.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

using testing::CellAt;
using testing::DayCell;
using testing::MakeRoster;
using testing::PutCell;

// Three staff, types A-D, a 30-day period; cell (3, 1) is current and edit cell.
Roster EditRoster() {
  Roster roster = MakeRoster({"a", "b", "c"}, {"A", "B", "C", "D"}, 30);
  roster.edit_col = roster.current.col = 3;
  roster.edit_row = roster.current.row = 1;
  return roster;
}

// Every total as a full recount would write it: after an edit none may be stale.
void ExpectTotalsFresh(const Roster& roster) {
  Roster recounted = roster;
  RecountAll(recounted);
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    for (int col = 32; col <= 38; ++col) {
      EXPECT_EQ(roster.grid.Text(col, row), recounted.grid.Text(col, row))
          << "grid " << col << "," << row;
    }
  }
  for (int col = 1; col <= 31; ++col) {
    for (int row = 0; row <= 6; ++row) {
      EXPECT_EQ(roster.totals.Text(col, row), recounted.totals.Text(col, row))
          << "totals " << col << "," << row;
    }
  }
}

TEST(IsEditableCell, TakesOnlyDayCellsOfThePeriodInStaffRows) {
  const Roster roster = EditRoster();
  struct Case {
    int col, row;
    bool editable;
  };
  const std::vector<Case> cases = {
      {1, 1, true},   {30, 3, true},  {31, 1, false}, {0, 1, false},   {1, 0, false},
      {32, 1, false}, {38, 2, false}, {1, 4, false},  {-1, -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsEditableCell(roster, c.col, c.row), c.editable) << c.col << "," << c.row;
}

TEST(ToggleCellType, ComparesExactly) {
  struct Case {
    std::string text, current_type, result;
  };
  const std::vector<Case> cases = {
      {"", "A", "A"}, {"A", "A", ""}, {"a", "A", "A"}, {"B", "A", "A"}, {"A", "", ""}, {"", "", ""},
  };
  for (const Case& c : cases) {
    Roster roster = EditRoster();
    PutCell(roster, 3, 1, {c.text, 2});
    roster.current_type = c.current_type;
    ToggleCellType(roster, 3, 1);
    EXPECT_EQ(CellAt(roster, 3, 1), (DayCell{c.result, 2})) << c.text << " / " << c.current_type;
  }
}

TEST(CycleRequestMark, GoesRoundAndLeavesTheText) {
  Roster roster = EditRoster();
  PutCell(roster, 3, 1, {"B", 0});
  std::vector<RequestMark> marks;
  for (int press = 0; press < 4; ++press) {
    CycleRequestMark(roster, 3, 1);
    marks.push_back(roster.grid.Mark(3, 1));
  }
  EXPECT_EQ(marks, (std::vector<RequestMark>{1, 2, 0, 1}));
  EXPECT_EQ(roster.grid.Text(3, 1), "B");
  roster.grid.SetMark(3, 1, 7);
  CycleRequestMark(roster, 3, 1);
  EXPECT_EQ(roster.grid.Mark(3, 1), 0);
}

TEST(ApplyCellEdit, TogglesInTypeModeAndKeepsTotalsFresh) {
  Roster roster = EditRoster();
  PutCell(roster, 3, 2, {"", 1});
  RecountAll(roster);
  ApplyCellEdit(roster);
  EXPECT_EQ(CellAt(roster, 3, 1), (DayCell{"A", 0}));
  EXPECT_EQ(roster.totals.Text(3, 1), "1");
  ExpectTotalsFresh(roster);
  ApplyCellEdit(roster);
  EXPECT_EQ(CellAt(roster, 3, 1), DayCell{});
  ExpectTotalsFresh(roster);
}

TEST(ApplyCellEdit, CyclesInMarkModeAndKeepsTotalsFresh) {
  Roster roster = EditRoster();
  roster.input_mode = InputMode::kMark;
  PutCell(roster, 3, 1, {"C", 0});
  RecountAll(roster);
  ApplyCellEdit(roster);
  EXPECT_EQ(CellAt(roster, 3, 1), (DayCell{"C", 1}));
  EXPECT_EQ(roster.grid.Text(32, 1), "1");
  ExpectTotalsFresh(roster);
}

TEST(ApplyCellEdit, RefreshesTheEditedCellWhenAnotherCellIsCurrent) {
  // A middle press edits the pressed cell without making it current.
  Roster roster = EditRoster();
  RecountAll(roster);
  roster.edit_col = 7;
  roster.edit_row = 2;
  ApplyCellEdit(roster);
  EXPECT_EQ(CellAt(roster, 7, 2), (DayCell{"A", 0}));
  EXPECT_EQ(roster.totals.Text(7, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 2), "1");
  ExpectTotalsFresh(roster);
}

TEST(ApplyCellEdit, ChangesNothingOutsideTheEditableCells) {
  for (const auto& [col, row] :
       std::vector<std::pair<int, int>>{{31, 1}, {0, 1}, {3, 0}, {33, 1}, {-1, -1}}) {
    Roster roster = EditRoster();
    roster.edit_col = col;
    roster.edit_row = row;
    const Roster before = roster;
    ApplyCellEdit(roster);
    for (int r = 0; r < roster.grid.RowCount(); ++r) {
      for (int c = 0; c < RosterGrid::kColumns; ++c) {
        EXPECT_EQ(CellAt(roster, c, r), CellAt(before, c, r)) << "edit cell " << col << "," << row;
      }
    }
  }
}

TEST(PickTypeFromCell, MakesTheCellCurrentAndPicksItsText) {
  struct Case {
    std::string text;
    std::string current_type;
    int selected;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"", "A", -1, "keep"},  // an empty cell leaves the current type and the type selector
      {"b", "b", 1, "B"},
      {"Z", "Z", -1, ""},
  };
  for (const Case& c : cases) {
    Roster roster = EditRoster();
    roster.type_selector.shown_text = "keep";
    PutCell(roster, 8, 3, {c.text, 1});
    roster.edit_col = 8;
    roster.edit_row = 3;
    PickTypeFromCell(roster);
    EXPECT_EQ(roster.current.col, 8);
    EXPECT_EQ(roster.current.row, 3);
    EXPECT_EQ(roster.current.selection, (CellRange{8, 3, 8, 3}));
    EXPECT_EQ(roster.current_type, c.current_type) << c.text;
    EXPECT_EQ(roster.type_selector.selected, c.selected) << c.text;
    EXPECT_EQ(roster.type_selector.shown_text, c.shown) << c.text;
    EXPECT_EQ(CellAt(roster, 8, 3), (DayCell{c.text, 1}));
    EXPECT_EQ(roster.input_mode, InputMode::kType);
  }
}

TEST(PickTypeFromCell, IgnoresCellsOutsideThePeriod) {
  Roster roster = EditRoster();
  PutCell(roster, 31, 1, {"B", 0});
  roster.edit_col = 31;
  PickTypeFromCell(roster);
  EXPECT_EQ(roster.current.col, 3);
  EXPECT_EQ(roster.current_type, "A");
}

struct CommandCase {
  const char* name;
  std::function<void(Roster&)> command;
  DayCell before;
  DayCell after;
  InputMode mode;
  std::string current_type;  // afterwards
};

const std::vector<CommandCase>& CommandCases() {
  static const std::vector<CommandCase> cases = {
      {"Enter on empty", CmdToggleType, {"", 0}, {"A", 0}, InputMode::kType, "A"},
      {"Enter on A", CmdToggleType, {"A", 2}, {"", 2}, InputMode::kType, "A"},
      {"2 on empty",
       [](Roster& r) { CmdChooseType(r, 2); },
       {"", 1},
       {"B", 1},
       InputMode::kType,
       "B"},
      {"2 on B", [](Roster& r) { CmdChooseType(r, 2); }, {"B", 0}, {"", 0}, InputMode::kType, "B"},
      {"2 on b", [](Roster& r) { CmdChooseType(r, 2); }, {"b", 0}, {"B", 0}, InputMode::kType, "B"},
      {"5 of four types",
       [](Roster& r) { CmdChooseType(r, 5); },
       {"A", 0},
       {"", 0},
       InputMode::kType,
       ""},
      {"Delete", CmdClearCell, {"C", 1}, {"", 1}, InputMode::kType, ""},
      {"Q on mark 2",
       [](Roster& r) { CmdMarkPreset(r, 0); },
       {"A", 2},
       {"A", 1},
       InputMode::kMark,
       "A"},
      {"W on no mark",
       [](Roster& r) { CmdMarkPreset(r, 1); },
       {"", 0},
       {"", 2},
       InputMode::kMark,
       "A"},
      {"E on mark 1",
       [](Roster& r) { CmdMarkPreset(r, 2); },
       {"D", 1},
       {"D", 0},
       InputMode::kMark,
       "A"},
  };
  return cases;
}

TEST(KeyboardCommands, PrepareThenApplyToTheCurrentCell) {
  for (const CommandCase& c : CommandCases()) {
    Roster roster = EditRoster();
    roster.input_mode = c.mode == InputMode::kType ? InputMode::kMark : InputMode::kType;
    PutCell(roster, 3, 1, c.before);
    PutCell(roster, 3, 2, {"A", 1});
    RecountAll(roster);
    c.command(roster);
    EXPECT_EQ(CellAt(roster, 3, 1), c.after) << c.name;
    EXPECT_EQ(roster.input_mode, c.mode) << c.name;
    EXPECT_EQ(roster.current_type, c.current_type) << c.name;
    EXPECT_EQ(roster.type_selector.shown_text, c.current_type) << c.name;
    ExpectTotalsFresh(roster);
  }
}

TEST(KeyboardCommands, ThatWillNotApplyChangeNoCell) {
  struct Refusal {
    const char* name;
    std::function<void(Roster&)> arrange;
  };
  const std::vector<Refusal> refusals = {
      {"guard set", [](Roster& r) { r.activation_guard = true; }},
      {"no cell pressed since start", [](Roster& r) { r.edit_col = r.edit_row = -1; }},
      {"edit cell beyond the period", [](Roster& r) { r.edit_col = 31; }},
      {"edit cell on a count column", [](Roster& r) { r.edit_col = 32; }},
      {"edit cell on the header row", [](Roster& r) { r.edit_row = 0; }},
  };
  for (const Refusal& refusal : refusals) {
    for (const CommandCase& c : CommandCases()) {
      Roster roster = EditRoster();
      PutCell(roster, 3, 1, c.before);
      RecountAll(roster);
      refusal.arrange(roster);
      c.command(roster);
      EXPECT_EQ(CellAt(roster, 3, 1), c.before) << refusal.name << ": " << c.name;
      EXPECT_EQ(roster.input_mode, c.mode) << refusal.name << ": " << c.name;
      EXPECT_EQ(roster.current_type, c.current_type) << refusal.name << ": " << c.name;
      ExpectTotalsFresh(roster);
    }
  }
}

TEST(KeyboardCommands, PrepareTheCurrentCellAndEditTheEditCell) {
  // After a middle press the edit cell is not current: Delete empties the
  // current cell and toggles the edit cell with the emptied the current type.
  Roster roster = EditRoster();
  PutCell(roster, 3, 1, {"B", 0});
  PutCell(roster, 9, 2, {"C", 0});
  RecountAll(roster);
  roster.edit_col = 9;
  roster.edit_row = 2;
  CmdClearCell(roster);
  EXPECT_EQ(CellAt(roster, 3, 1), DayCell{});
  EXPECT_EQ(CellAt(roster, 9, 2), DayCell{});
  ExpectTotalsFresh(roster);
}

TEST(ApplyAsLeftPress, StopsOnlyForTheGuardOrACellOutsideTheDayColumns) {
  Roster roster = EditRoster();
  EXPECT_TRUE(ApplyAsLeftPress(roster));
  EXPECT_EQ(roster.grid.Text(3, 1), "A");
  roster.edit_col = 31;  // a day column beyond the period: routed, not edited
  EXPECT_TRUE(ApplyAsLeftPress(roster));
  EXPECT_EQ(roster.grid.Text(31, 1), "");
  roster.edit_col = 32;
  EXPECT_FALSE(ApplyAsLeftPress(roster));
  roster.edit_col = 3;
  roster.activation_guard = true;
  EXPECT_FALSE(ApplyAsLeftPress(roster));
  EXPECT_EQ(roster.grid.Text(3, 1), "A");
}

}  // namespace
}  // namespace rotab
