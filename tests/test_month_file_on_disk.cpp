// The month file on disk: names, saving, loading, what a load that falls
// short tells, the kept copy, links, temporary files and failing writes.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "storage/month_file.h"
#include "test_support/error_text.h"
#include "test_support/month_lines.h"
#include "test_support/roster_builder.h"
#include "test_support/run_in_child.h"
#include "test_support/temp_dir.h"

namespace rotab {
namespace {

using testing::CellAt;
using testing::Commas;
using testing::DayCell;
using testing::ErrorText;
using testing::Line28;
using testing::MakeRoster;
using testing::PutCell;
using testing::TempDir;

// --- Files on disk ---------------------------------------------------------

class MonthFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetNowForTesting(kSaveTime); }
  void TearDown() override { platform::SetNowForTesting(std::nullopt); }
  static constexpr platform::LocalTime kSaveTime{{2026, 12, 12}, 17, 45, 30};

  Roster MakeDiskRoster() {
    Roster roster = MakeRoster({"a", "b"}, {"A", "B"}, 31);
    roster.app_dir = dir_.path();
    return roster;
  }
  TempDir dir_;
};

TEST_F(MonthFileOnDisk, NamesTheFileAfterTheTargetMonth) {
  Roster roster = MakeDiskRoster();
  roster.target_month = Date{2026, 1, 1};
  EXPECT_EQ(MonthFilePath(roster), dir_.path() + "202601.txt");
  EXPECT_EQ(MonthBackupPath(roster), dir_.path() + "202601.bak");
}

TEST_F(MonthFileOnDisk, EditedMonthSurvivesSaveAndReload) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  PutCell(roster, 31, 1, {"b", 2});
  PutCell(roster, 15, 2, {"", 1});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.txt"),
            "a=1" + Commas(29) + ",22\r\nb=" + Commas(14) + "10" + Commas(16) + "\r\n");

  Roster loaded = MakeDiskRoster();
  LoadMonth(loaded);
  EXPECT_EQ(CellAt(loaded, 1, 1), (DayCell{"A", 0}));
  EXPECT_EQ(CellAt(loaded, 31, 1), (DayCell{"B", 2}));  // the type's own spelling
  EXPECT_EQ(CellAt(loaded, 15, 2), (DayCell{"", 1}));
}

TEST_F(MonthFileOnDisk, EmptyRosterWritesAZeroByteFile) {
  dir_.Write("202503.txt", "a=1\r\n");
  Roster roster = MakeDiskRoster();
  SaveMonth(roster);
  EXPECT_TRUE(platform::FileExists(dir_.File("202503.txt")));
  EXPECT_EQ(dir_.Read("202503.txt"), "");
}

TEST_F(MonthFileOnDisk, MissingFileLoadsNothing) {
  Roster roster = MakeDiskRoster();
  EXPECT_NO_THROW(LoadMonth(roster));
  EXPECT_EQ(CellAt(roster, 1, 1), DayCell{});
}

// The notices of a roster in UTF-8, for comparing.
std::vector<std::string> Notices(const Roster& roster) {
  std::vector<std::string> texts;
  for (const std::string& notice : roster.notices) texts.push_back(platform::Cp932ToUtf8(notice));
  return texts;
}

TEST_F(MonthFileOnDisk, ALoadThatStopsIsToldWithFileLineAndStaffName) {
  dir_.Write("202503.txt", "a=1" + Commas(30) + "\r\n\r\nb=1,x" + Commas(29) + "\r\n");
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  EXPECT_FALSE(roster.month_read_whole);
  EXPECT_EQ(CellAt(roster, 1, 1).text, "A");
  EXPECT_EQ(Notices(roster), std::vector<std::string>{
                                 "'x' は整数ではありません\nファイル: " + dir_.File("202503.txt") +
                                 "\n3 行目（職員「b」）で読み込みが止まりました。\n"
                                 "この月は、ファイルの内容の一部だけが表示されています。"
                                 "保存するときは、置き換える前のファイルを別の名前で残します。"});

  // Only a load that reads everything ends the state; a missing file is one.
  dir_.Write("202503.txt", "a=2" + Commas(30) + "\r\n");
  roster.notices.clear();
  LoadMonth(roster);
  EXPECT_TRUE(roster.month_read_whole);
  EXPECT_TRUE(roster.notices.empty());
  roster.month_read_whole.reset();
  roster.target_month = Date{2025, 4, 1};
  LoadMonth(roster);
  EXPECT_TRUE(roster.month_read_whole);
  EXPECT_TRUE(roster.notices.empty());
}

