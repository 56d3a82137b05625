// The print settings dialog in Win32: a modal dialog built in code, one
// control per control of the dialog model at the model's rectangle. Every
// change goes to the model, which decides what is enabled and whether OK
// may close the dialog.
#pragma once

#include <windows.h>

#include "window/dpi_scale.h"
#include "window/print_settings_dialog_model.h"

namespace rotab::win32 {

// Shows the dialog over `owner` and returns once it is closed; the model's
// places are scaled by the owner's `dpi`.
void RunPrintSettingsDialog(HINSTANCE instance, HWND owner, int dpi,
                            PrintSettingsDialogModel& model);

}  // namespace rotab::win32
