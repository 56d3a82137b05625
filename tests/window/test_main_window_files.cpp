// The main window model and the user's files: the list and workbook
// buttons, the export, a month read in part, the settings and a save over a
// file another program changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/profile.h"
#include "test_support/held_file.h"
#include "window/main_window_fixture.h"
#include "window/messages.h"

namespace rotab {
namespace {

TEST_F(MainWindowModelTest, ButtonsOpenTheListsExportAndTheWorkbook) {
  Start();
  model->StaffListClicked();
  model->TypeListClicked();
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_TRUE(shell.opened[0].ends_with("list1.txt"));
  EXPECT_TRUE(shell.opened[1].ends_with("list2.txt"));

  model->ExportClicked();
  EXPECT_TRUE(std::filesystem::exists(dir.File("tmp.xls")));
  ASSERT_EQ(shell.export_menus.size(), 1u);
  EXPECT_EQ(shell.export_menus[0], (Point{20, -18}));
  EXPECT_TRUE(shell.messages.empty());
  model->OpenWorkbookClicked();  // no "frm.xls": the user learns where it belongs
  EXPECT_EQ(shell.opened.size(), 2u);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text,
            "書式付きのブック \"frm.xls\" がありません。\n整形して開くには、書式を整えたブックを "
            "\"frm.xls\" という名前で次の場所に置いてください:\n" +
                dir.File("frm.xls"));
  dir.Write("frm.xls", "x");
  model->OpenWorkbookClicked();
  ASSERT_EQ(shell.opened.size(), 3u);
  EXPECT_EQ(shell.opened[2], dir.File("frm.xls"));
  EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(MainWindowModelTest, AnExportFileInUseIsRefusedWithTheSystemsMessage) {
  Start();
  {
    // Another program writing the sheet holds it.
    dir.Write("tmp.xls", "old");
    testing::HeldByAnotherWriter other(dir.File("tmp.xls"));
    ASSERT_TRUE(other.held());
    model->ExportClicked();
  }
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].caption, "エラー");
  EXPECT_EQ(shell.messages[0].text, "保存できません          ");
  EXPECT_TRUE(shell.export_menus.empty());
  EXPECT_EQ(dir.Read("tmp.xls"), "old");
}

TEST_F(MainWindowModelTest, AMonthReadInPartIsToldOnceAndItsFileKeptAtTheSave) {
  // The second staff line holds a field that is no number.
  dir.Write("202606.txt", Sjis("山田=1,2\r\n佐藤=1,x,3\r\n鈴木=3\r\n"));
  shell.shown = false;  // told once the window stands
  Start();
  EXPECT_TRUE(shell.messages.empty());
  shell.shown = true;
  model->Shown();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].caption, "ロタブ");
  EXPECT_NE(shell.messages[0].text.find("202606.txt"), std::string::npos) << shell.messages[0].text;
  model->Shown();
  EXPECT_EQ(shell.messages.size(), 1u);  // once

  model->SaveClicked();
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[1].icon, MessageIcon::kInformation);
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("202606-") && name.ends_with(".txt")) {
      ++kept;
      EXPECT_NE(shell.messages[1].text.find(name), std::string::npos) << shell.messages[1].text;
      EXPECT_EQ(dir.Read(name), Sjis("山田=1,2\r\n佐藤=1,x,3\r\n鈴木=3\r\n"));
    }
  }
  EXPECT_EQ(kept, 1);
}

// The box takes digits only, typed or pasted; an emptied box waits for the
// next digits and becomes "1" only when the user leaves it.
TEST_F(MainWindowModelTest, ASettingThatIsNoClosingDayIsToldAndTheMonthShown) {
  dir.Write("init.ini", "[rotab]\r\nsime=+5\r\n");
  dir.Write("202606.txt", Sjis("山田=1") + std::string(29, ',') + "\r\n");
  shell.shown = false;
  Start();
  shell.shown = true;
  model->Shown();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("「+5」は締日"), std::string::npos);
  EXPECT_EQ(roster().closing_rule, ClosingRule::kMonthEnd);
  EXPECT_EQ(Text(1, 1), Sjis("日勤"));
  EXPECT_FALSE(ShowsLessThanItsFile(roster()));
}

