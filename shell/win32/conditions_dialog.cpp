#include "shell/win32/conditions_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "shell/win32/gdi.h"

namespace rotab::win32 {
namespace {

// The controls' identifiers: OK and キャンセル are the dialog's own, so that
// Enter and Esc work; the others are numbered in the order of the model.
constexpr int kFirstControlId = 1000;

struct DialogState {
  ConditionsDialogModel& model;
  DpiScale scale;
  std::vector<DialogControl> controls;  // as built
  std::vector<HWND> windows;            // by control
  bool building = true;
};

int IdOf(const DialogControl& control, std::size_t index) {
  if (control.kind == DialogControlKind::kOkButton) return IDOK;
  if (control.kind == DialogControlKind::kCancelButton) return IDCANCEL;
  return kFirstControlId + static_cast<int>(index);
}

std::string TextOf(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

HWND Build(HWND dialog, const DpiScale& scale, const DialogControl& control, int id) {
  const char* window_class = "STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  const Rect at = scale.Of(control.rect);
  int height = at.height;
  switch (control.kind) {
    case DialogControlKind::kLabel:
      // SS_NOTIFY: the label sees the mouse, for its tip.
      style |= SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_NOTIFY;
      break;
    case DialogControlKind::kEdit:
      window_class = "EDIT";
      style |= WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case DialogControlKind::kKindChoice:
      window_class = "COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      height += scale.Length(80);  // the drop-down list
      break;
    case DialogControlKind::kCheckBox:
      window_class = "BUTTON";
      style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      break;
    case DialogControlKind::kOkButton:
      window_class = "BUTTON";
      style |= WS_TABSTOP | BS_DEFPUSHBUTTON;
      break;
    case DialogControlKind::kCancelButton:
      window_class = "BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
  }
  const std::string text =
      control.kind == DialogControlKind::kKindChoice ? std::string() : SystemText(control.text);
  HWND window = CreateWindowExA(
      ex_style, window_class, text.c_str(), style, at.x, at.y, at.width, height, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  SendMessageA(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(FontFor(FontRole::kButton, scale.dpi())), FALSE);
  if (control.kind == DialogControlKind::kKindChoice) {
    for (const char* choice : ConditionsDialogModel::KindChoices())
      SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SystemText(choice).c_str()));
    SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(control.choice), 0);
  }
  if (control.kind == DialogControlKind::kCheckBox)
    SendMessageA(window, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
  EnableWindow(window, control.enabled ? TRUE : FALSE);
  return window;
}

void Sync(DialogState& state) {
  const std::vector<DialogControl> controls = state.model.Controls();
  for (std::size_t i = 0; i < controls.size() && i < state.windows.size(); ++i)
    EnableWindow(state.windows[i], controls[i].enabled ? TRUE : FALSE);
}

// A shortened type name shows its whole name while the mouse rests on it.
void AddTips(HWND dialog, const DialogState& state) {
  HWND tips = nullptr;
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    const DialogControl& control = state.controls[i];
    if (control.tip.empty() || control.tip == control.text) continue;
    if (tips == nullptr) {
      tips = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog,
                             nullptr, nullptr, nullptr);
    }
    std::string text = SystemText(control.tip);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(state.windows[i]);
    tool.lpszText = text.data();
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void OnInit(HWND dialog, DialogState& state) {
  SetWindowTextA(dialog, SystemText(kConditionsDialogTitle).c_str());
  // The client area in the model's pixels, centred over the owner.
  const Size size = state.model.ClientSize();
  RECT frame{0, 0, state.scale.Length(size.width), state.scale.Length(size.height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  RECT owner{};
  if (HWND parent = GetWindow(dialog, GW_OWNER)) GetWindowRect(parent, &owner);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, std::max(0L, (owner.left + owner.right - width) / 2),
               std::max(0L, (owner.top + owner.bottom - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  state.controls = state.model.Controls();
  for (std::size_t i = 0; i < state.controls.size(); ++i)
    state.windows.push_back(
        Build(dialog, state.scale, state.controls[i], IdOf(state.controls[i], i)));
  AddTips(dialog, state);
  state.building = false;
}

void OnOk(HWND dialog, DialogState& state) {
  const std::optional<DialogProblem> problem = state.model.Accept();
  if (!problem) {
    EndDialog(dialog, IDOK);
    return;
  }
  MessageBoxA(dialog, SystemText(problem->message).c_str(),
              SystemText(kConditionsDialogTitle).c_str(), MB_OK | MB_ICONERROR);
  if (const auto control = state.model.ControlOf(problem->field);
      control && *control < state.windows.size()) {
    HWND window = state.windows[*control];
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    SendMessageA(window, EM_SETSEL, 0, -1);
  }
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
  const DialogControl& shown = state.controls[index];
  switch (shown.kind) {
    case DialogControlKind::kEdit:
      if (code == EN_CHANGE)
        state.model.Edited(shown.field, platform::Cp932ToUtf8(TextOf(control)));
      break;
    case DialogControlKind::kKindChoice:
      if (code == CBN_SELCHANGE) {
        state.model.Chosen(shown.field,
                           static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)));
        Sync(state);
      }
      break;
    case DialogControlKind::kCheckBox:
      if (code == BN_CLICKED)
        state.model.Checked(shown.field, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    OnInit(dialog, *reinterpret_cast<DialogState*>(lparam));
    return TRUE;  // the first tab stop takes the focus
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (state == nullptr) return FALSE;
  if (message == WM_COMMAND) {
    OnCommand(dialog, *state, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunConditionsDialog(HINSTANCE instance, HWND owner, int dpi, ConditionsDialogModel& model) {
  // An empty template: no controls, no menu, the system's dialog class and an
  // empty title; the controls are built at WM_INITDIALOG.
  struct alignas(DWORD) EmptyTemplate {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD window_class = 0;
    WORD title = 0;
  } dialog_template{};
  dialog_template.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  dialog_template.header.cx = 100;
  dialog_template.header.cy = 100;
  DialogState state{model, DpiScale(dpi), {}, {}, true};
  DialogBoxIndirectParamA(instance, &dialog_template.header, owner, DialogProc,
                          reinterpret_cast<LPARAM>(&state));
}

}  // namespace rotab::win32
