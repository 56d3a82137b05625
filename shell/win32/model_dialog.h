// What the Windows dialogs drawn from a dialog model share: an empty modal
// dialog whose controls are built at WM_INITDIALOG, one child window per
// control of the model, at the model's rectangle scaled to the screen.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/conditions_dialog_model.h"
#include "window/dpi_scale.h"

namespace rotab::win32 {

// The controls' identifiers: OK and キャンセル are the dialog's own, so that
// Enter and Esc work; the others are numbered in the order of the model.
constexpr int kFirstControlId = 1000;
int ControlId(DialogControlKind kind, std::size_t index);

// A control's text, in the system's code page.
std::string ControlText(HWND control);

// A child control of `dialog` with the dialog's font, at `at` (screen
// pixels), enabled or not.
HWND CreateControl(HWND dialog, const DpiScale& scale, const char* window_class, DWORD style,
                   DWORD ex_style, const Rect& at, const std::string& text, int id, bool enabled);

// The title, and the client area in the model's pixels centred over the owner.
void PlaceDialog(HWND dialog, const DpiScale& scale, const char* title, Size client);

// Moves the focus to `control`, its text selected.
void FocusControl(HWND dialog, HWND control);

// The enabled states of the windows, as the model's controls have them now.
template <class Control>
void SyncEnabled(const std::vector<Control>& controls, const std::vector<HWND>& windows) {
  for (std::size_t i = 0; i < controls.size() && i < windows.size(); ++i)
    EnableWindow(windows[i], controls[i].enabled ? TRUE : FALSE);
}

// The state a dialog was run with: kept at WM_INITDIALOG, null before it.
template <class State>
State* DialogStateOf(HWND dialog, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lparam);
  return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Runs an empty modal dialog over `owner`; `procedure` gets `state` at
// WM_INITDIALOG.
void RunEmptyDialog(HINSTANCE instance, HWND owner, DLGPROC procedure, void* state);

}  // namespace rotab::win32
