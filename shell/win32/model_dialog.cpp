#include "shell/win32/model_dialog.h"

#include <algorithm>

#include "shell/win32/gdi.h"

namespace rotab::win32 {

int ControlId(DialogControlKind kind, std::size_t index) {
  if (kind == DialogControlKind::kOkButton) return IDOK;
  if (kind == DialogControlKind::kCancelButton) return IDCANCEL;
  return kFirstControlId + static_cast<int>(index);
}

std::string ControlText(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

HWND CreateControl(HWND dialog, const DpiScale& scale, const char* window_class, DWORD style,
                   DWORD ex_style, const Rect& at, const std::string& text, int id, bool enabled) {
  HWND window = CreateWindowExA(
      ex_style, window_class, text.c_str(), style, at.x, at.y, at.width, at.height, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  SendMessageA(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(FontFor(FontRole::kButton, scale.dpi())), FALSE);
  EnableWindow(window, enabled ? TRUE : FALSE);
  return window;
}

void PlaceDialog(HWND dialog, const DpiScale& scale, const char* title, Size client) {
  SetWindowTextA(dialog, SystemText(title).c_str());
  RECT frame{0, 0, scale.Length(client.width), scale.Length(client.height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  RECT owner{};
  if (HWND parent = GetWindow(dialog, GW_OWNER)) GetWindowRect(parent, &owner);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, std::max(0L, (owner.left + owner.right - width) / 2),
               std::max(0L, (owner.top + owner.bottom - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FocusControl(HWND dialog, HWND control) {
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  SendMessageA(control, EM_SETSEL, 0, -1);
}

void RunEmptyDialog(HINSTANCE instance, HWND owner, DLGPROC procedure, void* state) {
  // No controls, no menu, the system's dialog class and an empty title.
  struct alignas(DWORD) EmptyTemplate {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD window_class = 0;
    WORD title = 0;
  } dialog_template{};
  dialog_template.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  dialog_template.header.cx = 100;
  dialog_template.header.cy = 100;
  DialogBoxIndirectParamA(instance, &dialog_template.header, owner, procedure,
                          reinterpret_cast<LPARAM>(state));
}

}  // namespace rotab::win32
