// The print settings dialog model, and the window model's way to it: the
// print button's menu, the settings written beside the program and the
// pages printed with them.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/error.h"
#include "print/page_model.h"
#include "window/conditions_dialog_model.h"
#include "window/fake_shell.h"
#include "window/main_window_fixture.h"
#include "window/name_fit.h"
#include "window/print_settings_dialog_model.h"

namespace rotab {
namespace {

using Field = PrintSettingsField;

PrintSettingsControl ControlFor(const PrintSettingsDialogModel& dialog, Field field) {
  const auto index = dialog.ControlOf(field);
  EXPECT_TRUE(index.has_value());
  return index ? dialog.Controls()[*index] : PrintSettingsControl{};
}

TEST(PrintSettingsDialogTest, WithoutSettingsTheBoxesAreOffWithTheUsualCaptions) {
  PrintSettingsDialogModel dialog({}, [](const PrintOptions&) {});
  EXPECT_EQ(ControlFor(dialog, Field::kTeamName).text, "");
  EXPECT_FALSE(ControlFor(dialog, Field::kStampBoxes).checked);
  EXPECT_EQ(ControlFor(dialog, Field::kStampCaptions).text, kDefaultStampCaptions);
  EXPECT_FALSE(ControlFor(dialog, Field::kStampCaptions).enabled);
  dialog.Checked(Field::kStampBoxes, true);
  EXPECT_TRUE(ControlFor(dialog, Field::kStampCaptions).enabled);
  const PrintOptions result = dialog.Result();
  EXPECT_EQ(result.team_name, "");
  EXPECT_EQ(result.stamp_captions, (std::vector<std::string>{Sjis("作成者"), Sjis("承認者")}));
  // Every control inside the dialog.
  const Size size = dialog.ClientSize();
  for (const PrintSettingsControl& control : dialog.Controls()) {
    EXPECT_GE(control.rect.x, 0);
    EXPECT_LE(control.rect.Right(), size.width) << control.text;
    EXPECT_LE(control.rect.Bottom(), size.height) << control.text;
    // Every text fits its place: 「押印欄の見出し」 and the note under the
    // team's name were cut at their ends.
    const int text_width = EstimatedWidth(platform::Utf8ToCp932(control.text), kDialogFontEm);
    if (control.kind == DialogControlKind::kLabel) {
      EXPECT_LE(text_width, control.rect.width) << control.text;
    }
    if (control.kind == DialogControlKind::kCheckBox) {
      EXPECT_LE(text_width, control.rect.width - 18) << control.text;
    }
  }
}

TEST(PrintSettingsDialogTest, ValuesThePageCannotPrintAreRefused) {
  const struct {
    const char* team;
    bool boxes;
    const char* captions;
    Field refused;  // kNone: taken
  } cases[] = {
      {"　3階東病棟 ", true, "作成者・師長・承認者", Field::kNone},
      {"", false, "", Field::kNone},  // no boxes: the captions do not matter
      {"１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０", false, "", Field::kNone},
      {"１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０１", false, "",
       Field::kTeamName},
      {"病棟\t東", false, "", Field::kTeamName},
      {"병동", false, "", Field::kTeamName},  // not in the system's character set
      {"病棟?", false, "", Field::kNone},     // a question mark typed is one
      {"病棟", true, " ・ ", Field::kStampCaptions},
      {"病棟", true, "一・二・三・四・五・六", Field::kStampCaptions},
      {"病棟", true, "看護部長補佐代理", Field::kStampCaptions},
      {"病棟", true, "😀", Field::kStampCaptions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.team) + " / " + c.captions);
    int applied = 0;
    PrintSettingsDialogModel dialog({}, [&](const PrintOptions&) { ++applied; });
    dialog.Edited(Field::kTeamName, c.team);
    dialog.Checked(Field::kStampBoxes, c.boxes);
    dialog.Edited(Field::kStampCaptions, c.captions);
    const auto problem = dialog.Accept();
    if (c.refused == Field::kNone) {
      EXPECT_FALSE(problem.has_value()) << problem->message;
      EXPECT_EQ(applied, 1);
    } else {
      ASSERT_TRUE(problem.has_value());
      EXPECT_EQ(problem->field, c.refused);
      EXPECT_FALSE(problem->message.empty());
      EXPECT_EQ(applied, 0);
    }
  }
}

TEST(PrintSettingsDialogTest, AWriteThatFailsKeepsTheDialogOpenAndSaysWhy) {
  PrintSettingsDialogModel dialog(
      {}, [](const PrintOptions&) { throw Error("/x/init.ini に書き込めません"); });
  dialog.Edited(Field::kTeamName, "病棟");
  const auto problem = dialog.Accept();
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->field, Field::kNone);
  EXPECT_NE(problem->message.find("init.ini"), std::string::npos);
}

TEST_F(MainWindowModelTest, PrintSettingsAreSetOnceAndPrintedFromThenOn) {
  Start();
  model->PrintButtonRightClicked();
  EXPECT_EQ(shell.print_menus, 1);
  shell.use_print_settings_dialog = [](PrintSettingsDialogModel& dialog) {
    dialog.Edited(Field::kTeamName, "3階東病棟");
    dialog.Checked(Field::kStampBoxes, true);
    EXPECT_FALSE(dialog.Accept().has_value());
  };
  model->PrintSettingsClicked();
  EXPECT_EQ(shell.print_settings_dialogs, 1);
  const auto titles = [&](MainWindowModel& window) {
    int found = 0;
    const std::vector<PrintPage> pages = window.PrintPages({3300, 2300, 300, 300});
    for (const PrintItem& item : pages.at(0).items)
      found += item.text == PrintTitle(window.roster(), Sjis("3階東病棟")) ||
               item.text == Sjis("作成者") || item.text == Sjis("承認者");
    return found;
  };
  EXPECT_EQ(titles(*model), 3);
  // Kept beside the program: the next start prints them too.
  EXPECT_NE(dir.Read("init.ini").find(Sjis("team=\"3階東病棟\"")), std::string::npos);
  model->Closing({30, 100});
  Start();
  EXPECT_EQ(titles(*model), 3);
  // キャンセル changes nothing.
  shell.use_print_settings_dialog = [](PrintSettingsDialogModel& dialog) {
    dialog.Edited(Field::kTeamName, "");
  };
  model->PrintSettingsClicked();
  EXPECT_EQ(model->print_options().team_name, Sjis("3階東病棟"));
  EXPECT_TRUE(shell.messages.empty());
}

}  // namespace
}  // namespace rotab
