// The work conditions dialog's second page, 「職員ごとの条件」: one row per
// name of the staff list, a column per rule, the arrow keys moving through it
// as through a grid.
#include <algorithm>

#include "core/text.h"
#include "platform/cp932.h"
#include "window/conditions_dialog_layout.h"
#include "window/conditions_dialog_model.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

using namespace conditions_dialog_layout;

constexpr int kHeaderTop = 44;
constexpr int kFirstRowTop = 68;
constexpr int kRowPitch = 24;
constexpr int kControlHeight = 22;
constexpr int kNameWidth = 84;
constexpr int kTypeLeft = 100, kTypePitch = 80, kCheckWidth = 20, kCountWidth = 54;
constexpr int kButtonHeight = 26;

// The columns right of the types: caption, field, width.
struct PersonColumn {
  const char* caption;
  FieldKind field;
  int width;
};
constexpr PersonColumn kPersonColumns[] = {
    {"勤務日数", FieldKind::kStaffWorkDays, 60}, {"公休数", FieldKind::kStaffDaysOff, 48},
    {"連続上限", FieldKind::kStaffRunLimit, 60}, {"週末上限", FieldKind::kStaffWeekends, 60},
    {"連休", FieldKind::kStaffDaysOffRun, 48},   {"技能", FieldKind::kStaffSkills, 124},
};
constexpr int kColumnGap = 4;

int PersonColumnsLeft(int type_columns) { return kTypeLeft + type_columns * kTypePitch + 4; }

int PersonColumnsWidth() {
  int width = 0;
  for (const PersonColumn& column : kPersonColumns) width += column.width + kColumnGap;
  return width;
}

std::string NameOf(const std::string& cp932) { return platform::Cp932ToUtf8(cp932); }

std::string OptionalText(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string();
}

// Skills as typed: separated by "," "、" or "，".
std::vector<std::string> SkillsOf(const std::string& text) {
  std::string spaced = text;
  for (const char* comma : {"、", "，"}) {
    for (std::size_t at; (at = spaced.find(comma)) != std::string::npos;)
      spaced.replace(at, std::string_view(comma).size(), ",");
  }
  std::vector<std::string> skills;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = spaced.find(',', start);
    const std::string skill =
        TrimmedDialogText(spaced.substr(start, end == std::string::npos ? end : end - start));
    const std::string cp932 = platform::Utf8ToCp932(skill);
    bool known = skill.empty();
    for (const std::string& listed : skills)
      known = known || EqualsIgnoringLatinCase(listed, cp932);
    if (!known) skills.push_back(cp932);
    if (end == std::string::npos) return skills;
    start = end + 1;
  }
}

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& listed : names) {
    if (EqualsIgnoringLatinCase(listed, name)) return true;
  }
  return false;
}

}  // namespace

void ConditionsDialogModel::LoadStaff(const std::vector<std::string>& staff_names) {
  std::vector<std::string> seen;
  for (const std::string& name : staff_names) {
    if (name.empty() || HasName(seen, name)) continue;  // a repeated name has its first row
    seen.push_back(name);
    StaffRow row;
    row.name = name;
    row.may_work.assign(rows_.size(), true);
    row.count.assign(rows_.size(), std::string());
    if (const StaffConditions* entry = FindStaff(before_.staff, name)) {
      for (std::size_t r = 0; r < rows_.size(); ++r) {
        row.may_work[r] = !HasName(entry->barred_types, rows_[r].name);
        if (const TypeCountRule* count = entry->CountOf(rows_[r].name))
          row.count[r] = DialogRangeText(count->range);
      }
      row.work_days = DialogRangeText(entry->work_days);
      row.days_off = OptionalText(entry->days_off);
      row.run_limit = OptionalText(entry->run_limit);
      row.weekends = OptionalText(entry->max_weekends);
      row.days_off_run = OptionalText(entry->min_days_off_run);
      for (const std::string& skill : entry->skills)
        row.skills += (row.skills.empty() ? "" : ",") + NameOf(skill);
    }
    staff_.push_back(std::move(row));
  }
}

Size ConditionsDialogModel::StaffPageSize() const {
  // As wide as every type of the list being a work type.
  const int rows = std::max(1, StaffRowCount());
  return {PersonColumnsLeft(RowCount()) + PersonColumnsWidth() + kMargin,
          kFirstRowTop + rows * kRowPitch + 8 + 44 + 8 + kButtonHeight + kMargin};
}