TEST_F(MonthFileOnDisk, AFileThatCantBeReadIsToldNamingIt) {
  std::filesystem::create_directory(dir_.File("202503.txt"));
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  EXPECT_FALSE(roster.month_read_whole);
  EXPECT_EQ(
      Notices(roster),
      std::vector<std::string>{"ファイル " + dir_.File("202503.txt") +
                               " を開けません。フォルダーです\nこの月のデータは表示されていませ"
                               "ん。保存するときは、置き換える前のファイルを別の名前で残します。"});
}

#ifndef _WIN32
TEST_F(MonthFileOnDisk, PipesAndDevicesAreToldAtOnce) {
  for (const char* kind : {"pipe", "device", "socket"}) {
    SCOPED_TRACE(kind);
    testing::TempDir here;
    const std::string path = here.File("202503.txt");
    int socket_fd = -1;
    if (kind == std::string("pipe")) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (kind == std::string("device")) {
      std::filesystem::create_symlink("/dev/zero", path);
    } else {
      // A socket exists as a file but can't be opened, not even by root.
      socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(socket_fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      path.copy(address.sun_path, path.size());
      ASSERT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    const auto notices = testing::RunInChildWithin(20, [&] {
      Roster roster = MakeDiskRoster();
      roster.app_dir = here.path();
      LoadMonth(roster);
      return !roster.month_read_whole && roster.notices.size() == 1
                 ? platform::Cp932ToUtf8(roster.notices[0])
                 : std::string("no notice");
    });
    if (socket_fd >= 0) close(socket_fd);
    ASSERT_TRUE(notices) << "the load did not end";
    EXPECT_EQ(notices->find("ファイル " + path + " を開けません。"), 0u) << *notices;
  }
}
#endif

TEST_F(MonthFileOnDisk, ASaveAfterAnIncompleteReadKeepsTheReplacedFile) {
  const std::string original =
      "a=1" + Commas(30) + "\r\nb=1,x" + Commas(29) + "\r\nc=2" + Commas(30) + "\r\n";
  const struct {
    const char* what;
    std::string content;
    bool list_unread;
  } cases[] = {
      {"bad field", original, false},
      {"zero byte",
       "a=1" + Commas(30) + "\r\n" + std::string(1, '\0') + "b=2" + Commas(30) + "\r\n", false},
      {"unreadable staff list", original, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir here;
    here.Write("202503.txt", c.content);
    Roster roster = MakeRoster(
        c.list_unread ? std::vector<std::string>{} : std::vector<std::string>{"a", "b", "c"},
        {"A", "B"}, 31);
    roster.app_dir = here.path();
    roster.lists_read_partly = c.list_unread;
    LoadMonth(roster);
    ASSERT_TRUE(ShowsLessThanItsFile(roster));

    const SaveOutcome first = SaveMonth(roster);
    const std::string kept = "202503-20261212-174530.txt";
    EXPECT_EQ(first.kept_copy_path, here.File(kept));
    EXPECT_EQ(here.Read(kept), c.content);
    EXPECT_EQ(here.Read("202503.bak"), c.content);  // the backup works as ever
    EXPECT_EQ(here.Read("202503.txt"), FormatMonthFile(roster));
    EXPECT_EQ(platform::Cp932ToUtf8(SaveOutcomeMessage(first)),
              "保存しました。\nこの月は、ファイルの内容の一部だけが表示されていました。\n"
              "その内容を失わないよう、置き換える前のファイルを次の名前で残しました:\n" +
                  here.File(kept));

    // The file now holds what the grid holds: later saves keep no more
    // copies and have nothing to tell.
    EXPECT_FALSE(ShowsLessThanItsFile(roster));
    PutCell(roster, 7, 1, {"B", 0});
    const SaveOutcome second = SaveMonth(roster);
    EXPECT_EQ(second.kept_copy_path, "");
    EXPECT_EQ(SaveOutcomeMessage(second), "");
    EXPECT_EQ(here.Read(kept), c.content);
    EXPECT_EQ(here.Read("202503.txt"), FormatMonthFile(roster));
    EXPECT_EQ(here.Names(), (std::vector<std::string>{kept, "202503.bak", "202503.txt"}));

    // Until the next load that is not whole.
    here.Write("202503.txt", c.content);
    LoadMonth(roster);
    EXPECT_NE(SaveMonth(roster).kept_copy_path, "");
  }
}

// Two saves in the same second, each after a load that was not whole: the
// second copy never takes the first one's name.
TEST_F(MonthFileOnDisk, CopiesKeptInTheSameSecondTakeNamesOfTheirOwn) {
  const std::string damaged = "a=x" + Commas(30) + "\r\n";
  Roster roster = MakeDiskRoster();
  for (const char* copy : {"202503-20261212-174530.txt", "202503-20261212-174530-2.txt"}) {
    dir_.Write("202503.txt", damaged);
    LoadMonth(roster);
    EXPECT_EQ(SaveMonth(roster).kept_copy_path, dir_.File(copy));
    EXPECT_EQ(dir_.Read(copy), damaged);
  }
}

TEST_F(MonthFileOnDisk, ANormalSaveKeepsNoCopyAndSaysNothing) {
  dir_.Write("202503.txt", "a=1" + Commas(30) + "\r\n");
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  ASSERT_FALSE(ShowsLessThanItsFile(roster));
  const SaveOutcome outcome = SaveMonth(roster);
  EXPECT_EQ(outcome.kept_copy_path, "");
  EXPECT_EQ(SaveOutcomeMessage(outcome), "");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
}

// Every way the roster can come to stand for less than the file on disk:
// the save first keeps that file whole under its own name, and says why.
TEST_F(MonthFileOnDisk, ASaveKeepsTheFileWheneverTheRosterMayNotStandForIt) {
  const std::string original = "a=1" + Commas(30) + "\r\nb=2" + Commas(30) + "\r\n";
  const struct {
    const char* what;
    std::string on_disk_at_load;  // "": no file
    std::string on_disk_at_save;
    bool load;  // false: the load was never reached
    bool changed_on_disk;
  } cases[] = {
      {"load never reached", original, original, false, false},
      {"a line of no staff row", original + "c=1" + Commas(30) + "\r\n",
       original + "c=1" + Commas(30) + "\r\n", true, false},
      {"a code of no type", "a=3" + Commas(30) + "\r\n", "a=3" + Commas(30) + "\r\n", true, false},
      {"changed by another program", original, "a=2" + Commas(30) + "\r\n", true, true},
      {"restored with other bytes of the same size", original,
       "a=2" + Commas(30) + "\r\nb=1" + Commas(30) + "\r\n", true, true},
      {"made after a load found none", "", original, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir here;
    if (!c.on_disk_at_load.empty()) here.Write("202503.txt", c.on_disk_at_load);
    Roster roster = MakeRoster({"a", "b"}, {"A", "B"}, 31);
    roster.app_dir = here.path();
    if (c.load) {
      LoadMonth(roster);
    } else {
      roster.month_read_whole.reset();
    }
    here.Write("202503.txt", c.on_disk_at_save);
    PutCell(roster, 5, 1, {"B", 0});

    const SaveOutcome outcome = SaveMonth(roster);
    const std::string kept = "202503-20261212-174530.txt";
    ASSERT_EQ(outcome.kept_copy_path, here.File(kept));
    EXPECT_EQ(here.Read(kept), c.on_disk_at_save);
    EXPECT_EQ(here.Read("202503.txt"), FormatMonthFile(roster));
    EXPECT_EQ(outcome.why,
              c.changed_on_disk ? KeepBeforeWrite::kChangedOnDisk : KeepBeforeWrite::kNotReadWhole);
    const std::string message = platform::Cp932ToUtf8(SaveOutcomeMessage(outcome));
    EXPECT_EQ(message.find(c.changed_on_disk
                               ? "この月のファイルは、読み込んだ後にほかのプログラムで変更"
                               : "この月は、ファイルの内容の一部だけが表示されていました。"),
              message.find('\n') + 1)
        << message;
  }
}

TEST_F(MonthFileOnDisk, TheSameBytesRewrittenAndOwnSavesKeepNoCopy) {
  const std::string original = "a=1" + Commas(30) + "\r\n";
  dir_.Write("202503.txt", original);
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  dir_.Write("202503.txt", original);  // touched, the same bytes
  PutCell(roster, 2, 1, {"A", 0});
  EXPECT_EQ(SaveMonth(roster).kept_copy_path, "");
  // The next save compares with what this one wrote.
  PutCell(roster, 3, 1, {"A", 0});
  EXPECT_EQ(SaveMonth(roster).kept_copy_path, "");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
}

// A file saved as UTF-8 by an editor reads as the one the program wrote.
TEST_F(MonthFileOnDisk, AMonthFileInUtf8ReadsAsItsShiftJisTwin) {
  const std::string names_utf8[] = {"佐藤 花子", "鈴木"};
  const std::string shift_jis = platform::Utf8ToCp932(names_utf8[0]) + "=1" + Commas(30) + "\r\n" +
                                platform::Utf8ToCp932(names_utf8[1]) + "=," + "22" + Commas(29) +
                                "\r\n";
  const std::string utf8 = platform::Cp932ToUtf8(shift_jis);
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
    SCOPED_TRACE(bytes.size());
    testing::TempDir here;
    here.Write("202503.txt", bytes);
    Roster roster =
        MakeRoster({platform::Utf8ToCp932(names_utf8[0]), platform::Utf8ToCp932(names_utf8[1])},
                   {"A", "B"}, 31);
    roster.app_dir = here.path();
    LoadMonth(roster);
    EXPECT_TRUE(roster.notices.empty());
    EXPECT_EQ(CellAt(roster, 1, 1), (DayCell{"A", 0}));  // the first line too
    EXPECT_EQ(CellAt(roster, 2, 2), (DayCell{"B", 2}));
    // Nothing was left unshown: the save writes the program's own bytes.
    EXPECT_EQ(SaveMonth(roster).kept_copy_path, "");
    EXPECT_EQ(here.Read("202503.txt"), shift_jis);
  }
}

TEST_F(MonthFileOnDisk, ANameHoldingAnEqualsSignKeepsItsDays) {
  Roster roster = MakeRoster({"a=b", "=x", "c"}, {"A"}, 31);
  roster.app_dir = dir_.path();
  PutCell(roster, 1, 1, {"A", 0});
  PutCell(roster, 2, 2, {"", 1});
  PutCell(roster, 3, 3, {"A", 2});
  SaveMonth(roster);
  const std::string written = dir_.Read("202503.txt");

  Roster loaded = MakeRoster({"a=b", "=x", "c"}, {"A"}, 31);
  loaded.app_dir = dir_.path();
  LoadMonth(loaded);
  EXPECT_TRUE(loaded.notices.empty());
  EXPECT_EQ(CellAt(loaded, 1, 1), (DayCell{"A", 0}));
  EXPECT_EQ(CellAt(loaded, 2, 2), (DayCell{"", 1}));
  EXPECT_EQ(CellAt(loaded, 3, 3), (DayCell{"A", 2}));
  SaveMonth(loaded);
  EXPECT_EQ(dir_.Read("202503.txt"), written);
}

// A month saved for 31 days and shown in a 28-day period: days 29-31 are
// not shown, are told, and go back where they were at the next save.
TEST_F(MonthFileOnDisk, DaysBeyondAShorterPeriodAreKeptAndWrittenBackInPlace) {
  const std::string file =
      "a=1" + Commas(27) + ",2,,21\r\nb=" + Commas(28) + "12,,\r\nc=1" + Commas(30) + "\r\n";
  dir_.Write("202503.txt", file);
  Roster roster = MakeRoster({"a", "b", "c"}, {"A", "B"}, 28);
  roster.app_dir = dir_.path();
  LoadMonth(roster);
  ASSERT_TRUE(roster.month_read_whole);
  ASSERT_EQ(roster.notices.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(roster.notices[0]),
            "この月のファイルには、表示している期間より後ろの日（29 列目から）のデータがあります"
            "（期間の長いときに保存されたデータです）。\nファイル: " +
                dir_.File("202503.txt") +
                "\n1 行目（職員「a」）ほか\nその日は表示していませんが、保存するときはファイルの"
                "同じ位置にそのまま残します。");

  // Told once a run.
  roster.notices.clear();
  LoadMonth(roster);
  EXPECT_TRUE(roster.notices.empty());
  EXPECT_EQ(roster.codes_beyond_period[1][2], 21);

  // Unchanged, the save gives the file back byte for byte, the lines of
  // staff without hidden days in the shown period's length.
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.txt"),
            "a=1" + Commas(27) + ",2,,21\r\nb=" + Commas(28) + "12\r\nc=1" + Commas(27) + "\r\n");
  PutCell(roster, 28, 1, {"B", 0});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.txt"),
            "a=1" + Commas(27) + "2,2,,21\r\nb=" + Commas(28) + "12\r\nc=1" + Commas(27) + "\r\n");

  // Back in the longer period, the days are there again.
  Roster longer = MakeRoster({"a", "b", "c"}, {"A", "B"}, 31);
  longer.app_dir = dir_.path();
  LoadMonth(longer);
  EXPECT_TRUE(longer.notices.empty());
  EXPECT_EQ(CellAt(longer, 29, 1), (DayCell{"B", 0}));
  EXPECT_EQ(CellAt(longer, 31, 1), (DayCell{"A", 2}));
  EXPECT_EQ(CellAt(longer, 29, 2), (DayCell{"B", 1}));
}

TEST_F(MonthFileOnDisk, AFailedSaveAfterAnIncompleteReadLeavesNoCopy) {
  dir_.Write("202503.txt", "old");
  Roster roster = MakeDiskRoster();
  roster.month_read_whole.reset();
  PutCell(roster, 1, 1, {"A", 0});
  {
    platform::ScopedWriteFailure failure(0);
    EXPECT_EQ(ErrorText([&] { SaveMonth(roster); }), platform::IoErrorText(101) +
                                                         "\nファイル: " + dir_.File("202503.txt") +
                                                         "\nこの月のデータは保存されていません。");
  }
  EXPECT_EQ(dir_.Read("202503.txt"), "old");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"202503.txt"});
}

