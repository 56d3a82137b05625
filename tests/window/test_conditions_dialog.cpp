// The work conditions dialog model, and the window model's shortfall: the
// summary and the marked totals after edits, undo, redo, month switches and
// the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "storage/conditions_file.h"
#include "test_support/month_lines.h"
#include "test_support/temp_dir.h"
#include "window/conditions_dialog_model.h"
#include "window/fake_shell.h"
#include "window/main_window_model.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

using Field = ConditionsField;
using FieldKind = ConditionsField::Kind;

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

TypeList Types(std::initializer_list<const char*> names) {
  TypeList types;
  for (const char* name : names) types.Add(Sjis(name));
  return types;
}

const DialogControl* FindControl(const std::vector<DialogControl>& controls, DialogControlKind kind,
                                 const Field& field) {
  for (const DialogControl& control : controls) {
    if (control.kind == kind && control.field == field) return &control;
  }
  return nullptr;
}

TEST(ConditionsDialogModel, ShowsARowPerTypeWithItsConditionsOrDefaults) {
  WorkConditions conditions;
  conditions.Entry(Sjis("夜")).need = {1, 2, 3};
  conditions.Entry(Sjis("夜")).not_next_day = {Sjis("日")};
  conditions.days_off = 9;
  ConditionsDialogModel dialog(conditions, Types({"日", "夜", "休", "夜"}), 10, nullptr);
  EXPECT_EQ(dialog.RowCount(), 3);  // the repeated 夜 has no row of its own
  const std::vector<DialogControl> controls = dialog.Controls();

  const DialogControl* night_sunday =
      FindControl(controls, DialogControlKind::kEdit, {FieldKind::kNeed, 1, 2});
  ASSERT_NE(night_sunday, nullptr);
  EXPECT_EQ(night_sunday->text, "3");
  EXPECT_EQ(FindControl(controls, DialogControlKind::kEdit, {FieldKind::kNeed, 0, 0})->text, "0");
  EXPECT_TRUE(
      FindControl(controls, DialogControlKind::kCheckBox, {FieldKind::kBarred, 1, 0})->checked);
  EXPECT_FALSE(
      FindControl(controls, DialogControlKind::kCheckBox, {FieldKind::kBarred, 1, 1})->checked);
  EXPECT_EQ(FindControl(controls, DialogControlKind::kCheckBox, {FieldKind::kBarred, 1, 0})->text,
            "日");
  EXPECT_EQ(FindControl(controls, DialogControlKind::kEdit, {FieldKind::kRunLimit})->text, "5");
  EXPECT_EQ(FindControl(controls, DialogControlKind::kEdit, {FieldKind::kDaysOff})->text, "9");

  // 休 is a day off by its name: no need, nothing barred, until it is made a work type.
  const DialogControl* rest =
      FindControl(controls, DialogControlKind::kKindChoice, {FieldKind::kTypeKind, 2});
  EXPECT_EQ(rest->choice, 1);
  EXPECT_EQ(rest->text, "休み");
  EXPECT_FALSE(FindControl(controls, DialogControlKind::kEdit, {FieldKind::kNeed, 2, 0})->enabled);
  EXPECT_FALSE(
      FindControl(controls, DialogControlKind::kCheckBox, {FieldKind::kBarred, 2, 0})->enabled);
  dialog.Chosen({FieldKind::kTypeKind, 2}, 0);
  EXPECT_TRUE(
      FindControl(dialog.Controls(), DialogControlKind::kEdit, {FieldKind::kNeed, 2, 0})->enabled);

  // Every control lies inside the dialog, and no two overlap.
  const Rect client{0, 0, dialog.ClientSize().width, dialog.ClientSize().height};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].rect.Intersected(client), controls[i].rect) << controls[i].text;
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i].rect.Intersects(controls[j].rect))
          << controls[i].text << " / " << controls[j].text;
  }
}

