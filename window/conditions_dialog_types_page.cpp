// The work conditions dialog's first page, 「種別ごとの条件」: a row per type
// with its needs and next-day rules and the skill its staff must hold, the
// special days below, then the run limit and the days off.
#include "platform/cp932.h"
#include "window/conditions_dialog_layout.h"
#include "window/conditions_dialog_model.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

using namespace conditions_dialog_layout;

// Where the controls stand.
constexpr int kHeaderTop = 44;
constexpr int kFirstRowTop = 68;
constexpr int kRowPitch = 30;
constexpr int kControlHeight = 24;
constexpr int kNameLeft = kMargin, kNameWidth = 96;
constexpr int kKindLeft = 112, kKindWidth = 64;
// A need column is as wide as its longest heading, 「日曜・祝日」.
constexpr int kNeedLeft = 184, kNeedPitch = 84, kNeedWidth = 56;
constexpr int kBarredLeft = kNeedLeft + kDayClassCount * kNeedPitch + 4;
// A check box's name has the room of three characters beside the box.
constexpr int kBarredPitch = 72, kBarredWidth = 70, kCheckBoxMark = 18;
constexpr int kRequiredLeft = kBarredLeft + TypeList::kMaxTypes * kBarredPitch + 4;
constexpr int kRequiredWidth = 76;
constexpr int kSkillLeft = kRequiredLeft + kRequiredWidth + 8, kSkillWidth = 84;
constexpr int kSkillNeedLeft = kSkillLeft + kSkillWidth + 6, kSkillNeedPitch = 40;
constexpr int kSkillNeedWidth = 34;
constexpr int kClientWidth =
    kSkillNeedLeft + (kDayClassCount - 1) * kSkillNeedPitch + kSkillNeedWidth + kMargin;
constexpr int kSpecialNeedLeft = 120, kSpecialNeedPitch = 64, kSpecialNeedWidth = 56;
constexpr int kButtonWidth = 80, kButtonHeight = 26;

int RowsTop(int rows) { return kFirstRowTop + rows * kRowPitch + 10; }
int SpecialRowsTop(int rows) { return RowsTop(rows) + 48; }
int SettingsTop(int rows, int special_rows) {
  return SpecialRowsTop(rows) + special_rows * kRowPitch + 6;
}

std::string NameOf(const std::string& cp932) { return platform::Cp932ToUtf8(cp932); }

}  // namespace

Size ConditionsDialogModel::TypesPageSize() const {
  return {kClientWidth,
          SettingsTop(RowCount(), SpecialDayRowCount()) + 64 + kButtonHeight + kMargin};
}

