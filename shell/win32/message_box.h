// The window's message box in Win32: a modal dialog built in code at the
// window model's message box layout, so that each line of a message keeps
// one line (the system's box wraps long lines in a narrow box). Enter or OK
// closes it, Esc too.
#pragma once

#include <windows.h>

#include <string>

#include "window/main_window_model.h"

namespace rotab::win32 {

// Shows `text` (UTF-8) under `caption` over `owner`, at the owner's `dpi`,
// and returns once it is closed.
void ShowMessageBox(HINSTANCE instance, HWND owner, int dpi, MessageIcon icon,
                    const std::string& caption, const std::string& text);

}  // namespace rotab::win32