// With six types, long names among them: every text fits its place (「日曜・
//祝日」 was cut to 「日曜・祝E」), no two controls overlap, and names that
// differ only in their last character stay apart where they are shortened.
TEST(ConditionsDialogModel, EveryTextFitsItsPlaceAndLongNamesStayApart) {
  ASSERT_EQ(FontOf(FontRole::kButton).size, kDialogFontEm);
  const char* early = "夜勤明けの早出";
  const char* late = "夜勤明けの早入";
  ConditionsDialogModel dialog({}, Types({"日勤", early, late, "遅番", "公休", "研修"}), 8,
                               nullptr);
  const std::vector<DialogControl> controls = dialog.Controls();
  const Size size = dialog.ClientSize();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const DialogControl& c = controls[i];
    const std::string text = platform::Utf8ToCp932(c.text);
    if (c.kind == DialogControlKind::kLabel)
      EXPECT_LE(EstimatedWidth(text, kDialogFontEm), c.rect.width) << c.text;
    if (c.kind == DialogControlKind::kCheckBox)
      EXPECT_LE(EstimatedWidth(text, kDialogFontEm), c.rect.width - 18) << c.text;
    EXPECT_LE(c.rect.Right(), size.width) << c.text;
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(c.rect.Intersects(controls[j].rect)) << c.text << " / " << controls[j].text;
  }
  const auto shown = [&](DialogControlKind kind, const Field& field) {
    const DialogControl* control = FindControl(controls, kind, field);
    return control != nullptr ? std::pair{control->text, control->tip}
                              : std::pair<std::string, std::string>{};
  };
  // The name column and a check box of each of the two.
  for (const DialogControlKind kind : {DialogControlKind::kCheckBox}) {
    const auto [early_text, early_tip] = shown(kind, {FieldKind::kBarred, 0, 1});
    const auto [late_text, late_tip] = shown(kind, {FieldKind::kBarred, 0, 2});
    EXPECT_NE(early_text, late_text);
    EXPECT_NE(early_text, early);  // shortened
    EXPECT_EQ(early_tip, early);
    EXPECT_EQ(late_tip, late);
  }
  std::vector<std::string> names;
  for (const DialogControl& c : controls) {
    if (c.kind == DialogControlKind::kLabel && !c.tip.empty()) names.push_back(c.text);
  }
  ASSERT_EQ(names.size(), 6u);
  EXPECT_NE(names[1], names[2]);
  EXPECT_EQ(names[0], "日勤");  // a short name stays whole
}

TEST(ConditionsDialogModel, ABadValueIsToldNamingItsFieldAndChangesNothing) {
  const struct {
    Field field;
    const char* text;
    const char* message;  // "" when the value is good
  } cases[] = {
      {{FieldKind::kNeed, 1, 0}, "21", "「夜」の平日の人数は 0～20 の整数で入力してください。"},
      {{FieldKind::kNeed, 1, 2},
       "-1",
       "「夜」の日曜・祝日の人数は 0～20 の整数で入力してください。"},
      {{FieldKind::kNeed, 0, 1}, "1.5", "「日」の土曜の人数は 0～20 の整数で入力してください。"},
      {{FieldKind::kNeed, 1, 0}, "20", ""},
      {{FieldKind::kNeed, 1, 0}, "２", ""},  // full-width digits
      {{FieldKind::kNeed, 1, 0}, "", ""},    // no need
      {{FieldKind::kNeed, 2, 0}, "99", ""},  // 休's boxes are disabled and not read
      {{FieldKind::kRunLimit}, "0", "連続勤務の上限は 1～31 の整数で入力してください。"},
      {{FieldKind::kRunLimit}, "32", "連続勤務の上限は 1～31 の整数で入力してください。"},
      {{FieldKind::kRunLimit}, "", "連続勤務の上限は 1～31 の整数で入力してください。"},
      {{FieldKind::kRunLimit}, " 31 ", ""},
      {{FieldKind::kDaysOff},
       "32",
       "公休数は 0～31 の整数で入力してください（空欄なら期間の土曜・日曜・祝日の数です）。"},
      {{FieldKind::kDaysOff},
       "x",
       "公休数は 0～31 の整数で入力してください（空欄なら期間の土曜・日曜・祝日の数です）。"},
      {{FieldKind::kDaysOff}, "0", ""},
      {{FieldKind::kDaysOff}, "　", ""},  // blank: the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int applied = 0;
    ConditionsDialogModel dialog(WorkConditions{}, Types({"日", "夜", "休"}), 10,
                                 [&](const WorkConditions&) { ++applied; });
    dialog.Edited(c.field, c.text);
    const std::optional<DialogProblem> problem = dialog.Accept();
    if (*c.message == '\0') {
      EXPECT_FALSE(problem.has_value());
      EXPECT_EQ(applied, 1);
    } else {
      ASSERT_TRUE(problem.has_value());
      EXPECT_EQ(problem->message, c.message);
      EXPECT_EQ(problem->field, c.field);
      EXPECT_EQ(applied, 0);
    }
  }
}

