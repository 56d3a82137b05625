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
  SaveMonth(MakeDiskRoster());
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
  EXPECT_TRUE(roster.month_read_partly);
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
  EXPECT_FALSE(roster.month_read_partly);
  EXPECT_TRUE(roster.notices.empty());
  roster.month_read_partly = true;
  roster.target_month = Date{2025, 4, 1};
  LoadMonth(roster);
  EXPECT_FALSE(roster.month_read_partly);
  EXPECT_TRUE(roster.notices.empty());
}

TEST_F(MonthFileOnDisk, AFileThatCantBeReadIsToldNamingIt) {
  std::filesystem::create_directory(dir_.File("202503.txt"));
  Roster roster = MakeDiskRoster();
  LoadMonth(roster);
  EXPECT_TRUE(roster.month_read_partly);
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
      return roster.month_read_partly && roster.notices.size() == 1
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
              "保存しました。\n表示されていなかったデータを失わないよう、置き換える前のファイルを"
              "次の名前で残しました:\n" +
                  here.File(kept));

    // A second save in the same second keeps its own copy, and never takes
    // the first one's name.
    const SaveOutcome second = SaveMonth(roster);
    EXPECT_EQ(second.kept_copy_path, here.File("202503-20261212-174530-2.txt"));
    EXPECT_EQ(here.Read(kept), c.content);
    EXPECT_EQ(here.Read("202503-20261212-174530-2.txt"), FormatMonthFile(roster));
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

TEST_F(MonthFileOnDisk, AFailedSaveAfterAnIncompleteReadLeavesNoCopy) {
  dir_.Write("202503.txt", "old");
  Roster roster = MakeDiskRoster();
  roster.month_read_partly = true;
  PutCell(roster, 1, 1, {"A", 0});
  {
    platform::ScopedWriteFailure failure(0);
    EXPECT_EQ(ErrorText([&] { SaveMonth(roster); }), platform::IoErrorText(101));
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
  roster.month_read_partly = true;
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
    EXPECT_EQ(ErrorText([&] { SaveMonth(roster); }), platform::IoErrorText(101));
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
