#include "shell/win32/print_settings_dialog.h"

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "shell/win32/gdi.h"
#include "shell/win32/model_dialog.h"

namespace rotab::win32 {
namespace {

struct DialogState {
  PrintSettingsDialogModel& model;
  DpiScale scale;
  std::vector<PrintSettingsControl> controls;  // as built
  std::vector<HWND> windows;                   // by control
  bool building = true;
};

HWND Build(HWND dialog, const DpiScale& scale, const PrintSettingsControl& control, int id) {
  const char* window_class = "BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  DWORD ex_style = 0;
  switch (control.kind) {
    case DialogControlKind::kLabel:
    case DialogControlKind::kKindChoice:  // the dialog has none
      window_class = "STATIC";
      style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
      break;
    case DialogControlKind::kEdit:
      window_class = "EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case DialogControlKind::kCheckBox:
      style |= BS_AUTOCHECKBOX;
      break;
    case DialogControlKind::kOkButton:
      style |= BS_DEFPUSHBUTTON;
      break;
    case DialogControlKind::kCancelButton:
      style |= BS_PUSHBUTTON;
      break;
  }
  HWND window = CreateControl(dialog, scale, window_class, style, ex_style, scale.Of(control.rect),
                              SystemText(control.text), id, control.enabled);
  if (control.kind == DialogControlKind::kCheckBox)
    SendMessageA(window, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
  return window;
}

void OnInit(HWND dialog, DialogState& state) {
  PlaceDialog(dialog, state.scale, kPrintSettingsDialogTitle, state.model.ClientSize());
  state.controls = state.model.Controls();
  for (std::size_t i = 0; i < state.controls.size(); ++i)
    state.windows.push_back(
        Build(dialog, state.scale, state.controls[i], ControlId(state.controls[i].kind, i)));
  state.building = false;
}

void OnOk(HWND dialog, DialogState& state) {
  const std::optional<PrintSettingsProblem> problem = state.model.Accept();
  if (!problem) {
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBoxA(dialog, SystemText(problem->message).c_str(),
              SystemText(kPrintSettingsDialogTitle).c_str(), MB_OK | MB_ICONERROR);
  if (const auto control = state.model.ControlOf(problem->field);
      control && *control < state.windows.size())
    FocusControl(dialog, state.windows[*control]);
}

void OnCommand(HWND dialog, DialogState& state, int id, int code, HWND control) {
  if (id == IDOK) {
    OnOk(dialog, state);
    return;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  if (state.building || id < kFirstControlId) return;
  const auto index = static_cast<std::size_t>(id - kFirstControlId);
  if (index >= state.controls.size()) return;
  const PrintSettingsControl& shown = state.controls[index];
  if (shown.kind == DialogControlKind::kEdit && code == EN_CHANGE)
    state.model.Edited(shown.field, platform::Cp932ToUtf8(ControlText(control)));
  if (shown.kind == DialogControlKind::kCheckBox && code == BN_CLICKED) {
    state.model.Checked(shown.field, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    SyncEnabled(state.model.Controls(), state.windows);
  }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogStateOf<DialogState>(dialog, message, lparam);
  if (state == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    OnInit(dialog, *state);
    return TRUE;  // the first tab stop takes the focus
  }
  if (message == WM_COMMAND) {
    OnCommand(dialog, *state, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunPrintSettingsDialog(HINSTANCE instance, HWND owner, int dpi,
                            PrintSettingsDialogModel& model) {
  DialogState state{model, DpiScale(dpi), {}, {}, true};
  RunEmptyDialog(instance, owner, DialogProc, &state);
}

}  // namespace rotab::win32