void ConditionsDialogModel::StaffPageControls(std::vector<DialogControl>& controls) const {
  auto label = [&](Rect rect, std::string text) {
    controls.push_back({DialogControlKind::kLabel, rect, std::move(text), {}});
  };
  const std::vector<int> work_rows = WorkRows();
  const int type_columns = static_cast<int>(work_rows.size());
  label({kMargin, kHeaderTop, kNameWidth, 20}, "職員");
  for (int j = 0; j < type_columns; ++j) {
    label({kTypeLeft + j * kTypePitch, kHeaderTop, kTypePitch - 4, 20},
          NameOf(NameToFit(rows_[work_rows[j]].name, kTypePitch - 4, kDialogFontEm)));
    controls.back().tip = NameOf(rows_[work_rows[j]].name);
  }
  int left = PersonColumnsLeft(type_columns);
  for (const PersonColumn& column : kPersonColumns) {
    label({left, kHeaderTop, column.width, 20}, column.caption);
    left += column.width + kColumnGap;
  }
  if (staff_.empty()) {
    label({kMargin, kFirstRowTop + 3, 400, 20}, "職員リストに名前がありません。");
  }

  for (int s = 0; s < StaffRowCount(); ++s) {
    const StaffRow& row = staff_[s];
    const int top = kFirstRowTop + s * kRowPitch;
    label({kMargin, top + 2, kNameWidth, 20},
          NameOf(NameToFit(row.name, kNameWidth, kDialogFontEm)));
    controls.back().tip = NameOf(row.name);
    int grid_col = 0;
    auto place = [&](DialogControl control) {
      control.grid_row = s;
      control.grid_col = grid_col++;
      controls.push_back(std::move(control));
    };
    for (int j = 0; j < type_columns; ++j) {
      const int r = work_rows[j];
      const int type_left = kTypeLeft + j * kTypePitch;
      DialogControl may_work{DialogControlKind::kCheckBox,
                             {type_left, top, kCheckWidth, kControlHeight},
                             "",
                             Field{FieldKind::kStaffMayWork, s, r}};
      may_work.checked = row.may_work[r];
      place(may_work);
      DialogControl count{DialogControlKind::kEdit,
                          {type_left + kCheckWidth + 2, top, kCountWidth, kControlHeight},
                          row.count[r],
                          Field{FieldKind::kStaffCount, s, r}};
      count.enabled = row.may_work[r];
      place(count);
    }
    const std::string* texts[] = {&row.work_days, &row.days_off,     &row.run_limit,
                                  &row.weekends,  &row.days_off_run, &row.skills};
    left = PersonColumnsLeft(type_columns);
    for (std::size_t c = 0; c < std::size(kPersonColumns); ++c) {
      place({DialogControlKind::kEdit,
             {left, top, kPersonColumns[c].width, kControlHeight},
             *texts[c],
             Field{kPersonColumns[c].field, s}});
      left += kPersonColumns[c].width + kColumnGap;
    }
  }

  const int top = kFirstRowTop + std::max(1, StaffRowCount()) * kRowPitch + 8;
  const int width = ClientSize().width - 2 * kMargin;
  label({kMargin, top, width, 20},
        "チェックを外した種別には入りません。回数・勤務日数は 4～8、～12、2～ のように書きます"
        "（空欄は条件なし）。");
  label({kMargin, top + 22, width, 20},
        "公休数・連続上限は空欄なら全体の値です。週末上限は勤務する週末の数、連休は続けて休む日数"
        "の下限です。技能は「,」で区切ります。");
}

