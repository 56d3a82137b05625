// The print settings dialog in Qt: one widget per control of the dialog
// model, at the model's rectangle; every change goes to the model, which
// decides what is enabled and whether OK may close the dialog.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "window/print_settings_dialog_model.h"

class QPushButton;

namespace rotab {

class PrintSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  PrintSettingsDialog(PrintSettingsDialogModel& model, QWidget* parent);

  // The widget that shows a field (a QLineEdit or QCheckBox).
  QWidget* WidgetOf(PrintSettingsField field) const;
  QPushButton* ok_button = nullptr;

  // A seam for tests: instead of running the dialog, `fn` gets it and clicks
  // its way through; an empty function runs the dialog.
  using RunFn = std::function<void(PrintSettingsDialog& dialog)>;
  static void SetRunForTesting(RunFn fn);
  // Runs the dialog modally (or hands it to the test's function).
  void Run();

 private:
  void OkClicked();
  // The enabled states, as the model has them now.
  void Sync();

  PrintSettingsDialogModel& model_;
  std::vector<QWidget*> widgets_;  // in the order of Controls()
};

}  // namespace rotab