// The dialog takes a number exactly when need.txt would: digits, ASCII or
// full-width, with blanks only around them.
TEST(ConditionsDialogModel, NumbersAreTakenAsNeedTxtTakesThem) {
  const struct {
    const char* text;
    int value;  // 0: refused
  } cases[] = {
      {"12", 12}, {"１２", 12}, {"1２", 12}, {" 7\t", 7}, {"　3　", 3}, {"007", 7},
      {"1 2", 0}, {"1　2", 0},  {"+1", 0},   {"1.0", 0},  {"0012", 0},  {"x", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<int> applied;
    ConditionsDialogModel dialog(
        WorkConditions{}, Types({"日"}), 10,
        [&](const WorkConditions& accepted) { applied = accepted.run_limit; });
    dialog.Edited({FieldKind::kRunLimit}, c.text);
    EXPECT_EQ(dialog.Accept().has_value(), c.value == 0);
    const ParsedConditions read = ParseConditionsFile(Sjis("連続勤務の上限=") + Sjis(c.text));
    EXPECT_EQ(read.problems.empty(), c.value != 0);
    if (c.value != 0) {
      EXPECT_EQ(applied, c.value);
      EXPECT_EQ(read.conditions.run_limit, c.value);
    }
  }
}

TEST(ConditionsDialogModel, TheResultKeepsWhatTheListLacksAndAFailedWriteKeepsTheDialog) {
  WorkConditions before;
  before.Entry(Sjis("夕")).need = {2, 2, 2};  // taken out of the list for now
  before.Entry(Sjis("夜")).not_next_day = {Sjis("明"), Sjis("日")};
  ConditionsDialogModel dialog(before, Types({"休", "日", "夜"}), 10, [](const WorkConditions&) {
    throw Error("ディスクがいっぱいです");
  });
  dialog.Edited({FieldKind::kNeed, 2, 0}, "１");
  dialog.Checked({FieldKind::kBarred, 2, 1}, false);  // 日 no longer barred after 夜
  dialog.Checked({FieldKind::kBarred, 2, 2}, true);   // 夜 after 夜 is
  dialog.Edited({FieldKind::kDaysOff}, "8");
  const WorkConditions result = dialog.Result();
  ASSERT_EQ(result.types.size(), 4u);
  EXPECT_EQ(result.types[0].name, Sjis("休"));
  EXPECT_EQ(result.types[0].kind, TypeKind::kDayOff);
  EXPECT_EQ(result.types[2].name, Sjis("夜"));
  EXPECT_EQ(result.types[2].need, (DayClassNeeds{1, 0, 0}));
  EXPECT_EQ(result.types[2].not_next_day, (std::vector<std::string>{Sjis("夜"), Sjis("明")}));
  EXPECT_EQ(result.types[3].name, Sjis("夕"));
  EXPECT_EQ(result.types[3].need, (DayClassNeeds{2, 2, 2}));
  EXPECT_EQ(result.days_off, 8);

  const std::optional<DialogProblem> problem = dialog.Accept();
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->field.kind, FieldKind::kNone);
  EXPECT_EQ(problem->message, "ディスクがいっぱいです.");
}