void ConditionsDialogModel::TypesPageControls(std::vector<DialogControl>& controls) const {
  auto label = [&](Rect rect, std::string text) {
    controls.push_back({DialogControlKind::kLabel, rect, std::move(text), {}});
  };
  auto edit = [&](Rect rect, const std::string& text, Field field, bool enabled) {
    DialogControl box{DialogControlKind::kEdit, rect, text, field};
    box.enabled = enabled;
    controls.push_back(box);
  };
  label({kNameLeft, kHeaderTop, kNameWidth, 20}, "種別");
  label({kKindLeft, kHeaderTop, kKindWidth, 20}, "区分");
  for (int k = 0; k < kDayClassCount; ++k)
    label({kNeedLeft + k * kNeedPitch, kHeaderTop, kNeedPitch - 4, 20}, kNeedCaptions[k]);
  label({kBarredLeft, kHeaderTop, kRequiredLeft - kBarredLeft - 4, 20}, "翌日に入れない種別");
  label({kRequiredLeft, kHeaderTop, kRequiredWidth, 20}, "翌日必須");
  label({kSkillLeft, kHeaderTop, kClientWidth - kSkillLeft - kMargin, 20}, "技能と人数");
  if (rows_.empty()) {
    label({kNameLeft, kFirstRowTop + 3, kClientWidth - 2 * kMargin, 20},
          "種別リストに種別がありません。");
  }

  std::vector<std::string> next_choices = {"なし"};
  for (const Row& row : rows_) next_choices.push_back(NameOf(row.name));
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = rows_[r];
    const int top = kFirstRowTop + r * kRowPitch;
    const bool work = row.kind == TypeKind::kWork;
    label({kNameLeft, top + 3, kNameWidth, 20},
          NameOf(NameToFit(row.name, kNameWidth, kDialogFontEm)));
    controls.back().tip = NameOf(row.name);
    DialogControl kind{DialogControlKind::kKindChoice,
                       {kKindLeft, top, kKindWidth, kControlHeight},
                       KindChoices()[static_cast<int>(row.kind)],
                       Field{FieldKind::kTypeKind, r}};
    kind.choice = static_cast<int>(row.kind);
    controls.push_back(kind);
    for (int k = 0; k < kDayClassCount; ++k)
      edit({kNeedLeft + k * kNeedPitch, top, kNeedWidth, kControlHeight}, row.need[k],
           Field{FieldKind::kNeed, r, k}, work);
    for (int n = 0; n < RowCount(); ++n) {
      DialogControl check{
          DialogControlKind::kCheckBox,
          {kBarredLeft + n * kBarredPitch, top + 1, kBarredWidth, 22},
          NameOf(NameToFit(rows_[n].name, kBarredWidth - kCheckBoxMark, kDialogFontEm)),
          Field{FieldKind::kBarred, r, n}};
      check.tip = NameOf(rows_[n].name);
      check.enabled = work;
      check.checked = row.barred[n];
      controls.push_back(check);
    }
    DialogControl next{DialogControlKind::kChoice,
                       {kRequiredLeft, top, kRequiredWidth, kControlHeight},
                       next_choices[static_cast<std::size_t>(row.required_next)],
                       Field{FieldKind::kRequiredNext, r}};
    next.choice = row.required_next;
    next.choices = next_choices;
    next.enabled = work;
    controls.push_back(next);
    edit({kSkillLeft, top, kSkillWidth, kControlHeight}, row.skill, Field{FieldKind::kSkillName, r},
         work);
    for (int k = 0; k < kDayClassCount; ++k)
      edit({kSkillNeedLeft + k * kSkillNeedPitch, top, kSkillNeedWidth, kControlHeight},
           row.skill_need[k], Field{FieldKind::kSkillNeed, r, k}, work);
  }

  int top = RowsTop(RowCount());
  label({kMargin, top, kClientWidth - 2 * kMargin, 20},
        "特別な日: その日だけ、種別の人数を置き換えます（日付は 2026/12/24 のように。人数が空欄の"
        "種別はいつもの人数）。");
  label({kMargin, top + 24, 100, 20}, "日付");
  for (int r = 0; r < RowCount(); ++r)
    label({kSpecialNeedLeft + r * kSpecialNeedPitch, top + 24, kSpecialNeedWidth, 20},
          NameOf(NameToFit(rows_[r].name, kSpecialNeedWidth, kDialogFontEm)));
  top = SpecialRowsTop(RowCount());
  for (int d = 0; d < SpecialDayRowCount(); ++d) {
    const int row_top = top + d * kRowPitch;
    edit({kMargin, row_top, 100, kControlHeight}, special_days_[d].date,
         Field{FieldKind::kSpecialDate, d}, true);
    for (int r = 0; r < RowCount(); ++r)
      edit({kSpecialNeedLeft + r * kSpecialNeedPitch, row_top, kSpecialNeedWidth, kControlHeight},
           special_days_[d].need[r], Field{FieldKind::kSpecialNeed, d, r},
           rows_[r].kind == TypeKind::kWork);
  }

  top = SettingsTop(RowCount(), SpecialDayRowCount());
  label({kMargin, top + 3, 110, 20}, "連続勤務の上限");
  edit({kMargin + 112, top, 48, kControlHeight}, run_limit_, Field{FieldKind::kRunLimit}, true);
  label({kMargin + 164, top + 3, 100, 20}, "日まで");
  label({280, top + 3, 56, 20}, "公休数");
  edit({336, top, 48, kControlHeight}, days_off_, Field{FieldKind::kDaysOff}, true);
  label({392, top + 3, kClientWidth - 392 - kMargin, 20},
        "日（空欄なら期間の土曜・日曜・祝日の数: " + std::to_string(default_days_off_) + "日）");
  label({kMargin, top + 32, kClientWidth - 2 * kMargin, 20},
        "人数は、その種別に1日に要る人数です（0～20）。休みの種別には人数も翌日の制限もありませ"
        "ん。技能の人数は、その種別に入る人のうち技能を持つ人の数です。");
}

}  // namespace rotab
