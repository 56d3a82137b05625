#include <gtest/gtest.h>

#include <filesystem>

#include "core/text.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "session/session.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

class FakeWindow : public RosterWindow {
 public:
  bool shown = true;
  bool foreground = true;
  int focus_moves = 0;
  bool IsShown() const override { return shown; }
  bool IsForeground() const override { return foreground; }
  void FocusRosterGrid() override { ++focus_moves; }
};

class LifeCycle : public ::testing::Test {
 protected:
  void SetUp() override { SetToday({2025, 6, 15}); }
  void TearDown() override { platform::SetTodayForTesting(std::nullopt); }
  void SetToday(platform::CalendarDay day) { platform::SetTodayForTesting(day); }
  std::string Setting(const char* key) {
    return platform::ReadProfileString(dir.File("init.ini"), "rotab", key, "<missing>");
  }

  testing::TempDir dir;
  Roster roster;
};

TEST_F(LifeCycle, SettingsGiveTheClosingRuleDayAndPosition) {
  struct Case {
    const char* ini;  // nullptr: no file
    ClosingRule rule;
    const char* box;
    int left, top;
  } cases[] = {
      {nullptr, ClosingRule::kMonthEnd, "20", 30, 100},
      {"[rotab]\r\nsime=15\r\nLeft=5\r\nTop=-7\r\n", ClosingRule::kClosingDay, "15", 5, -7},
      {"[ROTAB]\r\nSIME=35\r\n", ClosingRule::kClosingDay, "20", 30, 100},
      {"[rotab]\r\nsime=\r\n", ClosingRule::kClosingDay, "1", 30, 100},
      {"[rotab]\r\nsime=00\r\n", ClosingRule::kClosingDay, "1", 30, 100},
      {"[rotab]\r\nsime=0\r\n", ClosingRule::kMonthEnd, "20", 30, 100},
      // Hand-edited values that are no numbers fall back to their defaults.
      {"[rotab]\r\nsime=abc\r\nLeft=x\r\nTop=1e3\r\n", ClosingRule::kMonthEnd, "20", 30, 100},
  };
  for (const auto& c : cases) {
    testing::TempDir here;
    if (c.ini) here.Write("init.ini", c.ini);
    Roster fresh;
    SetUpDataDirectory(fresh, here.path());
    const WindowPosition position = ReadSettings(fresh);
    const std::string label = c.ini ? c.ini : "no file";
    EXPECT_EQ(fresh.closing_rule, c.rule) << label;
    EXPECT_EQ(fresh.closing_day, c.box) << label;
    EXPECT_EQ(position.left, c.left) << label;
    EXPECT_EQ(position.top, c.top) << label;
  }
}

TEST_F(LifeCycle, StartUpFillsNamesTypesLabelsAndTheCurrentMonth) {
  std::string staff;
  for (int i = 1; i <= 25; ++i) staff += "s" + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  dir.Write("list1.txt", staff);
  dir.Write("list2.txt", " A \r\n\r\nB\r\nC\rD\nE\r\nF\r\nG\r\n");
  RunStartupDataSteps(roster, dir.path());

  EXPECT_EQ(roster.grid.RowCount(), 21);
  EXPECT_EQ(roster.grid.Text(0, 1), "s1");
  EXPECT_EQ(roster.grid.Text(0, 20), "s20");
  const char* types[] = {"A", "", "B", "C", "D", "E"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(roster.types.TypeAt(i), types[i]);
    EXPECT_EQ(roster.grid.Text(33 + i, 0), types[i]);
    EXPECT_EQ(roster.totals.Text(0, 1 + i), types[i]);
  }
  EXPECT_EQ(roster.grid.Text(32, 0), std::string("\r\n") + sjis::kRequest);
  EXPECT_EQ(roster.totals.Text(0, 0), sjis::kRequest);
  EXPECT_EQ(roster.current_type, "A");
  EXPECT_EQ(roster.type_selector.selected, 0);
  EXPECT_EQ(roster.target_month, (Date{2025, 6, 1}));
  EXPECT_EQ(roster.month_label, "2025/06");
  EXPECT_TRUE(roster.month_label_is_current);
  EXPECT_EQ(roster.grid.PeriodLength(), 30);
}

TEST_F(LifeCycle, WithoutListsTenUnnamedRowsAndNoTypes) {
  RunStartupDataSteps(roster, dir.path());
  EXPECT_EQ(roster.grid.RowCount(), 11);
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(roster.grid.Text(0, row), "");
  EXPECT_EQ(roster.types.Count(), 0);
  EXPECT_EQ(roster.current_type, "");
  EXPECT_EQ(roster.type_selector.selected, -1);
  EXPECT_EQ(roster.grid.Text(33, 0), "");
}