// The window with the sample's type list, June 2026 (30 days: 8 Saturdays
// and Sundays, no holiday), two 夜 in the month file.
class ShortfallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTodayForTesting(platform::CalendarDay{2026, 6, 15});
    dir_.Write("list1.txt", Sjis("山田\r\n佐藤\r\n鈴木\r\n"));
    dir_.Write("list2.txt", Sjis("日\r\n夜\r\n早\r\n遅\r\n休\r\n"));
    dir_.Write("202606.txt", Sjis("山田=2,2,,1") + testing::Commas(26) + Sjis("\r\n佐藤=,,,1") +
                                 testing::Commas(26) + "\r\n");
    Start();
  }
  void TearDown() override { platform::SetTodayForTesting(std::nullopt); }

  void Start() {
    model_ = std::make_unique<MainWindowModel>(shell_, dir_.path());
    shell_.model = model_.get();
    model_->Start({{0, 0, 1280, 1024}}, {872, 24});
    model_->Activated();
    model_->GuardTimerTicked();
    model_->GuardTimerTicked();
  }
  // The dialog as the user fills it: 夜 = 1 on every day class, then OK.
  void NightNeedsOne() {
    shell_.use_conditions_dialog = [](ConditionsDialogModel& dialog) {
      for (int k = 0; k < kDayClassCount; ++k) dialog.Edited({FieldKind::kNeed, 1, k}, "1");
      EXPECT_FALSE(dialog.Accept().has_value());
    };
    model_->ConditionsClicked();
  }
  void Press(int col, int row) {
    shell_.SelectByPress(col, row);
    model_->RosterPressed(MouseButton::kLeft, shell_.CentreOf(col, row));
  }
  bool TotalsCellMarked(int col, int row) const {
    return model_->PaintTotalsCell(col, row, {}).background == colours::kShortfallCell;
  }

  testing::TempDir dir_;
  testing::FakeShell shell_;
  std::unique_ptr<MainWindowModel> model_;
};

TEST_F(ShortfallTest, TheSummaryFollowsTheDialogEditsUndoRedoAndMonthSwitches) {
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足なし");
  EXPECT_EQ(model_->ShortfallSummaryColour(), colours::kBlack);
  NightNeedsOne();
  EXPECT_EQ(shell_.conditions_dialogs, 1);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人");  // nights on the 1st and 2nd
  EXPECT_EQ(model_->ShortfallSummaryColour(), colours::kShortfallText);
  EXPECT_TRUE(TotalsCellMarked(3, 2));
  EXPECT_FALSE(TotalsCellMarked(1, 2));
  EXPECT_FALSE(TotalsCellMarked(3, 1));  // 日 needs nobody
  EXPECT_FALSE(TotalsCellMarked(3, 0));  // the marks' row

  // 夜 on the 3rd: one night less is missing, and only that day is repainted.
  model_->TypeSelectorChanged(1, Sjis("夜"));
  shell_.totals_invalidated.clear();
  Press(3, 3);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 27日・27人");
  EXPECT_FALSE(TotalsCellMarked(3, 2));
  EXPECT_EQ(shell_.totals_invalidated, std::vector<int>{3});
  Press(3, 2);  // a second night that day covers nothing more
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 27日・27人");

  model_->KeyDown(vk::kZ, KeyFocus::kElsewhere, true, false);
  model_->KeyDown(vk::kZ, KeyFocus::kElsewhere, true, false);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人");
  EXPECT_TRUE(TotalsCellMarked(3, 2));
  model_->KeyDown(vk::kY, KeyFocus::kElsewhere, true, false);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 27日・27人");

  // July 2026 has 31 days and no file: every night is missing.
  model_->MonthButtonClicked(MonthStep::kNext);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 31日・31人");
  model_->MonthButtonClicked(MonthStep::kPrevious);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人");

  // The conditions were written, and a new start reads them back.
  EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(model_->conditions()));
  Start();
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人");
  for (const auto& message : shell_.messages) ADD_FAILURE() << message.text;
}