std::optional<DialogProblem> ConditionsDialogModel::ValidateStaff() const {
  for (int s = 0; s < StaffRowCount(); ++s) {
    const StaffRow& row = staff_[s];
    const std::string name = "「" + NameOf(row.name) + "」の";
    for (int r : WorkRows()) {
      if (!row.may_work[r] || DialogRange(row.count[r])) continue;
      return DialogProblem{Field{FieldKind::kStaffCount, s, r},
                           name + NameOf(rows_[r].name) +
                               "の回数は 4～8、～8、4～ のように 0～31 の数で入力してください。"};
    }
    if (!DialogRange(row.work_days)) {
      return DialogProblem{Field{FieldKind::kStaffWorkDays, s},
                           name + "勤務日数は 8～12、～12 のように 0～31 の数で入力してください。"};
    }
    const struct {
      const std::string& text;
      FieldKind field;
      int low, high;
      const char* what;
    } numbers[] = {
        {row.days_off, FieldKind::kStaffDaysOff, 0, kMaxDaysOff,
         "公休数は 0～31 の整数で入力してください（空欄なら全体の公休数です）。"},
        {row.run_limit, FieldKind::kStaffRunLimit, kMinRunLimit, kMaxRunLimit,
         "連続勤務の上限は 1～31 の整数で入力してください（空欄なら全体の上限です）。"},
        {row.weekends, FieldKind::kStaffWeekends, 0, 6,
         "週末勤務の上限は 0～6 の整数で入力してください。"},
        {row.days_off_run, FieldKind::kStaffDaysOffRun, 1, kMaxDaysOff,
         "連休は 1～31 の整数で入力してください。"},
    };
    for (const auto& number : numbers) {
      if (IsBlankDialogText(number.text)) continue;
      const std::optional<int> value = DialogNumber(number.text);
      if (!value || *value < number.low || *value > number.high)
        return DialogProblem{Field{number.field, s}, name + number.what};
    }
  }
  return std::nullopt;
}

void ConditionsDialogModel::StaffResult(WorkConditions& result) const {
  std::vector<std::string> type_names;
  for (const Row& row : rows_) type_names.push_back(row.name);
  auto number = [](const std::string& text) {
    return IsBlankDialogText(text) ? std::optional<int>() : DialogNumber(text);
  };
  std::vector<std::string> names;
  for (const StaffRow& row : staff_) {
    names.push_back(row.name);
    StaffConditions entry;
    entry.name = row.name;
    const StaffConditions* old = FindStaff(before_.staff, row.name);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      // A day-off type is never barred; what its row held stays.
      const bool barred = rows_[r].kind == TypeKind::kWork ? !row.may_work[r]
                          : old != nullptr ? HasName(old->barred_types, rows_[r].name)
                                           : false;
      if (barred) entry.barred_types.push_back(rows_[r].name);
      const CountRange range = DialogRange(row.count[r]).value_or(CountRange{});
      if (!range.Empty()) entry.type_counts.push_back({rows_[r].name, range});
    }
    if (old != nullptr) {
      // What the entry says of types the list lacks stays.
      for (const std::string& barred : old->barred_types) {
        if (!HasName(type_names, barred)) entry.barred_types.push_back(barred);
      }
      for (const TypeCountRule& count : old->type_counts) {
        if (!HasName(type_names, count.type)) entry.type_counts.push_back(count);
      }
    }
    entry.work_days = DialogRange(row.work_days).value_or(CountRange{});
    entry.days_off = number(row.days_off);
    entry.run_limit = number(row.run_limit);
    entry.max_weekends = number(row.weekends);
    entry.min_days_off_run = number(row.days_off_run);
    entry.skills = SkillsOf(row.skills);
    if (!entry.Empty()) result.staff.push_back(std::move(entry));
  }
  // Names the staff list lacks keep their rules: they may come back.
  for (const StaffConditions& old : before_.staff) {
    if (!HasName(names, old.name)) result.staff.push_back(old);
  }
}

std::optional<std::size_t> ConditionsDialogModel::ArrowTarget(std::size_t control, ArrowKey key,
                                                              bool caret_at_end) const {
  const std::vector<DialogControl> controls = Controls();
  if (control >= controls.size() || controls[control].grid_row < 0) return std::nullopt;
  const bool sideways = key == ArrowKey::kLeft || key == ArrowKey::kRight;
  if (sideways && controls[control].kind == DialogControlKind::kEdit && !caret_at_end)
    return std::nullopt;
  const int row_step = key == ArrowKey::kUp ? -1 : key == ArrowKey::kDown ? 1 : 0;
  const int col_step = key == ArrowKey::kLeft ? -1 : key == ArrowKey::kRight ? 1 : 0;
  int row = controls[control].grid_row, col = controls[control].grid_col;
  for (;;) {
    row += row_step;
    col += col_step;
    const auto at = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) {
      return c.grid_row == row && c.grid_col == col;
    });
    if (at == controls.end()) return std::nullopt;  // the grid's edge
    if (at->enabled) return static_cast<std::size_t>(at - controls.begin());
  }
}

}  // namespace rotab
