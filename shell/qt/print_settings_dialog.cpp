#include "shell/qt/print_settings_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/qt/message_box.h"
#include "shell/qt/model_dialog.h"

namespace rotab {
namespace {

PrintSettingsDialog::RunFn& RunForTesting() {
  static PrintSettingsDialog::RunFn fn;
  return fn;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void PrintSettingsDialog::SetRunForTesting(RunFn fn) { RunForTesting() = std::move(fn); }

PrintSettingsDialog::PrintSettingsDialog(PrintSettingsDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  ShapeModelDialog(*this, kPrintSettingsDialogTitle, model_.ClientSize());

  for (const PrintSettingsControl& control : model_.Controls()) {
    const PrintSettingsField field = control.field;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case DialogControlKind::kLabel:
        widget = new QLabel(Q(control.text), this);
        break;
      case DialogControlKind::kEdit: {
        auto* edit = new QLineEdit(Q(control.text), this);
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { model_.Edited(field, text.toStdString()); });
        widget = edit;
        break;
      }
      case DialogControlKind::kCheckBox: {
        auto* check = new QCheckBox(Q(control.text), this);
        check->setChecked(control.checked);
        connect(check, &QCheckBox::toggled, this, [this, field](bool checked) {
          model_.Checked(field, checked);
          Sync();
        });
        widget = check;
        break;
      }
      case DialogControlKind::kOkButton:
        ok_button = new QPushButton(Q(control.text), this);
        ok_button->setDefault(true);
        connect(ok_button, &QPushButton::clicked, this, [this] { OkClicked(); });
        widget = ok_button;
        break;
      case DialogControlKind::kCancelButton: {
        auto* cancel = new QPushButton(Q(control.text), this);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        widget = cancel;
        break;
      }
      case DialogControlKind::kKindChoice:
        widget = new QWidget(this);  // the dialog has none
        break;
    }
    widget->setGeometry(control.rect.x, control.rect.y, control.rect.width, control.rect.height);
    widgets_.push_back(widget);
  }
  Sync();
}

QWidget* PrintSettingsDialog::WidgetOf(PrintSettingsField field) const {
  const auto control = model_.ControlOf(field);
  return control && *control < widgets_.size() ? widgets_[*control] : nullptr;
}

void PrintSettingsDialog::Sync() {
  const std::vector<PrintSettingsControl> controls = model_.Controls();
  for (std::size_t i = 0; i < controls.size() && i < widgets_.size(); ++i)
    widgets_[i]->setEnabled(controls[i].enabled);
}

void PrintSettingsDialog::OkClicked() {
  const std::optional<PrintSettingsProblem> problem = model_.Accept();
  if (!problem) {
    accept();
    return;
  }
  ShowMessageBox(this, MessageIcon::kError, QString::fromUtf8(kPrintSettingsDialogTitle),
                 Q(problem->message));
  if (QWidget* widget = WidgetOf(problem->field)) FocusModelControl(*widget);
}

void PrintSettingsDialog::Run() {
  if (RunForTesting()) {
    RunForTesting()(*this);
    return;
  }
  exec();
}

}  // namespace rotab