TEST_F(ShortfallTest, ADayShortOfASkillAndACountOutsideItsLimitsAreShown) {
  // 夜: one a day, a leader among them; 山田 the leader, at least 4 nights.
  shell_.use_conditions_dialog = [](ConditionsDialogModel& dialog) {
    for (int k = 0; k < kDayClassCount; ++k) {
      dialog.Edited({FieldKind::kNeed, 1, k}, "1");
      dialog.Edited({FieldKind::kSkillNeed, 1, k}, "1");
    }
    dialog.Edited({FieldKind::kSkillName, 1}, "リーダー");
    dialog.Edited({FieldKind::kStaffSkills, 0}, "リーダー");
    dialog.Edited({FieldKind::kStaffCount, 0, 1}, "4～");
    EXPECT_FALSE(dialog.Accept().has_value());
  };
  model_->ConditionsClicked();
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人\nリーダー不足 28日");
  auto marked = [&](int col, int row) {
    return model_->PaintRosterCell(col, row, {}, {}).background == colours::kShortfallCell;
  };
  EXPECT_TRUE(marked(34, 1));   // 山田's nights
  EXPECT_FALSE(marked(33, 1));  // 山田's days
  EXPECT_FALSE(marked(34, 2));
  model_->RosterMouseMoved(shell_.CentreOf(34, 1));
  EXPECT_EQ(model_->hint(), "山田 夜 2回（4回以上の条件）");

  // 佐藤 on the 3rd's night: a night more, no leader more.
  model_->TypeSelectorChanged(1, Sjis("夜"));
  Press(3, 2);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 27日・27人\nリーダー不足 28日");
  Press(4, 1);
  Press(5, 1);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 25日・25人\nリーダー不足 26日");
  EXPECT_FALSE(marked(34, 1));  // 4 nights now
  EXPECT_EQ(model_->ShortfallSummaryColour(), colours::kShortfallText);
}

TEST_F(ShortfallTest, AutoFillFillsEveryEmptyCellAsOneStep) {
  // A level-2 leave request of 佐藤 on the 5th, no type.
  dir_.Write("202606.txt", Sjis("山田=2,2,,1") + testing::Commas(26) + Sjis("\r\n佐藤=,,,1,20") +
                               testing::Commas(25) + "\r\n");
  Start();
  NightNeedsOne();
  const Roster before = model_->roster();
  shell_.messages.clear();
  model_->AutoFillClicked();

  const Roster& after = model_->roster();
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 30; ++col) {
      EXPECT_FALSE(after.grid.Text(col, row).empty()) << col << ", " << row;
      if (!before.grid.Text(col, row).empty()) {
        EXPECT_EQ(after.grid.Text(col, row), before.grid.Text(col, row)) << col << ", " << row;
      }
      EXPECT_EQ(after.grid.Mark(col, row), before.grid.Mark(col, row));
    }
  }
  EXPECT_EQ(after.grid.Text(5, 2), Sjis("休")) << "a level-2 day is a day off";
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足なし");
  EXPECT_TRUE(model_->HasUnsavedEdits());
  ASSERT_EQ(shell_.messages.size(), 1u);
  EXPECT_EQ(shell_.messages[0].text, "すべての日で必要な人数を満たしました。");

  // One Ctrl+Z takes the whole fill back.
  model_->KeyDown(vk::kZ, KeyFocus::kElsewhere, true, false);
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 30; ++col) {
      EXPECT_EQ(model_->roster().grid.Text(col, row), before.grid.Text(col, row));
    }
  }
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足 28日・28人");
  EXPECT_FALSE(model_->HasUnsavedEdits());
}

