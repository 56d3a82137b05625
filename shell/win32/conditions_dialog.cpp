#include "shell/win32/conditions_dialog.h"
// windows.h (through the header) comes first: commctrl builds on it.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "shell/win32/gdi.h"
#include "shell/win32/model_dialog.h"

namespace rotab::win32 {
namespace {

constexpr UINT_PTR kGridKeysId = 1;

struct DialogState {
  ConditionsDialogModel& model;
  DpiScale scale;
  std::vector<DialogControl> controls;  // as built
  std::vector<HWND> windows;            // by control
  bool building = true;
};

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
    case DialogControlKind::kChoice:
      window_class = "COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      height += scale.Length(160);  // the drop-down list
      break;
    case DialogControlKind::kPageButton:
      window_class = "BUTTON";
      style |= WS_TABSTOP | BS_AUTORADIOBUTTON | BS_PUSHLIKE;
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
  const bool choice =
      control.kind == DialogControlKind::kKindChoice || control.kind == DialogControlKind::kChoice;
  const std::string text = choice ? std::string() : SystemText(control.text);
  HWND window = CreateControl(dialog, scale, window_class, style, ex_style,
                              {at.x, at.y, at.width, height}, text, id, control.enabled);
  if (choice) {
    std::vector<std::string> items = control.choices;
    if (control.kind == DialogControlKind::kKindChoice)
      items.assign(ConditionsDialogModel::KindChoices().begin(),
                   ConditionsDialogModel::KindChoices().end());
    for (const std::string& item : items)
      SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SystemText(item).c_str()));
    SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(control.choice), 0);
  }
  if (control.kind == DialogControlKind::kCheckBox ||
      control.kind == DialogControlKind::kPageButton)
    SendMessageA(window, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
  return window;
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

// The arrow keys in the staff grid: the model says where they move; a key it
// keeps for the control goes on to the control.
LRESULT CALLBACK GridKeysProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data) {
  auto* state = reinterpret_cast<DialogState*>(data);
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(control, message, wparam, lparam) | DLGC_WANTARROWS;
  if (message == WM_KEYDOWN &&
      (wparam == VK_LEFT || wparam == VK_RIGHT || wparam == VK_UP || wparam == VK_DOWN)) {
    const ArrowKey key = wparam == VK_LEFT    ? ArrowKey::kLeft
                         : wparam == VK_RIGHT ? ArrowKey::kRight
                         : wparam == VK_UP    ? ArrowKey::kUp
                                              : ArrowKey::kDown;
    for (std::size_t i = 0; i < state->windows.size(); ++i) {
      if (state->windows[i] != control) continue;
      bool caret_at_end = true;
      if (state->controls[i].kind == DialogControlKind::kEdit) {
        DWORD start = 0, end = 0;
        SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        caret_at_end = key == ArrowKey::kLeft
                           ? end == 0
                           : start == static_cast<DWORD>(GetWindowTextLengthA(control));
      }
      if (const auto target = state->model.ArrowTarget(i, key, caret_at_end)) {
        HWND next = state->windows[*target];
        SendMessageA(GetParent(control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
        return 0;
      }
      break;
    }
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

// The controls of the page shown, anew.
void BuildControls(HWND dialog, DialogState& state) {
  state.building = true;
  for (HWND window : state.windows) DestroyWindow(window);
  state.windows.clear();
  state.controls = state.model.Controls();
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    HWND window =
        Build(dialog, state.scale, state.controls[i], ControlId(state.controls[i].kind, i));
    if (state.controls[i].grid_row >= 0)
      SetWindowSubclass(window, GridKeysProc, kGridKeysId, reinterpret_cast<DWORD_PTR>(&state));
    state.windows.push_back(window);
  }
  AddTips(dialog, state);
  state.building = false;
  // What the page before left on the dialog goes with one repaint.
  InvalidateRect(dialog, nullptr, TRUE);
}

void Focus(HWND dialog, DialogState& state, std::size_t control) {
  if (control < state.windows.size()) FocusControl(dialog, state.windows[control]);
}

void OnInit(HWND dialog, DialogState& state) {
  PlaceDialog(dialog, state.scale, kConditionsDialogTitle, state.model.ClientSize());
  BuildControls(dialog, state);
}

void OnOk(HWND dialog, DialogState& state) {
  const ConditionsDialogModel::Page shown = state.model.page();
  const std::optional<DialogProblem> problem = state.model.Accept();
  if (!problem) {
    EndDialog(dialog, IDOK);
    return;
  }
  if (state.model.page() != shown) BuildControls(dialog, state);
  MessageBoxA(dialog, SystemText(problem->message).c_str(),
              SystemText(kConditionsDialogTitle).c_str(), MB_OK | MB_ICONERROR);
  if (const auto control = state.model.ControlOf(problem->field)) Focus(dialog, state, *control);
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
        state.model.Edited(shown.field, platform::Cp932ToUtf8(ControlText(control)));
      break;
    case DialogControlKind::kPageButton:
      if (code == BN_CLICKED) {
        const int page = shown.field.index;
        state.model.ShowPage(static_cast<ConditionsDialogModel::Page>(page));
        // Built anew after this message: the button that sent it goes too.
        PostMessageA(dialog, WM_APP, static_cast<WPARAM>(page), 0);
      }
      break;
    case DialogControlKind::kKindChoice:
    case DialogControlKind::kChoice:
      if (code == CBN_SELCHANGE) {
        state.model.Chosen(shown.field,
                           static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)));
        SyncEnabled(state.model.Controls(), state.windows);
      }
      break;
    case DialogControlKind::kCheckBox:
      if (code == BN_CLICKED) {
        state.model.Checked(shown.field, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        SyncEnabled(state.model.Controls(), state.windows);
      }
      break;
    default:
      break;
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
  if (message == WM_APP) {  // a page button was pressed
    BuildControls(dialog, *state);
    const int page = static_cast<int>(wparam);
    if (const auto control = state->model.ControlOf({ConditionsField::Kind::kPage, 0, page}))
      Focus(dialog, *state, *control);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunConditionsDialog(HINSTANCE instance, HWND owner, int dpi, ConditionsDialogModel& model) {
  DialogState state{model, DpiScale(dpi), {}, {}, true};
  RunEmptyDialog(instance, owner, DialogProc, &state);
}

}  // namespace rotab::win32
