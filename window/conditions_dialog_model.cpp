#include "window/conditions_dialog_model.h"

#include "core/text.h"
#include "core/whole_number.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "window/messages.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

using Field = ConditionsField;
using FieldKind = ConditionsField::Kind;

constexpr const char* kNeedCaptions[kDayClassCount] = {"平日", "土曜", "日曜・祝日"};

// Where the controls stand.
constexpr int kMargin = 12;
constexpr int kHeaderTop = 12;
constexpr int kFirstRowTop = 36;
constexpr int kRowPitch = 30;
constexpr int kControlHeight = 24;
constexpr int kNameLeft = kMargin, kNameWidth = 96;
constexpr int kKindLeft = 112, kKindWidth = 64;
// A need column is as wide as its longest heading, 「日曜・祝日」.
constexpr int kNeedLeft = 184, kNeedPitch = 84, kNeedWidth = 56;
constexpr int kBarredLeft = kNeedLeft + kDayClassCount * kNeedPitch + 4;
// A check box's name has the room of three characters beside the box.
constexpr int kBarredPitch = 72, kBarredWidth = 70, kCheckBoxMark = 18;
constexpr int kClientWidth = kBarredLeft + TypeList::kMaxTypes * kBarredPitch + kMargin;
constexpr int kButtonWidth = 80, kButtonHeight = 26;

// A number as typed, by the rule need.txt is read with.
std::optional<int> NumberOf(const std::string& text) {
  return WholeNumberOf(platform::Utf8ToCp932(text));
}

bool IsBlankText(const std::string& text) {
  return rotab::IsBlankText(platform::Utf8ToCp932(text));
}

int RowsTop(int rows) { return kFirstRowTop + rows * kRowPitch + 10; }

}  // namespace

const std::array<const char*, 2>& ConditionsDialogModel::KindChoices() {
  static const std::array<const char*, 2> choices = {"勤務", "休み"};
  return choices;
}

ConditionsDialogModel::ConditionsDialogModel(WorkConditions conditions, const TypeList& types,
                                             int default_days_off, Apply apply)
    : before_(std::move(conditions)),
      default_days_off_(default_days_off),
      apply_(std::move(apply)) {
  const ResolvedConditions resolved = Resolve(before_, types);
  std::vector<int> positions;
  for (int i = 0; i < types.Count(); ++i) {
    if (types.TypeIndexOf(types.TypeAt(i)) == i) positions.push_back(i);
  }
  for (int position : positions) {
    Row row;
    row.name = types.TypeAt(position);
    row.kind = resolved.kind[position];
    // A day-off type shows the need it had, should it become a work type again.
    const TypeConditions* entry = before_.Find(row.name);
    const DayClassNeeds need = entry ? entry->need : DayClassNeeds{};
    for (int k = 0; k < kDayClassCount; ++k) row.need[k] = std::to_string(need[k]);
    for (int next : positions) row.barred.push_back(resolved.barred_after[position][next]);
    rows_.push_back(std::move(row));
  }
  run_limit_ = std::to_string(before_.run_limit);
  days_off_ = before_.days_off ? std::to_string(*before_.days_off) : std::string();
}

Size ConditionsDialogModel::ClientSize() const {
  return {kClientWidth, RowsTop(RowCount()) + 64 + kButtonHeight + kMargin};
}