TEST_F(LifeCycle, TheSampleBecomesTheCurrentMonthOnlyWhenThatIsMissing) {
  dir.Write("list1.txt", "x\r\n");
  dir.Write("list2.txt", "A\r\n");
  // A line of a 28-day period: the month file reader wants all its fields.
  const std::string sample = "x=1,11" + std::string(26, ',') + "\r\n";
  dir.Write("smpl.dat", sample);
  RunStartupDataSteps(roster, dir.path());
  EXPECT_FALSE(platform::FileExists(dir.File("smpl.dat")));
  EXPECT_EQ(dir.Read("202506.txt"), sample);
  EXPECT_EQ(roster.grid.Text(1, 1), "A");
  EXPECT_EQ(roster.grid.Mark(2, 1), 1);

  // A month file of its own keeps the sample where it is.
  dir.Write("smpl.dat", "x=1\r\n");
  Roster again;
  RunStartupDataSteps(again, dir.path());
  EXPECT_TRUE(platform::FileExists(dir.File("smpl.dat")));
  EXPECT_EQ(dir.Read("202506.txt"), sample);
}

TEST(StepMonth, StaysWithinTheLimitsAroundToday) {
  struct Case {
    Date today;
    Date from;
    MonthStep step;
    Date to;
  } cases[] = {
      {{2025, 6, 15}, {2025, 6, 1}, MonthStep::kPrevious, {2025, 5, 1}},
      {{2025, 6, 15}, {2025, 5, 1}, MonthStep::kPrevious, {2025, 5, 1}},
      {{2025, 6, 15}, {2025, 8, 1}, MonthStep::kNext, {2025, 9, 1}},
      {{2025, 6, 15}, {2025, 9, 1}, MonthStep::kNext, {2025, 9, 1}},
      {{2025, 6, 1}, {2025, 7, 1}, MonthStep::kNext, {2025, 8, 1}},
      {{2025, 6, 1}, {2025, 8, 1}, MonthStep::kNext, {2025, 8, 1}},
      {{2025, 6, 1}, {2025, 6, 1}, MonthStep::kPrevious, {2025, 5, 1}},
      {{2026, 1, 10}, {2026, 1, 1}, MonthStep::kPrevious, {2025, 12, 1}},
      {{2026, 1, 10}, {2025, 12, 1}, MonthStep::kPrevious, {2025, 12, 1}},
      {{2026, 1, 10}, {2026, 3, 1}, MonthStep::kNext, {2026, 4, 1}},
      {{2026, 1, 10}, {2026, 4, 1}, MonthStep::kNext, {2026, 4, 1}},
      {{2026, 1, 10}, {2026, 4, 1}, MonthStep::kNone, {2026, 4, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepMonth(c.from, c.step, c.today), c.to)
        << FormatYearSlashMonth(c.from) << " on " << c.today.day << "/" << c.today.month;
  }
}

TEST_F(LifeCycle, AMonthSwitchAtTheLimitReloadsAndDropsUnsavedEdits) {
  dir.Write("list1.txt", "x\r\n");
  dir.Write("list2.txt", "A\r\n");
  RunStartupDataSteps(roster, dir.path());
  SwitchMonth(roster, MonthStep::kPrevious);
  EXPECT_EQ(roster.month_label, "2025/05");
  EXPECT_FALSE(roster.month_label_is_current);
  roster.grid.SetText(3, 1, "A");
  roster.totals.SetText(3, 1, "1");
  SwitchMonth(roster, MonthStep::kPrevious);
  EXPECT_EQ(roster.month_label, "2025/05");
  EXPECT_EQ(roster.grid.Text(3, 1), "");
  EXPECT_EQ(roster.totals.Text(3, 1), "");
}

TEST_F(LifeCycle, EveryMonthSwitchLoadsItsFileAndCounts) {
  dir.Write("list1.txt", "x\r\ny\r\n");
  dir.Write("list2.txt", "A\r\nB\r\n");
  dir.Write("202506.txt", "x=1,11" + std::string(28, ',') + "\r\n");
  dir.Write("202507.txt", "y=22" + std::string(30, ',') + "\r\n");
  RunStartupDataSteps(roster, dir.path());
  EXPECT_EQ(roster.grid.Text(32, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 1), "2");
  EXPECT_EQ(roster.totals.Text(2, 0), "1");
  EXPECT_EQ(roster.totals.Text(2, 1), "1");

  SwitchMonth(roster, MonthStep::kNext);
  EXPECT_EQ(roster.grid.Text(33, 1), "");
  EXPECT_EQ(roster.grid.Text(34, 2), "1");
  EXPECT_EQ(roster.totals.Text(1, 0), "1");
  EXPECT_EQ(roster.totals.Text(1, 2), "1");
}

TEST_F(LifeCycle, AFailedLoadKeepsWhatWasReadAndItsTotals) {
  dir.Write("list1.txt", "x\r\ny\r\n");
  dir.Write("list2.txt", "A\r\n");
  dir.Write("202506.txt",
            "x=11" + std::string(29, ',') + "\r\ny=1,abc" + std::string(28, ',') + "\r\n");
  std::string message;
  try {
    RunStartupDataSteps(roster, dir.path());
  } catch (const Error& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "'abc' は整数ではありません");
  EXPECT_EQ(roster.grid.Text(1, 2), "A");
  EXPECT_EQ(roster.grid.Text(32, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 2), "1");
  EXPECT_EQ(roster.totals.Text(1, 1), "2");
}

TEST_F(LifeCycle, ClosingDayBoxIsKeptWithinOneToTwentyEight) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "1"},    {"0", "1"},   {"00", "1"},  {"3", "3"},   {"05", "05"},
      {"28", "28"}, {"29", "20"}, {"30", "20"}, {"99", "20"}, {"x", "1"},
  };
  for (const auto& [typed, shown] : cases) {
    roster.closing_day = typed;
    NormaliseClosingDay(roster);
    EXPECT_EQ(roster.closing_day, shown) << typed;
  }
}

