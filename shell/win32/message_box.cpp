#include "shell/win32/message_box.h"

#include <algorithm>
#include <vector>

#include "shell/win32/gdi.h"
#include "shell/win32/model_dialog.h"
#include "window/dpi_scale.h"
#include "window/message_box_layout.h"

namespace rotab::win32 {
namespace {

struct BoxState {
  MessageIcon icon;
  std::string caption;  // CP932
  std::string text;     // CP932, CR LF between lines
  MessageBoxLayout layout;
  DpiScale scale;
};

HWND Child(HWND dialog, const char* window_class, const std::string& text, DWORD style,
           DWORD ex_style, const Rect& at, int id, int dpi) {
  HWND child = CreateWindowExA(
      ex_style, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.x, at.y, at.width,
      at.height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(FontRole::kButton, dpi)), FALSE);
  return child;
}

void OnInit(HWND dialog, const BoxState& state) {
  SetWindowTextA(dialog, state.caption.c_str());
  const DpiScale& scale = state.scale;
  const MessageBoxLayout& layout = state.layout;
  RECT frame{0, 0, scale.Length(layout.client.width), scale.Length(layout.client.height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred over the owner, within the owner's screen.
  RECT owner{};
  if (HWND parent = GetWindow(dialog, GW_OWNER)) GetWindowRect(parent, &owner);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoA(MonitorFromRect(&owner, MONITOR_DEFAULTTOPRIMARY), &screen);
  const RECT& work = screen.rcWork;
  const LONG left = std::max(
      work.left, std::min<LONG>((owner.left + owner.right - width) / 2, work.right - width));
  const LONG top = std::max(
      work.top, std::min<LONG>((owner.top + owner.bottom - height) / 2, work.bottom - height));
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  const int dpi = scale.dpi();
  HWND picture = Child(dialog, "STATIC", "", SS_ICON, 0, scale.Of(layout.icon), -1, dpi);
  HICON icon = LoadIconA(nullptr, state.icon == MessageIcon::kError ? IDI_ERROR : IDI_INFORMATION);
  SendMessageA(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  if (layout.scrolls) {
    Child(dialog, "EDIT", state.text, ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL,
          WS_EX_CLIENTEDGE, scale.Of(layout.text), -1, dpi);
  } else {
    Child(dialog, "STATIC", state.text, SS_LEFT | SS_NOPREFIX, 0, scale.Of(layout.text), -1, dpi);
  }
  HWND ok = Child(dialog, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
                  scale.Of(layout.ok_button), IDOK, dpi);
  SetFocus(ok);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, *reinterpret_cast<const BoxState*>(lparam));
      return FALSE;  // the focus is on OK
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

// Pixels at a DPI in the layout's own pixels (96 DPI), rounded up: a font
// grows by steps, not exactly with the DPI, so lines are measured in the
// font that draws them.
int AtLayoutScale(int pixels, int dpi) { return (pixels * 96 + dpi - 1) / dpi; }

int LineHeight(int dpi) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, FontFor(FontRole::kButton, dpi));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

}  // namespace

void ShowMessageBox(HINSTANCE instance, HWND owner, int dpi, MessageIcon icon,
                    const std::string& caption, const std::string& text) {
  BoxState state{icon, SystemText(caption), {}, {}, DpiScale(dpi)};
  std::vector<int> widths;
  for (const std::string& line : MessageLines(text)) {
    const std::string shown = SystemText(line);
    widths.push_back(AtLayoutScale(TextWidthOf(FontRole::kButton, dpi, shown), dpi));
    if (widths.size() > 1) state.text += "\r\n";
    state.text += shown;
  }
  state.layout = LayOutMessageBox(widths, AtLayoutScale(LineHeight(dpi), dpi));
  MessageBeep(icon == MessageIcon::kError ? MB_ICONERROR : MB_ICONINFORMATION);
  // The controls are built at WM_INITDIALOG.
  RunEmptyDialog(instance, owner, BoxProc, &state);
}

}  // namespace rotab::win32