TEST_F(MonthFileOnDisk, SaveRemovesTheMonthsStaleTemporaryFilesOnly) {
  const auto two_minutes_ago =
      std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const char* name : {"202503.txt.~rotab-abc123.tmp", "202503.bak.~rotab-abc123.tmp",
                           "202504.txt.~rotab-abc123.tmp", "202503.txt.mine.tmp"}) {
    dir_.Write(name, "partial");
    std::filesystem::last_write_time(dir_.File(name), two_minutes_ago);
  }
  dir_.Write("202503.txt.~rotab-run123.tmp", "a save running elsewhere");
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.txt", "202503.txt.mine.tmp",
                                                    "202503.txt.~rotab-run123.tmp",
                                                    "202504.txt.~rotab-abc123.tmp"}));
}

#ifndef _WIN32
TEST_F(MonthFileOnDisk, AMonthFileThatIsALinkIsSavedThroughIt) {
  std::filesystem::create_directory(dir_.File("shared"));
  dir_.Write("shared/march.txt", "a=1" + Commas(30) + "\r\n");
  std::filesystem::create_symlink("shared/march.txt", dir_.File("202503.txt"));
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  PutCell(roster, 1, 1, {"B", 0});
  SaveMonth(roster);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("202503.txt")));
  EXPECT_EQ(dir_.Read("shared/march.txt"), "a=2" + Commas(30) + "\r\n");
  // The backup stays in the program folder, as a file of its own.
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.File("202503.bak")));
  EXPECT_EQ(dir_.Read("202503.bak"), "a=1" + Commas(30) + "\r\n");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.bak", "202503.txt", "shared"}));

  // A copy kept after an incomplete read stands beside the file, too.
  roster.month_read_whole.reset();
  const SaveOutcome outcome = SaveMonth(roster);
  EXPECT_EQ(outcome.kept_copy_path, dir_.File("shared/202503-20261212-174530.txt"));
}
#endif

