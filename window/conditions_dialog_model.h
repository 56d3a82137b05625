// The work conditions dialog ("勤務条件") without a toolkit: its controls and
// where they stand, the values they show, the defaults, the validation and the
// texts. A shell builds one control per entry of Controls() at its rectangle,
// forwards every change to Edited / Chosen / Checked, refreshes the controls'
// enabled state from Controls() after a change, and on OK calls Accept().
//
// Two pages, one shown at a time; a page button shows the other, and the shell
// then builds the controls anew. 「種別ごとの条件」: one row per type of the
// type list (a name repeated in the list has the row of its first place): its
// kind, the staff it needs per day class, the types barred the day after it,
// the type required the day after it and a skill its staff must hold; below,
// the special days and the run limit and days off. 「職員ごとの条件」: one row
// per name of the staff list, a column per rule; empty is no rule. A name too
// long for its place is shortened in its middle, its whole name the control's
// tip.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/work_conditions.h"
#include "window/geometry.h"

namespace rotab {

inline constexpr char kConditionsButtonCaption[] = "勤務条件";
inline constexpr char kConditionsDialogTitle[] = "勤務条件";

// What a control of the dialog shows or edits.
struct ConditionsField {
  enum class Kind {
    kNone,
    kPage,  // index: the page the button shows
    // The types' page; row: the type's row.
    kTypeKind,
    kNeed,          // index: the DayClass
    kBarred,        // index: the row of the type barred
    kRequiredNext,  // the choice: 0 none, else the row of the type + 1
    kSkillName,
    kSkillNeed,  // index: the DayClass
    // The special days; row: the special day's row.
    kSpecialDate,
    kSpecialNeed,  // index: the type's row
    kRunLimit,
    kDaysOff,
    // The staff page; row: the staff row of the dialog.
    kStaffMayWork,  // index: the type's row
    kStaffCount,    // index: the type's row
    kStaffWorkDays,
    kStaffDaysOff,
    kStaffRunLimit,
    kStaffWeekends,
    kStaffDaysOffRun,
    kStaffSkills,
  };
  Kind kind = Kind::kNone;
  int row = 0;
  int index = 0;
  bool operator==(const ConditionsField&) const = default;
};

enum class DialogControlKind {
  kLabel,
  kEdit,
  kKindChoice,
  kChoice,  // a drop-down list of `choices`
  kCheckBox,
  kPageButton,  // `checked` on the page shown
  kOkButton,
  kCancelButton
};

enum class ArrowKey { kLeft, kRight, kUp, kDown };

struct DialogControl {
  DialogControlKind kind = DialogControlKind::kLabel;
  Rect rect;         // in the dialog's client area
  std::string text;  // UTF-8: a caption, a label, or what an edit box holds
  ConditionsField field;
  bool enabled = true;
  bool checked = false;  // kCheckBox, kPageButton
  int choice = 0;        // kKindChoice: the index into KindChoices(); kChoice: into choices
  std::vector<std::string> choices{};  // kChoice (UTF-8)
  // The place in the staff page's grid, where the arrow keys move; -1 outside it.
  int grid_row = -1;
  int grid_col = -1;
  std::string tip{};  // UTF-8: a whole name, shown over a shortened one
};

// The size in pixels of the dialog's font (the shells' button font): the
// controls are placed for it.
inline constexpr int kDialogFontEm = 15;

// A value the dialog can't take: which field, and what to tell (UTF-8).
struct DialogProblem {
  ConditionsField field;  // kNone when it is no field (the file could not be written)
  std::string message;
};

class ConditionsDialogModel {
 public:
  // Takes accepted conditions into use: writes them and shows them. Raises
  // Error when they could not be written.
  using Apply = std::function<void(const WorkConditions&)>;

  // `default_days_off`: the days off of the period shown, for the hint beside
  // an empty 公休数.
  ConditionsDialogModel(WorkConditions conditions, const TypeList& types, int default_days_off,
                        Apply apply);
  // `staff_names`: the staff list (CP932), one row each on the staff page;
  // an empty name has no row.
  ConditionsDialogModel(WorkConditions conditions, const TypeList& types,
                        const std::vector<std::string>& staff_names, int default_days_off,
                        Apply apply);

