// The one place where the window's message boxes open. Tests replace the box
// so that nothing waits for a click.
#pragma once

#include <QString>
#include <functional>

#include "window/main_window_model.h"

class QWidget;

namespace rotab {

using MessageBoxFn = std::function<void(QWidget* parent, MessageIcon icon, const QString& caption,
                                        const QString& text)>;
// An empty function gives the real box back.
void SetMessageBoxForTesting(MessageBoxFn fn);

// A message box with the icon and one OK button.
void ShowMessageBox(QWidget* parent, MessageIcon icon, const QString& caption, const QString& text);

}  // namespace rotab
