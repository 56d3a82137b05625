#include "shell/qt/model_dialog.h"

#include <QLineEdit>

#include "shell/qt/drawing.h"

namespace rotab {

void ShapeModelDialog(QDialog& dialog, const char* title, Size client) {
  dialog.setWindowTitle(QString::fromUtf8(title));
  dialog.setFont(FontFor(FontRole::kButton));
  dialog.setFixedSize(client.width, client.height);
}

void FocusModelControl(QWidget& widget) {
  widget.setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) edit->selectAll();
}

}  // namespace rotab
