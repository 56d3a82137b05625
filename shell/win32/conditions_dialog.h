// The work conditions dialog in Win32: a modal dialog built in code, one
// control per control of the dialog model at the model's rectangle. Every
// change goes to the model, which decides what is enabled and whether OK
// may close the dialog.
#pragma once

#include <windows.h>

#include "window/conditions_dialog_model.h"

namespace rotab::win32 {

// Shows the dialog over `owner` and returns once it is closed.
void RunConditionsDialog(HINSTANCE instance, HWND owner, ConditionsDialogModel& model);

}  // namespace rotab::win32