TEST_F(ShortfallTest, CancelChangesNothing) {
  const std::string month = dir_.Read("202606.txt");
  shell_.use_conditions_dialog = [](ConditionsDialogModel& dialog) {
    dialog.Edited({FieldKind::kNeed, 1, 0}, "3");  // then キャンセル: Accept is never called
  };
  model_->ConditionsClicked();
  EXPECT_EQ(shell_.conditions_dialogs, 1);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足なし");
  EXPECT_TRUE(model_->conditions().types.empty());
  EXPECT_FALSE(platform::FileExists(dir_.File("need.txt")));
  EXPECT_FALSE(model_->HasUnsavedEdits());

  // Nor do accepted conditions touch the month or its unsaved state.
  NightNeedsOne();
  EXPECT_FALSE(model_->HasUnsavedEdits());
  model_->SaveClicked();
  EXPECT_EQ(dir_.Read("202606.txt"), month);
}

// need.txt edited in Notepad while the program runs, or with a block that
// could not be read: OK keeps it aside and says where, and the next OK has
// nothing more to keep. Nothing is lost.
TEST_F(ShortfallTest, OkKeepsAsideAnOutsideEditOrAnUnreadBlockAndSaysWhere) {
  platform::SetNowForTesting(platform::LocalTime{{2026, 6, 15}, 8, 30, 0});
  const std::string kept = "need-20260615-083000.txt";
  const std::string edited = Sjis("種別=\"早\"\r\n平日=2\r\n");
  const std::string damaged = Sjis("種別=\"夜\r\n平日=2\r\n");
  for (const bool at_start : {false, true}) {
    SCOPED_TRACE(at_start ? "damaged at the start" : "edited while running");
    for (const std::string& name : {std::string("need.txt"), std::string("need.bak"), kept}) {
      std::filesystem::remove(dir_.File(name));
    }
    if (at_start) dir_.Write("need.txt", damaged);
    Start();
    model_->Shown();
    const std::string outside = at_start ? damaged : edited;
    if (!at_start) dir_.Write("need.txt", edited);
    shell_.messages.clear();
    NightNeedsOne();
    EXPECT_EQ(dir_.Read(kept), outside);
    ASSERT_EQ(shell_.messages.size(), 1u);
    // The folder as the program names it (its short form on Windows).
    EXPECT_NE(shell_.messages[0].text.find(kept), std::string::npos) << shell_.messages[0].text;
    NightNeedsOne();
    EXPECT_EQ(shell_.messages.size(), 1u) << "the second OK has nothing to tell";
    EXPECT_EQ(dir_.Read(kept), outside);
    EXPECT_EQ(dir_.Read("need.txt"), FormatConditionsFile(model_->conditions()));
  }
  platform::SetNowForTesting(std::nullopt);
}

TEST_F(ShortfallTest, ADamagedFileAndTypesTheListLacksAreToldAtStartUp) {
  dir_.Write("need.txt", Sjis("種別=\"夕\"\r\n平日=1\r\n種別=\"夜\"\r\n平日=x\r\n"));
  shell_.messages.clear();
  Start();
  model_->Shown();
  ASSERT_EQ(shell_.messages.size(), 2u);
  EXPECT_NE(shell_.messages[0].text.find("need.txt"), std::string::npos);
  EXPECT_NE(shell_.messages[0].text.find("4 行目"), std::string::npos);
  EXPECT_NE(shell_.messages[1].text.find("「夕」"), std::string::npos);
  EXPECT_EQ(model_->ShortfallSummaryText(), "不足なし");
}

}  // namespace
}  // namespace rotab
