// The one place where errors reach the user. Every handler of the window runs
// through RunHandler: an error it does not handle itself is shown in a message
// box captioned with the application title, and the program goes on.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace rotab {

inline constexpr char kApplicationTitle[] = "ロタブ";

// The message as the report shows it: a full stop is appended when the last
// character sorts after ".".
QString ErrorReportText(const QString& message);

// A critical message box with one OK button. Tests replace the box so that
// nothing waits for a click; an empty function gives the real box back.
using CriticalMessageFn =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
void SetCriticalMessageForTesting(CriticalMessageFn fn);
void ShowCriticalMessage(QWidget* parent, const QString& caption, const QString& text);

// Shows `message` as the application's error report.
void ReportError(QWidget* parent, const QString& message);

// Runs one handler; what it throws is reported, never passed on.
void RunHandler(QWidget* parent, const std::function<void()>& handler);

}  // namespace rotab