// Another program wrote the month file while it was open: the save keeps
// what it wrote and says so.
TEST_F(MainWindowModelTest, ASaveOverAFileChangedOnDiskKeepsItAndTellsWhere) {
  const std::string commas(29, ',');
  dir.Write("202606.txt", Sjis("山田=1") + commas + "\r\n");
  Start();
  const std::string changed = Sjis("山田=1") + commas + Sjis("\r\n佐藤=2") + commas + "\r\n";
  dir.Write("202606.txt", changed);
  Press(MouseButton::kLeft, 3, 1);
  model->SaveClicked();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, MessageIcon::kInformation);
  const std::string& text = shell.messages[0].text;
  EXPECT_NE(text.find("ほかのプログラムで変更されていました"), std::string::npos) << text;
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("202606-")) continue;
    ++kept;
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_EQ(dir.Read(name), changed);
  }
  EXPECT_EQ(kept, 1);
  // The next save has nothing new to keep.
  model->SaveClicked();
  EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(MainWindowModelTest, ClosingWritesTheSettings) {
  dir.Write("init.ini", "[rotab]\r\nsime=12\r\n");
  Start();
  EXPECT_EQ(roster().closing_rule, ClosingRule::kClosingDay);
  EXPECT_EQ(roster().closing_day, "12");
  model->Closing({40, 50});
  const std::string ini = dir.Read("init.ini");
  EXPECT_NE(ini.find("sime=12"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Left=40"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Top=50"), std::string::npos) << ini;
}

// Every text the window shows, made by the program's own paths through
// damaged and blocked files: one sentence end each, never doubled ("。."),
// and never the full stop of the error report beside lines ending in "。".
TEST_F(MainWindowModelTest, EveryMessageEndsItsSentencesOnce) {
  std::vector<std::string> texts;
  const auto take = [&] {
    for (const auto& message : shell.messages) texts.push_back(message.text);
    shell.messages.clear();
  };
  // At the start: a staff list that is a folder, a type list cut by a zero
  // byte, a damaged month and previous month, a damaged need.txt naming a
  // type the list lacks, a setting that is no closing day.
  std::filesystem::remove(dir.File("list1.txt"));
  std::filesystem::create_directory(dir.File("list1.txt"));
  dir.Write("list2.txt", Sjis("日勤\r\n夜勤\r\n") + std::string(1, '\0') + "x");
  dir.Write("init.ini", "[rotab]\r\nsime=+5\r\n");
  dir.Write("202606.txt", Sjis("=1,x\r\n"));
  std::filesystem::create_directory(dir.File("202605.txt"));
  dir.Write("need.txt", Sjis("種別=\"夕\"\r\n平日=x\r\n翌日不可\r\n"));
  shell.shown = false;
  Start();
  shell.shown = true;
  model->Shown();
  take();
  // A save that keeps a copy; 自動作成 with the previous month unreadable.
  model->SaveClicked();
  model->AutoFillClicked();
  take();
  // need.txt and the month file that can't be written.
  std::filesystem::remove(dir.File("need.txt"));
  std::filesystem::create_directory(dir.File("need.txt"));
  shell.use_conditions_dialog = [&](ConditionsDialogModel& dialog) {
    if (auto problem = dialog.Accept()) texts.push_back(problem->message);
  };
  model->ConditionsClicked();
  std::filesystem::remove(dir.File("202606.txt"));
  std::filesystem::create_directory(dir.File("202606.txt"));
  model->SaveClicked();
  take();
  ASSERT_GE(texts.size(), 8u);

  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    for (const char* doubled : {"。.", "。。", ".。", "..", "？.", "！."}) {
      EXPECT_EQ(text.find(doubled), std::string::npos) << doubled;
    }
    bool ends_in_maru = false, ends_in_point = false;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      ends_in_maru = ends_in_maru || line.ends_with("。");
      ends_in_point = ends_in_point || line.ends_with(".");
      start = end + 1;
    }
    EXPECT_FALSE(ends_in_maru && ends_in_point) << "mixed sentence ends";
  }
}

}  // namespace
}  // namespace rotab