std::vector<DialogControl> ConditionsDialogModel::Controls() const {
  std::vector<DialogControl> controls;
  auto label = [&](Rect rect, std::string text) {
    controls.push_back({DialogControlKind::kLabel, rect, std::move(text), {}});
  };
  label({kNameLeft, kHeaderTop, kNameWidth, 20}, "種別");
  label({kKindLeft, kHeaderTop, kKindWidth, 20}, "区分");
  for (int k = 0; k < kDayClassCount; ++k)
    label({kNeedLeft + k * kNeedPitch, kHeaderTop, kNeedPitch - 4, 20}, kNeedCaptions[k]);
  label({kBarredLeft, kHeaderTop, kClientWidth - kBarredLeft - kMargin, 20}, "翌日に入れない種別");
  if (rows_.empty()) {
    label({kNameLeft, kFirstRowTop + 3, kClientWidth - 2 * kMargin, 20},
          "種別リストに種別がありません。");
  }

  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = rows_[r];
    const int top = kFirstRowTop + r * kRowPitch;
    const bool work = row.kind == TypeKind::kWork;
    label({kNameLeft, top + 3, kNameWidth, 20},
          platform::Cp932ToUtf8(NameToFit(row.name, kNameWidth, kDialogFontEm)));
    controls.back().tip = platform::Cp932ToUtf8(row.name);
    DialogControl kind{DialogControlKind::kKindChoice,
                       {kKindLeft, top, kKindWidth, kControlHeight},
                       KindChoices()[static_cast<int>(row.kind)],
                       Field{FieldKind::kTypeKind, r}};
    kind.choice = static_cast<int>(row.kind);
    controls.push_back(kind);
    for (int k = 0; k < kDayClassCount; ++k) {
      DialogControl need{DialogControlKind::kEdit,
                         {kNeedLeft + k * kNeedPitch, top, kNeedWidth, kControlHeight},
                         row.need[k],
                         Field{FieldKind::kNeed, r, k}};
      need.enabled = work;
      controls.push_back(need);
    }
    for (int n = 0; n < RowCount(); ++n) {
      DialogControl check{DialogControlKind::kCheckBox,
                          {kBarredLeft + n * kBarredPitch, top + 1, kBarredWidth, 22},
                          platform::Cp932ToUtf8(NameToFit(
                              rows_[n].name, kBarredWidth - kCheckBoxMark, kDialogFontEm)),
                          Field{FieldKind::kBarred, r, n}};
      check.tip = platform::Cp932ToUtf8(rows_[n].name);
      check.enabled = work;
      check.checked = row.barred[n];
      controls.push_back(check);
    }
  }

  const int top = RowsTop(RowCount());
  label({kMargin, top + 3, 110, 20}, "連続勤務の上限");
  controls.push_back({DialogControlKind::kEdit,
                      {kMargin + 112, top, 48, kControlHeight},
                      run_limit_,
                      Field{FieldKind::kRunLimit}});
  label({kMargin + 164, top + 3, 100, 20}, "日まで");
  label({280, top + 3, 56, 20}, "公休数");
  controls.push_back({DialogControlKind::kEdit,
                      {336, top, 48, kControlHeight},
                      days_off_,
                      Field{FieldKind::kDaysOff}});
  label({392, top + 3, kClientWidth - 392 - kMargin, 20},
        "日（空欄なら期間の土曜・日曜・祝日の数: " + std::to_string(default_days_off_) + "日）");
  label(
      {kMargin, top + 32, kClientWidth - 2 * kMargin, 20},
      "人数は、その種別に1日に要る人数です（0～20）。休みの種別には人数も翌日の制限もありません。");

  const Size size = ClientSize();
  const int button_top = size.height - kMargin - kButtonHeight;
  controls.push_back(
      {DialogControlKind::kOkButton,
       {size.width - kMargin - 2 * kButtonWidth - 8, button_top, kButtonWidth, kButtonHeight},
       "OK",
       {}});
  controls.push_back(
      {DialogControlKind::kCancelButton,
       {size.width - kMargin - kButtonWidth, button_top, kButtonWidth, kButtonHeight},
       "キャンセル",
       {}});
  return controls;
}

void ConditionsDialogModel::Edited(const ConditionsField& field, const std::string& text) {
  switch (field.kind) {
    case FieldKind::kNeed:
      if (field.row >= 0 && field.row < RowCount() && field.index >= 0 &&
          field.index < kDayClassCount)
        rows_[field.row].need[field.index] = text;
      break;
    case FieldKind::kRunLimit:
      run_limit_ = text;
      break;
    case FieldKind::kDaysOff:
      days_off_ = text;
      break;
    default:
      break;
  }
}

