#include "shell/qt/conditions_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/qt/message_box.h"
#include "shell/qt/model_dialog.h"

namespace rotab {
namespace {

ConditionsDialog::RunFn& RunForTesting() {
  static ConditionsDialog::RunFn fn;
  return fn;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void ConditionsDialog::SetRunForTesting(RunFn fn) { RunForTesting() = std::move(fn); }

ConditionsDialog::ConditionsDialog(ConditionsDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  ShapeModelDialog(*this, kConditionsDialogTitle, model_.ClientSize());
  Build();
}

void ConditionsDialog::Build() {
  for (auto& [field, widget] : widgets_) delete widget;
  widgets_.clear();
  ok_button = cancel_button = nullptr;
  for (const DialogControl& control : model_.Controls()) {
    const ConditionsField field = control.field;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case DialogControlKind::kLabel:
        widget = new QLabel(Q(control.text), this);
        break;
      case DialogControlKind::kEdit: {
        auto* edit = new QLineEdit(Q(control.text), this);
        edit->setAlignment(Qt::AlignRight);
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { model_.Edited(field, text.toStdString()); });
        widget = edit;
        break;
      }
      case DialogControlKind::kKindChoice:
      case DialogControlKind::kChoice: {
        auto* choice = new QComboBox(this);
        if (control.kind == DialogControlKind::kKindChoice) {
          for (const char* text : ConditionsDialogModel::KindChoices())
            choice->addItem(QString::fromUtf8(text));
        } else {
          for (const std::string& text : control.choices) choice->addItem(Q(text));
        }
        choice->setCurrentIndex(control.choice);
        connect(choice, qOverload<int>(&QComboBox::activated), this, [this, field](int index) {
          model_.Chosen(field, index);
          Sync();
        });
        widget = choice;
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
      case DialogControlKind::kPageButton: {
        auto* page = new QPushButton(Q(control.text), this);
        page->setCheckable(true);
        page->setChecked(control.checked);
        page->setAutoDefault(false);
        const int index = field.index;
        connect(page, &QPushButton::clicked, this, [this, index] { PageClicked(index); });
        widget = page;
        break;
      }
      case DialogControlKind::kOkButton:
        ok_button = new QPushButton(Q(control.text), this);
        ok_button->setDefault(true);
        connect(ok_button, &QPushButton::clicked, this, [this] { OkClicked(); });
        widget = ok_button;
        break;
      case DialogControlKind::kCancelButton:
        cancel_button = new QPushButton(Q(control.text), this);
        connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
        widget = cancel_button;
        break;
    }
    widget->setGeometry(control.rect.x, control.rect.y, control.rect.width, control.rect.height);
    if (!control.tip.empty() && control.tip != control.text) widget->setToolTip(Q(control.tip));
    if (control.grid_row >= 0) widget->installEventFilter(this);
    widget->show();
    widgets_.emplace_back(field, widget);
  }
  Sync();
}

QWidget* ConditionsDialog::WidgetOf(const ConditionsField& field) const {
  const auto control = model_.ControlOf(field);
  return control && *control < widgets_.size() ? widgets_[*control].second : nullptr;
}

void ConditionsDialog::Sync() {
  const std::vector<DialogControl> controls = model_.Controls();
  for (std::size_t i = 0; i < controls.size() && i < widgets_.size(); ++i)
    widgets_[i].second->setEnabled(controls[i].enabled);
}

void ConditionsDialog::FocusControl(std::size_t control) {
  if (control < widgets_.size()) FocusModelControl(*widgets_[control].second);
}

void ConditionsDialog::PageClicked(int page) {
  model_.ShowPage(static_cast<ConditionsDialogModel::Page>(page));
  Build();
  if (const auto control = model_.ControlOf({ConditionsField::Kind::kPage, 0, page}))
    FocusControl(*control);
}

bool ConditionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  ArrowKey arrow;
  switch (key->key()) {
    case Qt::Key_Left:
      arrow = ArrowKey::kLeft;
      break;
    case Qt::Key_Right:
      arrow = ArrowKey::kRight;
      break;
    case Qt::Key_Up:
      arrow = ArrowKey::kUp;
      break;
    case Qt::Key_Down:
      arrow = ArrowKey::kDown;
      break;
    default:
      return QDialog::eventFilter(watched, event);
  }
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    if (widgets_[i].second != watched) continue;
    bool caret_at_end = true;
    if (auto* edit = qobject_cast<QLineEdit*>(widgets_[i].second)) {
      caret_at_end = arrow == ArrowKey::kLeft ? edit->cursorPosition() == 0
                                              : edit->cursorPosition() == edit->text().size();
    }
    const auto target = model_.ArrowTarget(i, arrow, caret_at_end);
    if (!target) break;
    FocusControl(*target);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ConditionsDialog::OkClicked() {
  const ConditionsDialogModel::Page shown = model_.page();
  const std::optional<DialogProblem> problem = model_.Accept();
  if (!problem) {
    accept();
    return;
  }
  if (model_.page() != shown) Build();
  ShowMessageBox(this, MessageIcon::kError, QString::fromUtf8(kConditionsDialogTitle),
                 Q(problem->message));
  if (const auto control = model_.ControlOf(problem->field)) FocusControl(*control);
}

void ConditionsDialog::Run() {
  if (RunForTesting()) {
    RunForTesting()(*this);
    return;
  }
  exec();
}

}  // namespace rotab
