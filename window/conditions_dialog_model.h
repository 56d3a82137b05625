// The work conditions dialog ("勤務条件") without a toolkit: its controls and
// where they stand, the values they show, the defaults, the validation and the
// texts. A shell builds one control per entry of Controls() at its rectangle,
// forwards every change to Edited / Chosen / Checked, refreshes the controls'
// enabled state from Controls() after a change, and on OK calls Accept().
//
// One row per type of the type list (a name repeated in the list has the row
// of its first place; a name too long for its place is shortened in its
// middle, its whole name the control's tip): its kind, the staff it needs
// per day class and the types barred the day after it. Below: the run limit
// and the days off.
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
  enum class Kind { kNone, kTypeKind, kNeed, kBarred, kRunLimit, kDaysOff };
  Kind kind = Kind::kNone;
  int row = 0;    // the type's row: kTypeKind, kNeed, kBarred
  int index = 0;  // kNeed: the DayClass; kBarred: the row of the type barred
  bool operator==(const ConditionsField&) const = default;
};

enum class DialogControlKind { kLabel, kEdit, kKindChoice, kCheckBox, kOkButton, kCancelButton };

struct DialogControl {
  DialogControlKind kind = DialogControlKind::kLabel;
  Rect rect;         // in the dialog's client area
  std::string text;  // UTF-8: a caption, a label, or what an edit box holds
  ConditionsField field;
  bool enabled = true;
  bool checked = false;  // kCheckBox
  int choice = 0;        // kKindChoice: the index into KindChoices()
  std::string tip{};     // UTF-8: a type's whole name, shown over a shortened one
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

  // The texts of the kind choice, in the order of TypeKind: "勤務", "休み".
  static const std::array<const char*, 2>& KindChoices();

  Size ClientSize() const;
  int RowCount() const { return static_cast<int>(rows_.size()); }

  // Every control in the order of the keyboard's Tab, with what it shows now.
  std::vector<DialogControl> Controls() const;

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
  // problem to show, and the dialog stays open with its values.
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
  };

  WorkConditions before_;
  std::vector<Row> rows_;
  std::string run_limit_;
  std::string days_off_;
  int default_days_off_ = 0;
  Apply apply_;
};

}  // namespace rotab