TEST_F(LifeCycle, LeavingTheBoxMovesTheDatesButKeepsCellsAndCounts) {
  dir.Write("list1.txt", "x\r\n");
  dir.Write("list2.txt", "A\r\n");
  dir.Write("init.ini", "[rotab]\r\nsime=20\r\n");
  RunStartupDataSteps(roster, dir.path());
  roster.grid.SetText(1, 1, "A");
  roster.grid.SetText(33, 1, "1");
  EXPECT_EQ(roster.grid.Text(1, 0).substr(0, 2), "21");
  roster.closing_day = "25";
  LeaveClosingDayBox(roster);
  EXPECT_EQ(roster.grid.Text(1, 0).substr(0, 2), "26");
  EXPECT_EQ(roster.grid.Text(1, 1), "A");
  EXPECT_EQ(roster.grid.Text(33, 1), "1");
}

TEST_F(LifeCycle, ChangingTheRuleReloadsTheMonthOnceTheWindowIsShown) {
  dir.Write("list1.txt", "x\r\n");
  dir.Write("list2.txt", "A\r\n");
  RunStartupDataSteps(roster, dir.path());
  FakeWindow window;
  window.shown = false;
  roster.grid.SetText(1, 1, "A");
  ChangeClosingRule(roster, window, ClosingRule::kClosingDay);
  EXPECT_EQ(roster.grid.Text(1, 1), "A");  // during start-up nothing happens

  window.shown = true;
  ChangeClosingRule(roster, window, ClosingRule::kMonthEnd);
  EXPECT_EQ(roster.grid.Text(1, 1), "");
  EXPECT_EQ(window.focus_moves, 1);

  // Entering the box selects the closing-day rule, and that is a change.
  roster.grid.SetText(1, 1, "A");
  window.foreground = false;
  EnterClosingDayBox(roster, window);
  EXPECT_EQ(roster.closing_rule, ClosingRule::kClosingDay);
  EXPECT_EQ(roster.grid.Text(1, 1), "");
  EXPECT_EQ(roster.grid.Text(1, 0).substr(0, 2), "21");
  EXPECT_EQ(window.focus_moves, 1);
}

TEST_F(LifeCycle, ClosingWritesTheRuleAndThePosition) {
  SetUpDataDirectory(roster, dir.path());
  ReadSettings(roster);
  WriteSettingsAtClose(roster, {12, 34});
  EXPECT_EQ(Setting("sime"), "0");
  EXPECT_EQ(Setting("Left"), "12");
  EXPECT_EQ(Setting("Top"), "34");

  roster.closing_rule = ClosingRule::kClosingDay;
  roster.closing_day = "12";
  WriteSettingsAtClose(roster, {1, 2});
  EXPECT_EQ(Setting("sime"), "12");
}

TEST_F(LifeCycle, ASettingsFileThatCannotBeWrittenIsReported) {
  testing::TempDir here;
  std::filesystem::create_directory(here.File("init.ini"));
  Roster fresh;
  SetUpDataDirectory(fresh, here.path());
  try {
    WriteSettingsAtClose(fresh, {1, 2});
    FAIL() << "no error";
  } catch (const Error& error) {
    // The path as the program names the file: in short form where there is one.
    EXPECT_NE(std::string(error.what()).find(fresh.app_dir + "init.ini に書き込めません"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(LifeCycle, TheTypeSelectorsTextIsTrimmedIntoTheCurrentType) {
  TakeTypeSelectorText(roster, " \tA\x81\x40 ");
  EXPECT_EQ(roster.current_type, "A\x81\x40");
}

}  // namespace
}  // namespace rotab
