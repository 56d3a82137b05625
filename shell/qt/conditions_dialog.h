// The work conditions dialog in Qt: one widget per control of the dialog
// model's page shown, at the model's rectangle; every change goes to the
// model, which decides what is enabled, where an arrow key moves and whether
// OK may close the dialog. A page button builds the widgets anew.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "window/conditions_dialog_model.h"

class QPushButton;

namespace rotab {

class ConditionsDialog : public QDialog {
  Q_OBJECT

 public:
  ConditionsDialog(ConditionsDialogModel& model, QWidget* parent);

  // The widget that shows a field (a QLineEdit, QComboBox, QCheckBox or a
  // page's QPushButton) on the page shown.
  QWidget* WidgetOf(const ConditionsField& field) const;
  QPushButton* ok_button = nullptr;
  QPushButton* cancel_button = nullptr;

  // A seam for tests: instead of running the dialog, `fn` gets it and clicks
  // its way through; an empty function runs the dialog.
  using RunFn = std::function<void(ConditionsDialog& dialog)>;
  static void SetRunForTesting(RunFn fn);
  // Runs the dialog modally (or hands it to the test's function).
  void Run();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The widgets of the page shown, anew.
  void Build();
  void OkClicked();
  void PageClicked(int page);
  // The enabled states, as the model has them now.
  void Sync();
  void FocusControl(std::size_t control);

  ConditionsDialogModel& model_;
  std::vector<std::pair<ConditionsField, QWidget*>> widgets_;  // in the order of Controls()
};

}  // namespace rotab