  enum class Page { kTypes = 0, kStaff = 1 };
  static const std::array<const char*, 2>& PageCaptions();
  Page page() const { return page_; }
  // A page button was pressed: the shell builds the controls anew.
  void ShowPage(Page page) { page_ = page; }

  // The texts of the kind choice, in the order of TypeKind: "勤務", "休み".
  static const std::array<const char*, 2>& KindChoices();

  // The same for both pages.
  Size ClientSize() const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int StaffRowCount() const { return static_cast<int>(staff_.size()); }
  int SpecialDayRowCount() const { return static_cast<int>(special_days_.size()); }

  // Every control of the page shown in the order of the keyboard's Tab, with
  // what it shows now.
  std::vector<DialogControl> Controls() const;

  // An arrow key in control `control` of Controls(): the control of the
  // staff grid it moves to, or none (the key stays with the control). Left
  // and right leave an edit box only when its caret is at that end.
  std::optional<std::size_t> ArrowTarget(std::size_t control, ArrowKey key,
                                         bool caret_at_end = true) const;

  // An edit box's text changed (UTF-8).
  void Edited(const ConditionsField& field, const std::string& text);
  // A kind was chosen: a day-off type needs no staff and bars nothing, so its
  // need boxes and check boxes are disabled.
  void Chosen(const ConditionsField& field, int choice);
  void Checked(const ConditionsField& field, bool checked);

  // The first value the conditions can't take, or none.
  std::optional<DialogProblem> Validate() const;
  // The conditions with the dialog's values. Names the list lacks keep what
  // they had: the type may come back to the list.
  WorkConditions Result() const;
  // OK: validates, then applies. None: the dialog closes. Otherwise the
  // problem to show, and the dialog stays open with its values, showing the
  // page of the field (the shell builds the controls anew when page() changed).
  std::optional<DialogProblem> Accept();
  // The entry of Controls() that shows a field and takes the focus when its
  // value was refused: its box, choice or check box, not its label; none for
  // no field.
  std::optional<std::size_t> ControlOf(const ConditionsField& field) const;

 private:
  struct Row {
    std::string name;  // CP932
    TypeKind kind = TypeKind::kWork;
    std::array<std::string, kDayClassCount> need;  // UTF-8, as typed
    std::vector<bool> barred;                      // by row
    int required_next = 0;                         // 0 none, else row + 1
    std::string skill;                             // UTF-8
    std::array<std::string, kDayClassCount> skill_need;
  };
  struct SpecialDayRow {
    std::string date;               // UTF-8, as typed
    std::vector<std::string> need;  // by type row; empty: the day class's
  };
  struct StaffRow {
    std::string name;                // CP932
    std::vector<bool> may_work;      // by type row
    std::vector<std::string> count;  // by type row: 4～8
    std::string work_days, days_off, run_limit, weekends, days_off_run, skills;
  };

  // Page by page, in staff_page.cpp beside this file's types' page.
  void TypesPageControls(std::vector<DialogControl>& controls) const;
  void StaffPageControls(std::vector<DialogControl>& controls) const;
  std::optional<DialogProblem> ValidateTypes() const;
  std::optional<DialogProblem> ValidateStaff() const;
  void TypesResult(WorkConditions& result) const;
  void StaffResult(WorkConditions& result) const;
  void LoadStaff(const std::vector<std::string>& staff_names);
  std::string* TextOf(const ConditionsField& field);
  std::vector<int> WorkRows() const;
  Size TypesPageSize() const;
  Size StaffPageSize() const;

  WorkConditions before_;
  std::vector<Row> rows_;
  std::vector<SpecialDayRow> special_days_;
  std::vector<StaffRow> staff_;
  std::string run_limit_;
  std::string days_off_;
  int default_days_off_ = 0;
  Page page_ = Page::kTypes;
  Apply apply_;
};

// A number as the dialog takes it (UTF-8): digits, ASCII or full-width, with
// blanks around; none when it is no number.
std::optional<int> DialogNumber(const std::string& text);
bool IsBlankDialogText(const std::string& text);
std::string TrimmedDialogText(const std::string& text);
// A count's range as typed: 4～8, ～12, 2～, 5 (exactly); "~" and "-" do for
// "～". None when it can't be read or its least is above its most; an empty
// range for a blank text.
std::optional<CountRange> DialogRange(const std::string& text);
std::string DialogRangeText(const CountRange& range);

}  // namespace rotab
