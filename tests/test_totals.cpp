#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/totals.h"
#include "test_support/roster_builder.h"

namespace rotab {
namespace {

using testing::MakeRoster;
using testing::PutCell;

// The seven totals of one staff row (grid columns 32-38) or one day (totals rows 0-6).
using Totals = std::vector<std::string>;

Totals StaffTotals(const Roster& roster, int row) {
  Totals totals;
  for (int col = 32; col <= 38; ++col) totals.push_back(roster.grid.Text(col, row));
  return totals;
}

Totals DayTotals(const Roster& roster, int col) {
  Totals totals;
  for (int row = 0; row <= 6; ++row) totals.push_back(roster.totals.Text(col, row));
  return totals;
}

const Totals kNone = {"", "", "", "", "", "", ""};

TEST(RecountAll, CountsMarksAndTypesOfEveryRowAndDay) {
  // Four types, one of them listed twice in other case; "Z" is no type.
  Roster roster = MakeRoster({"a", "b", "c"}, {"A", "B", "a", "D"});
  PutCell(roster, 1, 1, {"A", 1});
  PutCell(roster, 1, 2, {"a", 2});  // counts for the first "A"
  PutCell(roster, 1, 3, {"Z", 2});  // its mark counts, its text doesn't
  PutCell(roster, 2, 1, {"d", 0});
  PutCell(roster, 31, 1, {"B", 0});
  PutCell(roster, 5, 3, {"", 1});
  RecountAll(roster);

  EXPECT_EQ(DayTotals(roster, 1), (Totals{"3", "2", "", "", "", "", ""}));
  EXPECT_EQ(DayTotals(roster, 2), (Totals{"", "", "", "", "1", "", ""}));
  EXPECT_EQ(DayTotals(roster, 31), (Totals{"", "", "1", "", "", "", ""}));
  EXPECT_EQ(DayTotals(roster, 3), kNone);
  EXPECT_EQ(StaffTotals(roster, 1), (Totals{"1", "1", "1", "", "1", "", ""}));
  EXPECT_EQ(StaffTotals(roster, 2), (Totals{"1", "1", "", "", "", "", ""}));
  EXPECT_EQ(StaffTotals(roster, 3), (Totals{"2", "", "", "", "", "", ""}));
}

TEST(RecountAll, EmptiesTotalsThatDroppedToZero) {
  Roster roster = MakeRoster({"a"}, {"A"});
  PutCell(roster, 4, 1, {"A", 2});
  RecountAll(roster);
  PutCell(roster, 4, 1, {"", 0});
  RecountAll(roster);
  EXPECT_EQ(DayTotals(roster, 4), kNone);
  EXPECT_EQ(StaffTotals(roster, 1), kNone);
}

TEST(RecountAll, CountsTwoDigitTotals) {
  Roster roster = MakeRoster({"a"}, {"A"});
  for (int col = 1; col <= 31; ++col) PutCell(roster, col, 1, {"A", 1});
  RecountAll(roster);
  EXPECT_EQ(StaffTotals(roster, 1), (Totals{"31", "31", "", "", "", "", ""}));
}

TEST(RecountAfterEdit, RefreshesOnlyTheActiveModesTotalsOfOneDayAndOneRow) {
  Roster roster = MakeRoster({"a", "b"}, {"A", "B"});
  RecountAll(roster);
  PutCell(roster, 3, 1, {"A", 1});
  PutCell(roster, 4, 2, {"B", 1});  // another day and row: not refreshed

  roster.input_mode = InputMode::kType;
  RecountAfterEdit(roster, 3, 1);
  EXPECT_EQ(DayTotals(roster, 3), (Totals{"", "1", "", "", "", "", ""}));
  EXPECT_EQ(StaffTotals(roster, 1), (Totals{"", "1", "", "", "", "", ""}));

  roster.input_mode = InputMode::kMark;
  RecountAfterEdit(roster, 3, 1);
  EXPECT_EQ(DayTotals(roster, 3), (Totals{"1", "1", "", "", "", "", ""}));
  EXPECT_EQ(StaffTotals(roster, 1), (Totals{"1", "1", "", "", "", "", ""}));

  EXPECT_EQ(DayTotals(roster, 4), kNone);
  EXPECT_EQ(StaffTotals(roster, 2), kNone);
}

TEST(RecountAfterEdit, IgnoresPlacesWithoutTotals) {
  Roster roster = MakeRoster({"a"}, {"A"});
  PutCell(roster, 3, 1, {"A", 0});
  RecountAfterEdit(roster, 35, 1);  // a count column: only the row's totals
  EXPECT_EQ(StaffTotals(roster, 1), (Totals{"", "1", "", "", "", "", ""}));
  RecountAfterEdit(roster, 3, 7);  // below the last row: only the day's
  EXPECT_EQ(DayTotals(roster, 3), (Totals{"", "1", "", "", "", "", ""}));
  RecountAfterEdit(roster, -1, -1);
}

}  // namespace
}  // namespace rotab