TEST_F(MonthFileOnDisk, SaveKeepsThePreviousVersionAsBackup) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"202503.txt"});

  PutCell(roster, 1, 1, {"B", 0});
  SaveMonth(roster);
  EXPECT_EQ(dir_.Read("202503.bak"), "a=1" + Commas(30) + "\r\n");
  EXPECT_EQ(dir_.Read("202503.txt"), "a=2" + Commas(30) + "\r\n");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
}

TEST_F(MonthFileOnDisk, WriteFailurePartWayLeavesEverythingAsItWas) {
  dir_.Write("202503.txt", "old");
  dir_.Write("202503.bak", "older");
  Roster roster = MakeDiskRoster();
  for (int col = 1; col <= 31; ++col) PutCell(roster, col, 1, {"A", 1});
  const std::string before = FormatMonthFile(roster);
  {
    platform::ScopedWriteFailure failure(10);
    EXPECT_EQ(
        ErrorText([&] { SaveMonth(roster); }).find(platform::IoErrorText(101) + "\nファイル: "),
        0u);
  }
  EXPECT_EQ(dir_.Read("202503.txt"), "old");
  EXPECT_EQ(dir_.Read("202503.bak"), "older");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.bak", "202503.txt"}));
  EXPECT_EQ(FormatMonthFile(roster), before);
}

TEST_F(MonthFileOnDisk, SaveIntoAMissingOrBlockedPlaceFailsWithoutTrace) {
  Roster roster = MakeDiskRoster();
  PutCell(roster, 1, 1, {"A", 0});

  roster.app_dir = dir_.File("missing/");
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_TRUE(dir_.Names().empty());

  dir_.Write("file", "x");
  roster.app_dir = dir_.File("file/");
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"file"});

  // The month file's place taken by a folder: it stays a folder, untouched.
  std::filesystem::create_directory(dir_.File("202503.txt"));
  dir_.Write("202503.txt/inside", "kept");
  roster.app_dir = dir_.path();
  EXPECT_NE(ErrorText([&] { SaveMonth(roster); }), "");
  EXPECT_EQ(dir_.Read("202503.txt/inside"), "kept");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"202503.txt", "file"}));
}

}  // namespace
}  // namespace rotab
