// The print settings dialog ("印刷の設定") without a toolkit: the team's name
// that leads the printed title, and whether the page carries stamp boxes and
// with which captions. Its controls and where they stand, the values they
// show, the defaults, the validation and the texts; a shell builds one
// control per entry of Controls() at its rectangle, forwards every change to
// Edited / Checked, refreshes the enabled states after a change, and on OK
// calls Accept().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/page_model.h"
#include "window/conditions_dialog_model.h"
#include "window/geometry.h"

namespace rotab {

inline constexpr char kPrintSettingsDialogTitle[] = "印刷の設定";
// The entries of the print button's menu (its right button).
inline constexpr char kPrintMenuPrint[] = "印刷...";
inline constexpr char kPrintMenuSettings[] = "印刷の設定...";
// The captions a page's stamp boxes get until the user sets others.
inline constexpr char kDefaultStampCaptions[] = "作成者・承認者";

enum class PrintSettingsField { kNone, kTeamName, kStampBoxes, kStampCaptions };

struct PrintSettingsControl {
  DialogControlKind kind = DialogControlKind::kLabel;
  Rect rect;         // in the dialog's client area
  std::string text;  // UTF-8: a caption, a label, or what an edit box holds
  PrintSettingsField field = PrintSettingsField::kNone;
  bool enabled = true;
  bool checked = false;  // kCheckBox
};

struct PrintSettingsProblem {
  PrintSettingsField field = PrintSettingsField::kNone;  // kNone: the file could not be written
  std::string message;                                   // UTF-8
};

class PrintSettingsDialogModel {
 public:
  // Takes accepted settings into use: writes them and keeps them. Raises
  // Error when they could not be written.
  using Apply = std::function<void(const PrintOptions&)>;

  PrintSettingsDialogModel(const PrintOptions& options, Apply apply);

  Size ClientSize() const;
  // Every control in the order of the keyboard's Tab, with what it shows now.
  std::vector<PrintSettingsControl> Controls() const;

  // An edit box's text changed (UTF-8).
  void Edited(PrintSettingsField field, const std::string& text);
  // The stamp boxes' check box: the captions can be edited while it is on.
  void Checked(PrintSettingsField field, bool checked);

  // The first value the settings can't take, or none: a name or a caption
  // with a character the page can't print (one outside the system's
  // character set, or a control character), a name longer than 30
  // characters, stamp boxes without captions or with more than
  // kMostStampBoxes, a caption longer than 6 characters.
  std::optional<PrintSettingsProblem> Validate() const;
  // The settings with the dialog's values (CP932), blanks at the ends gone.
  PrintOptions Result() const;
  // OK: validates, then applies. None: the dialog closes. Otherwise the
  // problem to show; the dialog stays open with its values.
  std::optional<PrintSettingsProblem> Accept();
  // The entry of Controls() that takes the focus for a refused field.
  std::optional<std::size_t> ControlOf(PrintSettingsField field) const;

 private:
  std::string team_name_;  // UTF-8, as typed
  bool stamp_boxes_ = false;
  std::string stamp_captions_;  // UTF-8, as typed
  Apply apply_;
};

}  // namespace rotab
