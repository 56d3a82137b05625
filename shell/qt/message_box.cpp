#include "shell/qt/message_box.h"

#include <QMessageBox>

namespace rotab {
namespace {

MessageBoxFn& MessageBoxHook() {
  static MessageBoxFn hook;
  return hook;
}

}  // namespace

void SetMessageBoxForTesting(MessageBoxFn fn) { MessageBoxHook() = std::move(fn); }

void ShowMessageBox(QWidget* parent, MessageIcon icon, const QString& caption,
                    const QString& text) {
  if (MessageBoxHook()) {
    MessageBoxHook()(parent, icon, caption, text);
    return;
  }
  QMessageBox box(icon == MessageIcon::kError ? QMessageBox::Critical : QMessageBox::Information,
                  caption, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace rotab