void ConditionsDialogModel::Chosen(const ConditionsField& field, int choice) {
  if (field.kind != FieldKind::kTypeKind || field.row < 0 || field.row >= RowCount()) return;
  rows_[field.row].kind = choice == 1 ? TypeKind::kDayOff : TypeKind::kWork;
}

void ConditionsDialogModel::Checked(const ConditionsField& field, bool checked) {
  if (field.kind != FieldKind::kBarred || field.row < 0 || field.row >= RowCount() ||
      field.index < 0 || field.index >= RowCount())
    return;
  rows_[field.row].barred[field.index] = checked;
}

std::optional<DialogProblem> ConditionsDialogModel::Validate() const {
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = rows_[r];
    if (row.kind != TypeKind::kWork) continue;  // its boxes are disabled
    for (int k = 0; k < kDayClassCount; ++k) {
      if (IsBlankText(row.need[k])) continue;  // no need
      const std::optional<int> need = NumberOf(row.need[k]);
      if (!need || *need > kMaxNeed) {
        return DialogProblem{Field{FieldKind::kNeed, r, k},
                             "「" + platform::Cp932ToUtf8(row.name) + "」の" + kNeedCaptions[k] +
                                 "の人数は 0～20 の整数で入力してください。"};
      }
    }
  }
  const std::optional<int> run_limit = NumberOf(run_limit_);
  if (!run_limit || *run_limit < kMinRunLimit || *run_limit > kMaxRunLimit) {
    return DialogProblem{Field{FieldKind::kRunLimit},
                         "連続勤務の上限は 1～31 の整数で入力してください。"};
  }
  if (!IsBlankText(days_off_)) {
    const std::optional<int> days_off = NumberOf(days_off_);
    if (!days_off || *days_off > kMaxDaysOff) {
      return DialogProblem{Field{FieldKind::kDaysOff},
                           "公休数は 0～31 の整数で入力してください"
                           "（空欄なら期間の土曜・日曜・祝日の数です）。"};
    }
  }
  return std::nullopt;
}

WorkConditions ConditionsDialogModel::Result() const {
  WorkConditions result;
  result.run_limit = NumberOf(run_limit_).value_or(kDefaultRunLimit);
  if (!IsBlankText(days_off_)) result.days_off = NumberOf(days_off_);
  auto in_dialog = [this](const std::string& name) {
    for (const Row& row : rows_) {
      if (EqualsIgnoringLatinCase(row.name, name)) return true;
    }
    return false;
  };
  // The list's types in the list's order, then the names it lacks.
  for (const Row& row : rows_) {
    TypeConditions entry = DefaultTypeConditions(row.name);
    entry.kind = row.kind;
    for (int k = 0; k < kDayClassCount; ++k) {
      entry.need[k] = IsBlankText(row.need[k]) ? 0 : NumberOf(row.need[k]).value_or(0);
    }
    for (int n = 0; n < RowCount(); ++n) {
      if (row.barred[n]) entry.not_next_day.push_back(rows_[n].name);
    }
    if (const TypeConditions* old = before_.Find(row.name)) {
      for (const std::string& barred : old->not_next_day) {
        if (!in_dialog(barred)) entry.not_next_day.push_back(barred);
      }
    }
    result.types.push_back(std::move(entry));
  }
  for (const TypeConditions& old : before_.types) {
    if (!in_dialog(old.name)) result.types.push_back(old);
  }
  return result;
}

std::optional<DialogProblem> ConditionsDialogModel::Accept() {
  if (std::optional<DialogProblem> problem = Validate()) return problem;
  try {
    apply_(Result());
  } catch (const Error& error) {
    return DialogProblem{{}, ErrorReportText(error.what())};
  }
  return std::nullopt;
}

std::optional<std::size_t> ConditionsDialogModel::ControlOf(const ConditionsField& field) const {
  if (field.kind == ConditionsField::Kind::kNone) return std::nullopt;
  const std::vector<DialogControl> controls = Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != DialogControlKind::kLabel && controls[i].field == field) return i;
  }
  return std::nullopt;
}

}  // namespace rotab
