#include "window/conditions_dialog_model.h"

#include <algorithm>

#include "core/date.h"
#include "core/text.h"
#include "core/whole_number.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "window/conditions_dialog_layout.h"
#include "window/messages.h"
#include "window/name_fit.h"

namespace rotab {
namespace {

using namespace conditions_dialog_layout;

// Where the controls common to both pages stand.
constexpr int kButtonWidth = 80, kButtonHeight = 26;
constexpr int kMaxSpecialDayRows = 8;

// A number as typed, by the rule need.txt is read with.
std::optional<int> NumberOf(const std::string& text) {
  return WholeNumberOf(platform::Utf8ToCp932(text));
}

// The text without the blanks around it (ASCII and the ideographic space).
std::string_view TrimmedText(std::string_view text) {
  for (;;) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
    } else if (text.starts_with("\xE3\x80\x80")) {
      text.remove_prefix(3);
    } else if (text.ends_with("\xE3\x80\x80")) {
      text.remove_suffix(3);
    } else {
      return text;
    }
  }
}

bool IsBlankText(const std::string& text) {
  return rotab::IsBlankText(platform::Utf8ToCp932(text));
}

std::string DateText(const Date& date) {
  return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" +
         std::to_string(date.day);
}

// A date as typed: yyyy/m/d in ASCII or full-width digits, blanks around.
std::optional<Date> DateOf(const std::string& text) {
  std::vector<int> parts(1, 0);
  std::vector<int> digits(1, 0);
  const std::string_view trimmed = TrimmedText(text);
  for (std::size_t i = 0; i < trimmed.size();) {
    int digit = -1;
    const auto c = static_cast<unsigned char>(trimmed[i]);
    if (c >= '0' && c <= '9') {
      digit = c - '0';
      ++i;
    } else if (trimmed.substr(i, 2) == "\xEF\xBC" && i + 2 < trimmed.size() &&
               static_cast<unsigned char>(trimmed[i + 2]) >= 0x90 &&
               static_cast<unsigned char>(trimmed[i + 2]) <= 0x99) {
      digit = static_cast<unsigned char>(trimmed[i + 2]) - 0x90;
      i += 3;
    } else if (c == '/') {
      parts.push_back(0);
      digits.push_back(0);
      ++i;
      continue;
    } else {
      return std::nullopt;
    }
    if (++digits.back() > 4) return std::nullopt;
    parts.back() = parts.back() * 10 + digit;
  }
  if (parts.size() != 3 || std::find(digits.begin(), digits.end(), 0) != digits.end())
    return std::nullopt;
  const Date date{parts[0], parts[1], parts[2]};
  if (date.year < 1900 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string NameOf(const std::string& cp932) { return platform::Cp932ToUtf8(cp932); }

}  // namespace

const std::array<const char*, 2>& ConditionsDialogModel::KindChoices() {
  static const std::array<const char*, 2> choices = {"勤務", "休み"};
  return choices;
}

std::optional<int> DialogNumber(const std::string& text) { return NumberOf(text); }
bool IsBlankDialogText(const std::string& text) { return IsBlankText(text); }
std::string TrimmedDialogText(const std::string& text) { return std::string(TrimmedText(text)); }

std::optional<CountRange> DialogRange(const std::string& text) {
  if (IsBlankText(text)) return CountRange{};
  std::size_t mark = text.find("～");
  std::size_t mark_length = std::string_view("～").size();
  if (mark == std::string::npos) {
    mark = text.find_first_of("~-");
    mark_length = 1;
  }
  CountRange range;
  if (mark == std::string::npos) {
    range.min = range.max = NumberOf(text);
    if (!range.min) return std::nullopt;
  } else {
    const std::string low = text.substr(0, mark), high = text.substr(mark + mark_length);
    if (!IsBlankText(low) && !(range.min = NumberOf(low))) return std::nullopt;
    if (!IsBlankText(high) && !(range.max = NumberOf(high))) return std::nullopt;
    if (range.Empty()) return std::nullopt;
  }
  if ((range.min && *range.min > kMaxCount) || (range.max && *range.max > kMaxCount))
    return std::nullopt;
  if (range.min && range.max && *range.min > *range.max) return std::nullopt;
  return range;
}

std::string DialogRangeText(const CountRange& range) {
  if (range.Empty()) return {};
  if (range.min && range.max && *range.min == *range.max) return std::to_string(*range.min);
  return (range.min ? std::to_string(*range.min) : std::string()) + "～" +
         (range.max ? std::to_string(*range.max) : std::string());
}

const std::array<const char*, 2>& ConditionsDialogModel::PageCaptions() {
  static const std::array<const char*, 2> captions = {"種別ごとの条件", "職員ごとの条件"};
  return captions;
}

ConditionsDialogModel::ConditionsDialogModel(WorkConditions conditions, const TypeList& types,
                                             int default_days_off, Apply apply)
    : ConditionsDialogModel(std::move(conditions), types, {}, default_days_off, std::move(apply)) {}

ConditionsDialogModel::ConditionsDialogModel(WorkConditions conditions, const TypeList& types,
                                             const std::vector<std::string>& staff_names,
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
    if (entry != nullptr) {
      for (std::size_t n = 0; n < positions.size(); ++n) {
        if (!entry->required_next_day.empty() &&
            EqualsIgnoringLatinCase(types.TypeAt(positions[n]), entry->required_next_day))
          row.required_next = static_cast<int>(n) + 1;
      }
      // The dialog shows a type's first skill; the others stay as they are.
      if (!entry->skill_needs.empty()) {
        row.skill = NameOf(entry->skill_needs[0].skill);
        for (int k = 0; k < kDayClassCount; ++k)
          row.skill_need[k] = std::to_string(entry->skill_needs[0].need[k]);
      }
    }
    rows_.push_back(std::move(row));
  }
  for (const SpecialDay& day : before_.special_days) {
    SpecialDayRow special{DateText(day.date), std::vector<std::string>(rows_.size())};
    for (const SpecialDay::TypeNeed& need : day.needs) {
      for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (EqualsIgnoringLatinCase(rows_[r].name, need.type))
          special.need[r] = std::to_string(need.need);
      }
    }
    special_days_.push_back(std::move(special));
  }
  // One empty row to add a day, and at least three.
  while (special_days_.size() < 3 || (special_days_.size() < kMaxSpecialDayRows &&
                                      special_days_.size() == before_.special_days.size()))
    special_days_.push_back({"", std::vector<std::string>(rows_.size())});
  run_limit_ = std::to_string(before_.run_limit);
  days_off_ = before_.days_off ? std::to_string(*before_.days_off) : std::string();
  LoadStaff(staff_names);
}

