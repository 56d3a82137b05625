// What the main window's child controls do and how the owner-drawn ones look:
// the panels, the flat buttons that never take the focus, the closing-day
// box, the controls whose mouse moves give hints, the labels and buttons the
// window draws from the model.
#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "shell/win32/controls.h"
#include "shell/win32/gdi.h"
#include "shell/win32/main_window.h"

namespace rotab::win32 {

LRESULT CALLBACK MainWindow::PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* data = reinterpret_cast<PanelData*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  HWND root = GetAncestor(hwnd, GA_ROOT);
  switch (message) {
    case WM_ERASEBKGND: {
      if (data == nullptr) break;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wparam), &r, BrushOf(data->colour));
      if (data->raised) DrawEdge(reinterpret_cast<HDC>(wparam), &r, BDR_RAISEDINNER, BF_RECT);
      return 1;
    }
    case WM_MOUSEMOVE:
      if (data != nullptr && data->hint != HintArea::kOther) {
        auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(root, GWLP_USERDATA));
        if (self != nullptr)
          self->model_.MouseMoved(data->hint, self->scale_.ToLayout(GET_X_LPARAM(lparam)));
      }
      return 0;
    // The controls on a panel tell their parent; the main window handles it.
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return SendMessageA(root, message, wparam, lparam);
    case WM_NCDESTROY:
      delete data;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::HintSubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                              UINT_PTR id, DWORD_PTR data) {
  if (message == WM_MOUSEMOVE) {
    auto* self = reinterpret_cast<MainWindow*>(data);
    self->model_.MouseMoved(static_cast<HintArea>(id), self->scale_.ToLayout(GET_X_LPARAM(lparam)));
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::FlatButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR, DWORD_PTR) {
  // The button's own press handling would take the focus, so that Space and
  // Enter would press it again and the arrows would not reach the grid: the
  // press, the drag and the release are handled here instead, as the button
  // does them, without the focus.
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(hwnd);
      SendMessageA(hwnd, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        const bool pushed = (SendMessageA(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        if (inside != pushed) SendMessageA(hwnd, BM_SETSTATE, inside, 0);
      }
      break;  // the hints see the move too
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) {
        const bool pushed = (SendMessageA(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        ReleaseCapture();
        if (pushed) {
          SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hwnd));
        }
      }
      return 0;
    case WM_CAPTURECHANGED:
      SendMessageA(hwnd, BM_SETSTATE, FALSE, 0);
      return 0;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::ClosingDayBoxProc(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam, UINT_PTR, DWORD_PTR) {
  // A press gives the box the focus, which runs the window's entering of the
  // box: under 末日 that takes the closing-day rule and may send the focus to
  // the roster grid. Then the press ends there; the edit control's own
  // handling of it would take the focus back. The second press of a double
  // click finds the rule taken and the focus stays in the box.
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (GetFocus() != hwnd) return 0;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

void MainWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  if (item.CtlType == ODT_STATIC && item.hwndItem == shortfall_label_) {
    FillRect(dc, &r, BrushOf(colours::kPanel));
    SelectObject(dc, FontFor(FontRole::kButton, scale_.dpi()));
    SetTextColor(dc, ToColorRef(model_.ShortfallSummaryColour()));
    SetBkMode(dc, TRANSPARENT);
    // A line each, in bands as high as the first line's place.
    const std::string text = model_.ShortfallSummaryText();
    const int band = scale_.Length(22);
    std::size_t start = 0;
    for (int line = 0; start <= text.size(); ++line) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string shown = SystemText(text.substr(start, end - start));
      RECT band_rect{r.left, r.top + line * band, r.right, r.top + (line + 1) * band};
      DrawTextA(dc, shown.data(), static_cast<int>(shown.size()), &band_rect,
                DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_VCENTER);
      start = end + 1;
    }
    return;
  }
  if (item.CtlType == ODT_STATIC) {
    // The status bar's hint and the unsaved marker.
    const bool hint = item.hwndItem == hint_label_;
    FillRect(dc, &r, BrushOf(colours::kPanel));
    const std::string text =
        SystemText(hint ? model_.hint() : (model_.HasUnsavedEdits() ? "未保存" : ""));
    SelectObject(dc, FontFor(FontRole::kHint, scale_.dpi()));
    SetTextColor(dc, ToColorRef(hint ? colours::kBlue : colours::kRed));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | (hint ? DT_RIGHT | DT_BOTTOM : DT_CENTER | DT_VCENTER));
    return;
  }
  // Flat buttons: the panel's colour, an edge only while pressed or down.
  const InputMode mode = model_.roster().input_mode;
  const bool down = (item.hwndItem == type_mode_button_ && mode == InputMode::kType) ||
                    (item.hwndItem == mark_mode_button_ && mode == InputMode::kMark);
  FillRect(dc, &r, BrushOf(colours::kPanel));
  if ((item.itemState & ODS_SELECTED) || down) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  Colour colour = colours::kBlack;
  if (item.hwndItem == type_mode_button_) colour = model_.TypeModeButtonColour();
  if (item.hwndItem == mark_mode_button_) colour = model_.MarkModeButtonColour();
  const std::string caption = TextOf(item.hwndItem);
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
  SetTextColor(dc, ToColorRef(colour));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &r,
            DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

LRESULT MainWindow::OnControlColour(HDC dc, HWND control) {
  if (control == month_label_) {
    SetTextColor(dc, ToColorRef(model_.MonthLabelColour()));
    SetBkColor(dc, ToColorRef(colours::kMonthLabelBackground));
    return reinterpret_cast<LRESULT>(BrushOf(colours::kMonthLabelBackground));
  }
  if (control == closing_day_box_) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  SetBkColor(dc, ToColorRef(colours::kPanel));
  return reinterpret_cast<LRESULT>(BrushOf(colours::kPanel));
}

}  // namespace rotab::win32
