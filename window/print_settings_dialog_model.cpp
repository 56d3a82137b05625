#include "window/print_settings_dialog_model.h"

#include "platform/cp932.h"
#include "platform/error.h"
#include "print/page_text.h"
#include "session/print_settings.h"
#include "window/messages.h"

namespace rotab {
namespace {

using Field = PrintSettingsField;

// Where the controls stand.
constexpr int kMargin = 12;
constexpr int kLabelWidth = 108;
constexpr int kEditLeft = kMargin + kLabelWidth + 8;
constexpr int kEditWidth = 336;
constexpr int kClientWidth = kEditLeft + kEditWidth + kMargin;
constexpr int kRowHeight = 24;
constexpr int kButtonWidth = 80, kButtonHeight = 26;

// The longest texts, in characters: a name fits the title beside the month,
// a caption the box over a seal.
constexpr std::size_t kLongestTeamName = 30;
constexpr std::size_t kLongestCaption = 6;

std::size_t CharacterCount(const std::string& cp932) {
  return static_cast<std::size_t>(TextEms(cp932) + 0.5);
}

// A problem with a text the page prints, or none: characters the system's
// character set lacks become "?" on the way to CP932.
std::optional<std::string> CharacterProblem(const std::string& utf8, const char* what) {
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return std::string(what) + "に制御文字は使えません。";
  }
  const std::string cp932 = platform::Utf8ToCp932(utf8);
  std::size_t marks = 0, typed = 0;
  for (const char c : cp932) marks += c == '?';
  for (const char c : utf8) typed += c == '?';
  if (marks > typed)
    return std::string(what) + "に、印刷できない文字（Shift_JIS にない文字）があります。";
  return std::nullopt;
}

}  // namespace

PrintSettingsDialogModel::PrintSettingsDialogModel(const PrintOptions& options, Apply apply)
    : team_name_(platform::Cp932ToUtf8(options.team_name)),
      stamp_boxes_(!options.stamp_captions.empty()),
      stamp_captions_(options.stamp_captions.empty()
                          ? std::string(kDefaultStampCaptions)
                          : platform::Cp932ToUtf8(JoinStampCaptions(options.stamp_captions))),
      apply_(std::move(apply)) {}

Size PrintSettingsDialogModel::ClientSize() const {
  return {kClientWidth, kMargin + 5 * (kRowHeight + 8) + kButtonHeight + kMargin};
}

std::vector<PrintSettingsControl> PrintSettingsDialogModel::Controls() const {
  std::vector<PrintSettingsControl> controls;
  const auto row_top = [](int row) { return kMargin + row * (kRowHeight + 8); };
  const auto add = [&](DialogControlKind kind, Rect rect, std::string text, Field field) {
    PrintSettingsControl control;
    control.kind = kind;
    control.rect = rect;
    control.text = std::move(text);
    control.field = field;
    controls.push_back(std::move(control));
    return &controls.back();
  };
  add(DialogControlKind::kLabel, {kMargin, row_top(0) + 4, kLabelWidth, kRowHeight - 4}, "チーム名",
      Field::kNone);
  add(DialogControlKind::kEdit, {kEditLeft, row_top(0), kEditWidth, kRowHeight}, team_name_,
      Field::kTeamName);
  add(DialogControlKind::kLabel, {kEditLeft, row_top(1), kEditWidth, kRowHeight - 4},
      "題名の前に印刷します。空欄なら印刷しません。", Field::kNone);
  PrintSettingsControl* boxes = add(DialogControlKind::kCheckBox,
                                    {kMargin, row_top(2), kClientWidth - 2 * kMargin, kRowHeight},
                                    "押印欄を右上に印刷する", Field::kStampBoxes);
  boxes->checked = stamp_boxes_;
  add(DialogControlKind::kLabel, {kMargin, row_top(3) + 4, kLabelWidth, kRowHeight - 4},
      "押印欄の見出し", Field::kNone)
      ->enabled = stamp_boxes_;
  add(DialogControlKind::kEdit, {kEditLeft, row_top(3), kEditWidth, kRowHeight}, stamp_captions_,
      Field::kStampCaptions)
      ->enabled = stamp_boxes_;
  add(DialogControlKind::kLabel, {kEditLeft, row_top(4), kEditWidth, kRowHeight - 4},
      "「・」で区切って、左から順に5つまで。", Field::kNone)
      ->enabled = stamp_boxes_;
  const int buttons_top = row_top(5);
  add(DialogControlKind::kOkButton,
      {kClientWidth - kMargin - 2 * kButtonWidth - 8, buttons_top, kButtonWidth, kButtonHeight},
      "OK", Field::kNone);
  add(DialogControlKind::kCancelButton,
      {kClientWidth - kMargin - kButtonWidth, buttons_top, kButtonWidth, kButtonHeight},
      "キャンセル", Field::kNone);
  return controls;
}

void PrintSettingsDialogModel::Edited(PrintSettingsField field, const std::string& text) {
  if (field == Field::kTeamName) team_name_ = text;
  if (field == Field::kStampCaptions) stamp_captions_ = text;
}

void PrintSettingsDialogModel::Checked(PrintSettingsField field, bool checked) {
  if (field == Field::kStampBoxes) stamp_boxes_ = checked;
}

std::optional<PrintSettingsProblem> PrintSettingsDialogModel::Validate() const {
  if (auto problem = CharacterProblem(team_name_, "チーム名"))
    return PrintSettingsProblem{Field::kTeamName, *problem};
  const PrintOptions options = Result();
  if (CharacterCount(options.team_name) > kLongestTeamName)
    return PrintSettingsProblem{Field::kTeamName, "チーム名は30文字までです。"};
  if (!stamp_boxes_) return std::nullopt;
  if (auto problem = CharacterProblem(stamp_captions_, "押印欄の見出し"))
    return PrintSettingsProblem{Field::kStampCaptions, *problem};
  if (options.stamp_captions.empty())
    return PrintSettingsProblem{Field::kStampCaptions,
                                "押印欄の見出しを入れてください（例：作成者・承認者）。"};
  if (options.stamp_captions.size() > kMostStampBoxes)
    return PrintSettingsProblem{Field::kStampCaptions, "押印欄は5つまでです。"};
  for (const std::string& caption : options.stamp_captions) {
    if (CharacterCount(caption) > kLongestCaption)
      return PrintSettingsProblem{
          Field::kStampCaptions,
          "押印欄の見出しは1つ6文字までです（「" + platform::Cp932ToUtf8(caption) + "」）。"};
  }
  return std::nullopt;
}

PrintOptions PrintSettingsDialogModel::Result() const {
  PrintOptions options;
  options.team_name = WithoutEndBlanks(platform::Utf8ToCp932(team_name_));
  if (stamp_boxes_)
    options.stamp_captions = SplitStampCaptions(platform::Utf8ToCp932(stamp_captions_));
  return options;
}

std::optional<PrintSettingsProblem> PrintSettingsDialogModel::Accept() {
  if (std::optional<PrintSettingsProblem> problem = Validate()) return problem;
  try {
    apply_(Result());
  } catch (const Error& error) {
    return PrintSettingsProblem{Field::kNone, ErrorReportText(error.what())};
  }
  return std::nullopt;
}

std::optional<std::size_t> PrintSettingsDialogModel::ControlOf(PrintSettingsField field) const {
  if (field == Field::kNone) return std::nullopt;
  const std::vector<PrintSettingsControl> controls = Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != DialogControlKind::kLabel && controls[i].field == field) return i;
  }
  return std::nullopt;
}

}  // namespace rotab