std::vector<int> ConditionsDialogModel::WorkRows() const {
  std::vector<int> rows;
  for (int r = 0; r < RowCount(); ++r) {
    if (rows_[r].kind == TypeKind::kWork) rows.push_back(r);
  }
  return rows;
}

Size ConditionsDialogModel::ClientSize() const {
  const Size types = TypesPageSize(), staff = StaffPageSize();
  return {std::max(types.width, staff.width), std::max(types.height, staff.height)};
}

std::vector<DialogControl> ConditionsDialogModel::Controls() const {
  std::vector<DialogControl> controls;
  for (int p = 0; p < 2; ++p) {
    DialogControl button{DialogControlKind::kPageButton,
                         {kMargin + p * (kPageButtonWidth + 4), kPageTop, kPageButtonWidth, 26},
                         PageCaptions()[p],
                         Field{FieldKind::kPage, 0, p}};
    button.checked = static_cast<int>(page_) == p;
    controls.push_back(button);
  }
  if (page_ == Page::kTypes)
    TypesPageControls(controls);
  else
    StaffPageControls(controls);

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

std::string* ConditionsDialogModel::TextOf(const ConditionsField& field) {
  auto in = [](int value, std::size_t size) {
    return value >= 0 && static_cast<std::size_t>(value) < size;
  };
  const bool type_row = in(field.row, rows_.size());
  const bool special_row = in(field.row, special_days_.size());
  const bool staff_row = in(field.row, staff_.size());
  switch (field.kind) {
    case FieldKind::kNeed:
      return type_row && in(field.index, kDayClassCount) ? &rows_[field.row].need[field.index]
                                                         : nullptr;
    case FieldKind::kSkillName:
      return type_row ? &rows_[field.row].skill : nullptr;
    case FieldKind::kSkillNeed:
      return type_row && in(field.index, kDayClassCount) ? &rows_[field.row].skill_need[field.index]
                                                         : nullptr;
    case FieldKind::kSpecialDate:
      return special_row ? &special_days_[field.row].date : nullptr;
    case FieldKind::kSpecialNeed:
      return special_row && in(field.index, rows_.size())
                 ? &special_days_[field.row].need[field.index]
                 : nullptr;
    case FieldKind::kRunLimit:
      return &run_limit_;
    case FieldKind::kDaysOff:
      return &days_off_;
    case FieldKind::kStaffCount:
      return staff_row && in(field.index, rows_.size()) ? &staff_[field.row].count[field.index]
                                                        : nullptr;
    case FieldKind::kStaffWorkDays:
      return staff_row ? &staff_[field.row].work_days : nullptr;
    case FieldKind::kStaffDaysOff:
      return staff_row ? &staff_[field.row].days_off : nullptr;
    case FieldKind::kStaffRunLimit:
      return staff_row ? &staff_[field.row].run_limit : nullptr;
    case FieldKind::kStaffWeekends:
      return staff_row ? &staff_[field.row].weekends : nullptr;
    case FieldKind::kStaffDaysOffRun:
      return staff_row ? &staff_[field.row].days_off_run : nullptr;
    case FieldKind::kStaffSkills:
      return staff_row ? &staff_[field.row].skills : nullptr;
    default:
      return nullptr;
  }
}

void ConditionsDialogModel::Edited(const ConditionsField& field, const std::string& text) {
  if (std::string* value = TextOf(field)) *value = text;
}

void ConditionsDialogModel::Chosen(const ConditionsField& field, int choice) {
  if (field.row < 0 || field.row >= RowCount()) return;
  if (field.kind == FieldKind::kTypeKind)
    rows_[field.row].kind = choice == 1 ? TypeKind::kDayOff : TypeKind::kWork;
  if (field.kind == FieldKind::kRequiredNext && choice >= 0 && choice <= RowCount())
    rows_[field.row].required_next = choice;
}

void ConditionsDialogModel::Checked(const ConditionsField& field, bool checked) {
  const bool type_index = field.index >= 0 && field.index < RowCount();
  if (field.kind == FieldKind::kBarred && field.row >= 0 && field.row < RowCount() && type_index)
    rows_[field.row].barred[field.index] = checked;
  if (field.kind == FieldKind::kStaffMayWork && field.row >= 0 && field.row < StaffRowCount() &&
      type_index)
    staff_[field.row].may_work[field.index] = checked;
}

std::optional<DialogProblem> ConditionsDialogModel::Validate() const {
  if (std::optional<DialogProblem> problem = ValidateTypes()) return problem;
  return ValidateStaff();
}

std::optional<DialogProblem> ConditionsDialogModel::ValidateTypes() const {
  auto need_problem = [](Field field, const std::string& text,
                         const std::string& what) -> std::optional<DialogProblem> {
    if (IsBlankText(text)) return std::nullopt;
    const std::optional<int> need = NumberOf(text);
    if (need && *need <= kMaxNeed) return std::nullopt;
    return DialogProblem{field, what + "は 0～20 の整数で入力してください。"};
  };
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = rows_[r];
    if (row.kind != TypeKind::kWork) continue;  // its boxes are disabled
    const std::string name = "「" + NameOf(row.name) + "」の";
    for (int k = 0; k < kDayClassCount; ++k) {
      if (auto problem = need_problem(Field{FieldKind::kNeed, r, k}, row.need[k],
                                      name + kNeedCaptions[k] + "の人数"))
        return problem;
    }
    bool skill_needed = false;
    for (int k = 0; k < kDayClassCount; ++k) {
      if (auto problem = need_problem(Field{FieldKind::kSkillNeed, r, k}, row.skill_need[k],
                                      name + "技能の" + kNeedCaptions[k] + "の人数"))
        return problem;
      skill_needed = skill_needed || NumberOf(row.skill_need[k]).value_or(0) > 0;
    }
    if (skill_needed && IsBlankText(row.skill)) {
      return DialogProblem{Field{FieldKind::kSkillName, r},
                           name + "技能の名前を入力してください（例: リーダー）。"};
    }
  }
  std::vector<Date> dates;
  for (int d = 0; d < SpecialDayRowCount(); ++d) {
    const SpecialDayRow& day = special_days_[d];
    bool any_need = false;
    for (int r = 0; r < RowCount(); ++r) {
      if (rows_[r].kind != TypeKind::kWork) continue;
      any_need = any_need || !IsBlankText(day.need[r]);
      if (auto problem = need_problem(Field{FieldKind::kSpecialNeed, d, r}, day.need[r],
                                      "特別な日の「" + NameOf(rows_[r].name) + "」の人数"))
        return problem;
    }
    if (IsBlankText(day.date)) {
      if (!any_need) continue;  // an unused row
      return DialogProblem{Field{FieldKind::kSpecialDate, d},
                           "特別な日の日付を 2026/12/24 のように入力してください。"};
    }
    const std::optional<Date> date = DateOf(day.date);
    if (!date) {
      return DialogProblem{
          Field{FieldKind::kSpecialDate, d},
          "特別な日の日付「" + day.date + "」は、2026/12/24 のようにある日付で入力してください。"};
    }
    if (std::find(dates.begin(), dates.end(), *date) != dates.end()) {
      return DialogProblem{Field{FieldKind::kSpecialDate, d},
                           "特別な日 " + DateText(*date) + " が2つあります。"};
    }
    dates.push_back(*date);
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
  TypesResult(result);
  StaffResult(result);
  return result;
}

void ConditionsDialogModel::TypesResult(WorkConditions& result) const {
  result.run_limit = NumberOf(run_limit_).value_or(kDefaultRunLimit);
  if (!IsBlankText(days_off_)) result.days_off = NumberOf(days_off_);
  auto in_dialog = [this](const std::string& name) {
    for (const Row& row : rows_) {
      if (EqualsIgnoringLatinCase(row.name, name)) return true;
    }
    return false;
  };
  auto count = [](const std::string& text) {
    return IsBlankText(text) ? 0 : NumberOf(text).value_or(0);
  };
  // The list's types in the list's order, then the names it lacks.
  for (const Row& row : rows_) {
    TypeConditions entry = DefaultTypeConditions(row.name);
    entry.kind = row.kind;
    for (int k = 0; k < kDayClassCount; ++k) entry.need[k] = count(row.need[k]);
    for (int n = 0; n < RowCount(); ++n) {
      if (row.barred[n]) entry.not_next_day.push_back(rows_[n].name);
    }
    if (row.required_next > 0) entry.required_next_day = rows_[row.required_next - 1].name;
    if (!IsBlankText(row.skill)) {
      SkillNeed need{platform::Utf8ToCp932(std::string(TrimmedText(row.skill))), {}};
      for (int k = 0; k < kDayClassCount; ++k) need.need[k] = count(row.skill_need[k]);
      entry.skill_needs.push_back(std::move(need));
    }
    if (const TypeConditions* old = before_.Find(row.name)) {
      for (const std::string& barred : old->not_next_day) {
        if (!in_dialog(barred)) entry.not_next_day.push_back(barred);
      }
      if (row.required_next == 0 && !old->required_next_day.empty() &&
          !in_dialog(old->required_next_day))
        entry.required_next_day = old->required_next_day;
      for (std::size_t i = 1; i < old->skill_needs.size(); ++i)
        entry.skill_needs.push_back(old->skill_needs[i]);
    }
    result.types.push_back(std::move(entry));
  }
  for (const TypeConditions& old : before_.types) {
    if (!in_dialog(old.name)) result.types.push_back(old);
  }
  for (const SpecialDayRow& row : special_days_) {
    const std::optional<Date> date = DateOf(row.date);
    if (!date) continue;
    SpecialDay day{*date, {}};
    for (int r = 0; r < RowCount(); ++r) {
      if (!IsBlankText(row.need[r])) day.needs.push_back({rows_[r].name, count(row.need[r])});
    }
    // What the day says of types the list lacks stays.
    for (const SpecialDay& old : before_.special_days) {
      if (old.date != *date) continue;
      for (const SpecialDay::TypeNeed& need : old.needs) {
        if (!in_dialog(need.type)) day.needs.push_back(need);
      }
    }
    result.special_days.push_back(std::move(day));
  }
}

std::optional<DialogProblem> ConditionsDialogModel::Accept() {
  if (std::optional<DialogProblem> problem = Validate()) {
    const FieldKind kind = problem->field.kind;
    if (kind != FieldKind::kNone)
      page_ = kind >= FieldKind::kStaffMayWork ? Page::kStaff : Page::kTypes;
    return problem;
  }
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
