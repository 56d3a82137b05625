#include "shell/qt/error_report.h"

#include <QMessageBox>
#include <exception>

#include "platform/error.h"

namespace rotab {
namespace {

CriticalMessageFn& CriticalMessageHook() {
  static CriticalMessageFn hook;
  return hook;
}

}  // namespace

QString ErrorReportText(const QString& message) {
  if (message.isEmpty()) return message;
  // Compare whole characters, so that a Japanese text ending in a surrogate
  // pair or a kana gets its full stop like any other.
  const auto code_points = message.toUcs4();
  if (!code_points.isEmpty() && code_points.back() > U'.') return message + u'.';
  return message;
}

void SetCriticalMessageForTesting(CriticalMessageFn fn) { CriticalMessageHook() = std::move(fn); }

void ShowCriticalMessage(QWidget* parent, const QString& caption, const QString& text) {
  if (CriticalMessageHook()) {
    CriticalMessageHook()(parent, caption, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

void ReportError(QWidget* parent, const QString& message) {
  ShowCriticalMessage(parent, QString::fromUtf8(kApplicationTitle), ErrorReportText(message));
}

void RunHandler(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Error& error) {
    ReportError(parent, QString::fromUtf8(error.what()));
  } catch (const std::exception& error) {
    ReportError(parent, QString::fromUtf8(error.what()));
  }
}

}  // namespace rotab
