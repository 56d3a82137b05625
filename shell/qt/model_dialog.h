// What the Qt dialogs drawn from a dialog model share: the dialog's title,
// font and fixed client size, and the focus put on a control.
#pragma once

#include <QDialog>

#include "window/geometry.h"

namespace rotab {

// The title, the dialog's font and the client area in the model's pixels.
void ShapeModelDialog(QDialog& dialog, const char* title, Size client);

// Moves the focus to `widget`, a line edit's text selected.
void FocusModelControl(QWidget& widget);

}  // namespace rotab
