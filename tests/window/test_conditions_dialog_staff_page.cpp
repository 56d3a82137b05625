// The work conditions dialog's pages: the staff page's rows and result, the
// team rules of the first page, bad values told on their page, the Tab order,
// the arrow keys in the staff grid and the size for 20 staff × 6 types.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp932.h"
#include "window/conditions_dialog_model.h"

namespace rotab {
namespace {

using Field = ConditionsField;
using FieldKind = ConditionsField::Kind;
using Page = ConditionsDialogModel::Page;

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

TypeList Types(std::initializer_list<const char*> names) {
  TypeList types;
  for (const char* name : names) types.Add(Sjis(name));
  return types;
}

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  std::vector<std::string> list;
  for (const char* name : names) list.push_back(Sjis(name));
  return list;
}

const DialogControl* Find(const std::vector<DialogControl>& controls, const Field& field) {
  for (const DialogControl& control : controls) {
    if (control.kind != DialogControlKind::kLabel && control.field == field) return &control;
  }
  return nullptr;
}

// 日 夜 明 休; 佐藤 a part-timer, 鈴木 a leader, 高橋 gone from the list.
WorkConditions Ward() {
  WorkConditions conditions;
  TypeConditions& night = conditions.Entry(Sjis("夜"));
  night.need = {1, 1, 1};
  night.required_next_day = Sjis("明");
  night.skill_needs = {{Sjis("リーダー"), {1, 1, 1}}, {Sjis("主任"), {0, 1, 0}}};
  StaffConditions sato;
  sato.name = Sjis("佐藤");
  sato.barred_types = {Sjis("夜"), Sjis("夕")};  // 夕 is in no list
  sato.work_days = {std::nullopt, 12};
  StaffConditions suzuki;
  suzuki.name = Sjis("鈴木");
  suzuki.type_counts = {{Sjis("夜"), {4, 8}}};
  suzuki.skills = {Sjis("リーダー")};
  StaffConditions takahashi;
  takahashi.name = Sjis("高橋");
  takahashi.run_limit = 3;
  conditions.staff = {sato, suzuki, takahashi};
  conditions.special_days = {{{2026, 12, 24}, {{Sjis("日"), 4}, {Sjis("夕"), 1}}}};
  return conditions;
}

ConditionsDialogModel WardDialog(ConditionsDialogModel::Apply apply = nullptr) {
  return ConditionsDialogModel(Ward(), Types({"日", "夜", "明", "休"}),
                               Names({"佐藤", "鈴木", "", "佐藤", "田中"}), 9, std::move(apply));
}

TEST(ConditionsDialogStaffPage, ShowsEachPersonsRulesAndGivesThemBack) {
  ConditionsDialogModel dialog = WardDialog();
  EXPECT_EQ(dialog.StaffRowCount(), 3);  // no row for an empty or a repeated name
  dialog.ShowPage(Page::kStaff);
  const std::vector<DialogControl> controls = dialog.Controls();
  EXPECT_FALSE(Find(controls, {FieldKind::kStaffMayWork, 0, 1})->checked);
  EXPECT_FALSE(Find(controls, {FieldKind::kStaffCount, 0, 1})->enabled);
  EXPECT_TRUE(Find(controls, {FieldKind::kStaffMayWork, 0, 0})->checked);
  EXPECT_EQ(Find(controls, {FieldKind::kStaffWorkDays, 0})->text, "～12");
  EXPECT_EQ(Find(controls, {FieldKind::kStaffCount, 1, 1})->text, "4～8");
  EXPECT_EQ(Find(controls, {FieldKind::kStaffSkills, 1})->text, "リーダー");
  EXPECT_EQ(Find(controls, {FieldKind::kStaffMayWork, 0, 3}), nullptr);  // 休: no column

  // 田中 becomes a new member without nights, at most two weekends, leader
  // and 主任; 佐藤 may do nights again, with no rule left for them.
  dialog.Checked({FieldKind::kStaffMayWork, 2, 1}, false);
  dialog.Edited({FieldKind::kStaffWeekends, 2}, "２");
  dialog.Edited({FieldKind::kStaffSkills, 2}, " リーダー、主任 ,");
  dialog.Edited({FieldKind::kStaffCount, 2, 0}, "8-");
  dialog.Checked({FieldKind::kStaffMayWork, 0, 1}, true);
  dialog.Edited({FieldKind::kStaffWorkDays, 0}, "");
  const WorkConditions result = dialog.Result();
  ASSERT_EQ(result.staff.size(), 4u);
  EXPECT_EQ(result.staff[0].name, Sjis("佐藤"));
  EXPECT_EQ(result.staff[0].barred_types, Names({"夕"}));  // what the list lacks stays
  EXPECT_TRUE(result.staff[0].work_days.Empty());
  EXPECT_EQ(result.staff[1], Ward().staff[1]);
  EXPECT_EQ(result.staff[2].name, Sjis("田中"));
  EXPECT_EQ(result.staff[2].barred_types, Names({"夜"}));
  EXPECT_EQ(result.staff[2].max_weekends, 2);
  EXPECT_EQ(result.staff[2].skills, Names({"リーダー", "主任"}));
  EXPECT_EQ(result.staff[2].type_counts, (std::vector<TypeCountRule>{{Sjis("日"), {8, {}}}}));
  EXPECT_EQ(result.staff[3], Ward().staff[2]);  // 高橋 is not in the list: kept
}

TEST(ConditionsDialogStaffPage, TheTeamRulesOfTheFirstPageComeBackAsTheyWere) {
  ConditionsDialogModel dialog = WardDialog();
  const std::vector<DialogControl> controls = dialog.Controls();
  const DialogControl* next = Find(controls, {FieldKind::kRequiredNext, 1});
  EXPECT_EQ(next->choice, 3);  // なし 日 夜 明
  EXPECT_EQ(next->text, "明");
  EXPECT_EQ(Find(controls, {FieldKind::kSkillName, 1})->text, "リーダー");
  EXPECT_EQ(Find(controls, {FieldKind::kSpecialDate, 0})->text, "2026/12/24");
  EXPECT_EQ(Find(controls, {FieldKind::kSpecialNeed, 0, 0})->text, "4");
  EXPECT_EQ(dialog.SpecialDayRowCount(), 3);
  const WorkConditions unchanged = dialog.Result();
  EXPECT_EQ(unchanged.types.at(1).required_next_day, Sjis("明"));
  EXPECT_EQ(unchanged.types.at(1).skill_needs, Ward().types.at(0).skill_needs);
  EXPECT_EQ(unchanged.special_days, Ward().special_days);

  dialog.Chosen({FieldKind::kRequiredNext, 1}, 0);
  dialog.Edited({FieldKind::kSkillName, 1}, "");
  for (int k = 0; k < kDayClassCount; ++k) dialog.Edited({FieldKind::kSkillNeed, 1, k}, "");
  dialog.Edited({FieldKind::kSpecialDate, 1}, "2027/1/1");
  dialog.Edited({FieldKind::kSpecialNeed, 1, 1}, "2");
  const WorkConditions changed = dialog.Result();
  EXPECT_EQ(changed.types.at(1).required_next_day, "");
  // Only the first skill shows; the others stay.
  EXPECT_EQ(changed.types.at(1).skill_needs, (std::vector<SkillNeed>{{Sjis("主任"), {0, 1, 0}}}));
  ASSERT_EQ(changed.special_days.size(), 2u);
  EXPECT_EQ(changed.special_days[1], (SpecialDay{{2027, 1, 1}, {{Sjis("夜"), 2}}}));
}

TEST(ConditionsDialogStaffPage, ABadValueIsToldOnItsPageAndTheDialogStaysOpen) {
  const struct {
    Field field;
    const char* text;
    const char* message;                       // "" when the value is good
    std::optional<Field> told = std::nullopt;  // the field named, when another
  } cases[] = {
      {{FieldKind::kStaffCount, 1, 1},
       "8～4",
       "「鈴木」の夜の回数は 4～8、～8、4～ のように 0～31 の数で入力してください。"},
      {{FieldKind::kStaffCount, 1, 1},
       "32",
       "「鈴木」の夜の回数は 4～8、～8、4～ のように 0～31 の数で入力してください。"},
      {{FieldKind::kStaffCount, 1, 1},
       "～",
       "「鈴木」の夜の回数は 4～8、～8、4～ のように 0～31 の数で入力してください。"},
      {{FieldKind::kStaffCount, 1, 1}, "４～８", ""},
      {{FieldKind::kStaffCount, 0, 1}, "x", ""},  // 佐藤 does no nights: not read
      {{FieldKind::kStaffWorkDays, 2},
       "a",
       "「田中」の勤務日数は 8～12、～12 のように 0～31 の数で入力してください。"},
      {{FieldKind::kStaffDaysOff, 0},
       "32",
       "「佐藤」の公休数は 0～31 の整数で入力してください（空欄なら全体の公休数です）。"},
      {{FieldKind::kStaffRunLimit, 0},
       "0",
       "「佐藤」の連続勤務の上限は 1～31 の整数で入力してください（空欄なら全体の上限です）。"},
      {{FieldKind::kStaffWeekends, 0},
       "7",
       "「佐藤」の週末勤務の上限は 0～6 の整数で入力してください。"},
      {{FieldKind::kStaffDaysOffRun, 0}, "0", "「佐藤」の連休は 1～31 の整数で入力してください。"},
      {{FieldKind::kSkillNeed, 0, 1},
       "21",
       "「日」の技能の土曜の人数は 0～20 の整数で入力してください。"},
      {{FieldKind::kSkillNeed, 0, 1},
       "1",
       "「日」の技能の名前を入力してください（例: リーダー）。",
       Field{FieldKind::kSkillName, 0}},
      {{FieldKind::kSpecialDate, 1},
       "2026/2/30",
       "特別な日の日付「2026/2/30」は、2026/12/24 のようにある日付で入力してください。"},
      {{FieldKind::kSpecialDate, 1}, "2026/12/24", "特別な日 2026/12/24 が2つあります。"},
      {{FieldKind::kSpecialNeed, 1, 0},
       "3",
       "特別な日の日付を 2026/12/24 のように入力してください。",
       Field{FieldKind::kSpecialDate, 1}},
      {{FieldKind::kSpecialNeed, 0, 1},
       "x",
       "特別な日の「夜」の人数は 0～20 の整数で入力してください。"},
      {{FieldKind::kSpecialNeed, 0, 3}, "x", ""},  // 休 needs nobody: not read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int applied = 0;
    ConditionsDialogModel dialog = WardDialog([&](const WorkConditions&) { ++applied; });
    const Page other = c.field.kind >= FieldKind::kStaffMayWork ? Page::kTypes : Page::kStaff;
    dialog.ShowPage(other);
    dialog.Edited(c.field, c.text);
    const std::optional<DialogProblem> problem = dialog.Accept();
    if (*c.message == '\0') {
      EXPECT_FALSE(problem.has_value());
      EXPECT_EQ(applied, 1);
      continue;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, c.message);
    EXPECT_EQ(problem->field, c.told.value_or(c.field));
    EXPECT_EQ(applied, 0);
    EXPECT_NE(dialog.page(), other);  // the field's page shows, with its control
    EXPECT_TRUE(dialog.ControlOf(problem->field).has_value());
  }
}

TEST(ConditionsDialogStaffPage, TabGoesAlongEachRowAndTheArrowsMoveThroughTheGrid) {
  ConditionsDialogModel dialog = WardDialog();
  dialog.ShowPage(Page::kStaff);
  const std::vector<DialogControl> controls = dialog.Controls();
  // Tab: the page buttons, each person's row left to right, OK, キャンセル.
  std::vector<Field> order;
  for (const DialogControl& control : controls) {
    if (control.kind != DialogControlKind::kLabel) order.push_back(control.field);
  }
  ASSERT_EQ(order.size(), 2u + 3u * (3 * 2 + 6) + 2u);
  EXPECT_EQ(order[2], (Field{FieldKind::kStaffMayWork, 0, 0}));
  EXPECT_EQ(order[3], (Field{FieldKind::kStaffCount, 0, 0}));
  EXPECT_EQ(order[8], (Field{FieldKind::kStaffWorkDays, 0}));
  EXPECT_EQ(order[13], (Field{FieldKind::kStaffSkills, 0}));
  EXPECT_EQ(order[14], (Field{FieldKind::kStaffMayWork, 1, 0}));
  EXPECT_EQ(controls.back().kind, DialogControlKind::kCancelButton);

  const struct {
    Field from;
    ArrowKey key;
    bool caret_at_end;
    std::optional<Field> to;
  } cases[] = {
      {{FieldKind::kStaffCount, 0, 0}, ArrowKey::kDown, false, Field{FieldKind::kStaffCount, 1, 0}},
      {{FieldKind::kStaffCount, 2, 0}, ArrowKey::kDown, true, std::nullopt},  // the last row
      {{FieldKind::kStaffCount, 0, 0}, ArrowKey::kUp, true, std::nullopt},
      {{FieldKind::kStaffCount, 0, 0}, ArrowKey::kRight, false, std::nullopt},  // inside the text
      {{FieldKind::kStaffCount, 0, 0},
       ArrowKey::kRight,
       true,
       Field{FieldKind::kStaffMayWork, 0, 1}},
      {{FieldKind::kStaffMayWork, 0, 1},
       ArrowKey::kRight,
       false,  // 佐藤's 夜 count is disabled
       Field{FieldKind::kStaffMayWork, 0, 2}},
      {{FieldKind::kStaffCount, 1, 1},
       ArrowKey::kUp,
       true,  // and is passed over upwards too
       std::nullopt},
      {{FieldKind::kStaffMayWork, 0, 0}, ArrowKey::kLeft, false, std::nullopt},
      {{FieldKind::kStaffSkills, 1}, ArrowKey::kDown, false, Field{FieldKind::kStaffSkills, 2}},
  };
  for (const auto& c : cases) {
    const std::optional<std::size_t> from = dialog.ControlOf(c.from);
    ASSERT_TRUE(from.has_value());
    const std::optional<std::size_t> to = dialog.ArrowTarget(*from, c.key, c.caret_at_end);
    if (!c.to) {
      EXPECT_FALSE(to.has_value()) << static_cast<int>(c.key);
    } else {
      ASSERT_TRUE(to.has_value()) << static_cast<int>(c.key);
      EXPECT_EQ(controls[*to].field, *c.to);
    }
  }
  dialog.ShowPage(Page::kTypes);
  EXPECT_FALSE(dialog.ArrowTarget(*dialog.ControlOf({FieldKind::kNeed, 0, 0}), ArrowKey::kDown));
}

TEST(ConditionsDialogStaffPage, TwentyStaffAndSixTypesFitAt144Dpi) {
  std::vector<std::string> staff;
  WorkConditions conditions;
  for (int i = 0; i < 20; ++i) staff.push_back("staff" + std::to_string(i));
  for (int i = 0; i < 5; ++i) conditions.special_days.push_back({{2026, 12, 20 + i}, {}});
  ConditionsDialogModel dialog(conditions, Types({"日", "早", "遅", "夜", "明", "休"}), staff, 9,
                               nullptr);
  const Size size = dialog.ClientSize();
  EXPECT_LE(size.width * 3 / 2, 1920);
  EXPECT_LE(size.height * 3 / 2 + 40, 1040);  // and its caption, above a task bar
  const Rect client{0, 0, size.width, size.height};
  for (Page page : {Page::kTypes, Page::kStaff}) {
    dialog.ShowPage(page);
    const std::vector<DialogControl> controls = dialog.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      EXPECT_EQ(controls[i].rect.Intersected(client), controls[i].rect) << controls[i].text;
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i].rect.Intersects(controls[j].rect))
            << controls[i].text << " / " << controls[j].text;
    }
  }
}

}  // namespace
}  // namespace rotab
