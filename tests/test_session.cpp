#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>

#include "core/text.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "session/session.h"
#include "storage/month_file.h"
#include "test_support/run_in_child.h"
#include "test_support/temp_dir.h"

#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rotab {
namespace {

#ifndef _WIN32
// Puts the single-instance lock files into a directory of the test's own.
class ScopedRuntimeDirectory {
 public:
  explicit ScopedRuntimeDirectory(const std::string& path) {
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) old_ = old;
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~ScopedRuntimeDirectory() {
    if (old_) {
      setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::optional<std::string> old_;
};
#endif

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
  void TearDown() override { platform::SetNowForTesting(std::nullopt); }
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

  // What the lists hold beyond what can count is told, with file and line.
  std::vector<std::string> notices;
  for (const std::string& notice : roster.notices) notices.push_back(platform::Cp932ToUtf8(notice));
  const std::string list1 = "\nファイル: " + roster.app_dir + "list1.txt\n";
  const std::string list2 = "\nファイル: " + roster.app_dir + "list2.txt\n";
  EXPECT_EQ(notices,
            (std::vector<std::string>{
                "職員は 20 名までです。職員リストの 21 行目から後ろの職員は、表に出ません。" +
                    list1 + "21 行目から後ろは読み込んでいません。",
                "種別は 6 種類までです。種別リストの 7 行目から後ろの種別は使えません。" + list2 +
                    "7 行目から後ろは読み込んでいません。",
                "種別リストに空の行があります。" + list2 +
                    "2 行目は名前のない種別として数えます（後ろの種別の番号を変えないためです）。"
                    "この番号の種別のマスは、種別なしで表示されます。"}));
}

// Staff past the twentieth, types past the sixth and repeated type names:
// told at start-up, and the month data they hold is not lost at a save.
TEST_F(LifeCycle, MonthDataOfListLinesThatCantCountIsKeptAtTheNextSave) {
  std::string staff;
  for (int i = 1; i <= 21; ++i) staff += "s" + std::to_string(i) + "\r\n";
  dir.Write("list1.txt", staff + "\r\n\r\n");
  dir.Write("list2.txt", "A\r\nb\r\nB\r\n");
  const std::string month = "s1=1,2,3" + std::string(27, ',') + "\r\n";
  dir.Write("202506.txt", month);
  platform::SetNowForTesting(platform::LocalTime{{2025, 6, 15}, 9, 5, 7});
  RunStartupDataSteps(roster, dir.path());

  ASSERT_EQ(roster.notices.size(), 3u);
  EXPECT_EQ(platform::Cp932ToUtf8(roster.notices[1]),
            "種別リストに同じ名前の種別が2つあります（英字の大文字と小文字は区別しません）。"
            "\nファイル: " +
                roster.app_dir +
                "list2.txt\n3 行目の「B」は 2 行目と同じ名前です。"
                "この番号の種別のマスには、2 行目の種別が表示されます。");
  // The month file's load stops short at the first line it can't place.
  EXPECT_EQ(platform::Cp932ToUtf8(roster.notices[2]),
            "記号 3 の種別（種別リストの 3 番目）は、リストにないか、空の行か、それより前の種別と"
            "同じ名前のため、表示できません\nファイル: " +
                roster.app_dir +
                "202506.txt\n1 行目（職員「s1」）の、その日のマスは種別なしで表示しています。\n"
                "この月は、ファイルの内容の一部だけが表示されています。"
                "保存するときは、置き換える前のファイルを別の名前で残します。");
  SaveMonth(roster);
  EXPECT_EQ(dir.Read("202506-20250615-090507.txt"), month);

  // Without the repeated type, s21's line is what keeps the month unread.
  dir.Write("list2.txt", "A\r\nb\r\n");
  dir.Write("202506.txt",
            "s1=1" + std::string(29, ',') + "\r\ns21=1" + std::string(29, ',') + "\r\n");
  Roster again;
  RunStartupDataSteps(again, dir.path());
  ASSERT_EQ(again.notices.size(), 2u);
  EXPECT_NE(platform::Cp932ToUtf8(again.notices[1]).find("職員リストにない名前「s21」の行です"),
            std::string::npos);
  EXPECT_TRUE(ShowsLessThanItsFile(again));
}

// A "sime" the program never writes is refused, and the month end is used;
// what it wrote reads as ever. The month file loads as usual.
TEST_F(LifeCycle, ASettingThatIsNoClosingDayIsRefusedWithANotice) {
  const struct {
    const char* sime;
    ClosingRule rule;
    const char* box;
    bool told;
  } cases[] = {
      {"+5", ClosingRule::kMonthEnd, "20", true},  {"005", ClosingRule::kMonthEnd, "20", true},
      {"-1", ClosingRule::kMonthEnd, "20", true},  {"5x", ClosingRule::kMonthEnd, "20", true},
      {"1e1", ClosingRule::kMonthEnd, "20", true}, {"05", ClosingRule::kClosingDay, "05", false},
      {"5", ClosingRule::kClosingDay, "5", false}, {"28", ClosingRule::kClosingDay, "28", false},
      {"0", ClosingRule::kMonthEnd, "20", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sime);
    testing::TempDir here;
    here.Write("init.ini", std::string("[rotab]\r\nsime=") + c.sime + "\r\n");
    here.Write("list1.txt", "x\r\n");
    here.Write("list2.txt", "A\r\n");
    here.Write("202506.txt", "x=1" + std::string(30, ',') + "\r\n");
    Roster fresh;
    RunStartupDataSteps(fresh, here.path());
    EXPECT_EQ(fresh.closing_rule, c.rule);
    EXPECT_EQ(fresh.closing_day, c.box);
    EXPECT_EQ(fresh.grid.Text(1, 1), "A");
    EXPECT_TRUE(fresh.month_read_whole);
    ASSERT_EQ(fresh.notices.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(platform::Cp932ToUtf8(fresh.notices[0]),
                std::string("設定ファイルの \"sime\" の値「") + c.sime +
                    "」は締日（1 から 28 の日）ではありません。\nファイル: " + fresh.app_dir +
                    "init.ini\n締日の規則は「末日」を使います。");
    }
  }
}

// A roster no load has filled yet (the start-up stopped before its month
// switch) stands for no file: a save keeps the file it replaces.
TEST_F(LifeCycle, ARosterBeforeItsFirstLoadShowsLessThanItsFile) {
  EXPECT_TRUE(ShowsLessThanItsFile(Roster{}));
  dir.Write("list1.txt", "x\r\n");
  RunStartupDataSteps(roster, dir.path());
  EXPECT_FALSE(ShowsLessThanItsFile(roster));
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
  RunStartupDataSteps(roster, dir.path());
  ASSERT_EQ(roster.notices.size(), 1u);
  const std::string notice = platform::Cp932ToUtf8(roster.notices[0]);
  // Paths as the program names them: in short form where there is one.
  EXPECT_EQ(notice.find("'abc' は整数ではありません\nファイル: " + roster.app_dir + "202506.txt" +
                        "\n2 行目（職員「y」）で読み込みが止まりました。"),
            0u)
      << notice;
  EXPECT_FALSE(roster.month_read_whole);
  EXPECT_EQ(roster.grid.Text(1, 2), "A");
  EXPECT_EQ(roster.grid.Text(32, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 1), "1");
  EXPECT_EQ(roster.grid.Text(33, 2), "1");
  EXPECT_EQ(roster.totals.Text(1, 1), "2");
}

// A list file that is there but can't be read is told at start-up with its
// path, and the month file it would have been read against is kept whole at
// the next save.
TEST_F(LifeCycle, AListFileThatCantBeReadIsToldAndItsMonthFileKept) {
  const std::string month = "x=1" + std::string(29, ',') + "\r\n";
  dir.Write("202506.txt", month);
  std::filesystem::create_directory(dir.File("list1.txt"));
  dir.Write("list2.txt", std::string("A\r\n\0B\r\n", 7));
  platform::SetNowForTesting(platform::LocalTime{{2025, 6, 15}, 9, 5, 7});
  RunStartupDataSteps(roster, dir.path());

  EXPECT_EQ(roster.grid.StaffCount(), 10);
  EXPECT_EQ(roster.types.Count(), 1);
  EXPECT_TRUE(roster.lists_read_partly);
  // The third tells that x's line has no row among the unnamed ones.
  ASSERT_EQ(roster.notices.size(), 3u);
  EXPECT_EQ(
      platform::Cp932ToUtf8(roster.notices[0]),
      "ファイル " + roster.app_dir + "list1.txt" +
          " を開けません。フォルダーです\n職員リストを読めないため、職員の名前はありません。\n"
          "保存するときは、置き換える前のファイルを別の名前で残します。");
  EXPECT_EQ(platform::Cp932ToUtf8(roster.notices[1]),
            "ファイルの途中に 0 のバイトがあり、その後ろは読み込めません\nファイル: " +
                roster.app_dir + "list2.txt" +
                "\n2 行目で読み込みが止まりました。\n"
                "保存するときは、置き換える前のファイルを別の名前で残します。");

  const SaveOutcome outcome = SaveMonth(roster);
  EXPECT_EQ(outcome.kept_copy_path, roster.app_dir + "202506-20250615-090507.txt");
  EXPECT_EQ(dir.Read("202506-20250615-090507.txt"), month);
  // Month switches don't end it: the rows stay as the start-up made them.
  SwitchMonth(roster, MonthStep::kNone);
  EXPECT_TRUE(ShowsLessThanItsFile(roster));
}

TEST_F(LifeCycle, SettingsThatCantBeReadGiveTheDefaultsAndANotice) {
  std::filesystem::create_directory(dir.File("init.ini"));
  SetUpDataDirectory(roster, dir.path());
  const WindowPosition position = ReadSettings(roster);
  EXPECT_EQ(position, WindowPosition{});
  EXPECT_EQ(roster.closing_rule, ClosingRule::kMonthEnd);
  ASSERT_EQ(roster.notices.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(roster.notices[0]),
            "ファイル " + roster.app_dir + "init.ini" +
                " を開けません。フォルダーです\n設定は既定の値を使います。");
}

TEST_F(LifeCycle, StartUpRemovesStaleTemporaryFiles) {
  for (const char* name : {"202506.txt.~rotab-abc123.tmp", "init.ini.~rotab-abc123.tmp",
                           "tmp.xls.~rotab-000000.tmp", "notes.tmp"}) {
    dir.Write(name, "partial");
    std::filesystem::last_write_time(
        dir.File(name), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  RunStartupDataSteps(roster, dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir.File("notes.tmp")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

#ifndef _WIN32
// Named pipes and devices in the place of every file the start-up reads: it
// ends all the same, tells about each, and the lock of the single instance
// is free again once the program has ended.
TEST_F(LifeCycle, PipesAndDevicesDontHoldUpTheStartUp) {
  ASSERT_EQ(mkfifo(dir.File("list1.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("init.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("list2.txt"));
  std::filesystem::create_symlink("/dev/zero", dir.File("202506.txt"));
  testing::TempDir runtime;
  ScopedRuntimeDirectory lock_place(runtime.path());
  const std::string lock_name = "_axgls_test_start_" + std::to_string(getpid());

  const auto notices = testing::RunInChildWithin(20, [&]() -> std::string {
    if (platform::AcquireInstanceLock(lock_name) != platform::InstanceLock::kAcquired) return "";
    Roster fresh;
    RunStartupDataSteps(fresh, dir.path());
    std::string all;
    for (const std::string& notice : fresh.notices) all += platform::Cp932ToUtf8(notice) + "\n";
    return all;
  });
  ASSERT_TRUE(notices) << "the start-up did not end";
  for (const char* name : {"init.ini", "list1.txt", "list2.txt", "202506.txt"}) {
    EXPECT_NE(
        notices->find("ファイル " + dir.File(name) + " を開けません。通常のファイルではありません"),
        std::string::npos)
        << name << "\n"
        << *notices;
  }
  EXPECT_NE(platform::AcquireInstanceLock(lock_name), platform::InstanceLock::kHeldByOther);
}
#endif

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
