#include "shell/win32/main_window.h"

#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "shell/win32/conditions_dialog.h"
#include "shell/win32/controls.h"
#include "shell/win32/gdi.h"
#include "shell/win32/message_box.h"
#include "shell/win32/print_settings_dialog.h"
#include "shell/win32/printing.h"
#include "window/messages.h"

namespace rotab::win32 {
namespace {

constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;

// The DPI functions of Windows 10 (1607 on), looked up so that the program
// still starts where they are missing; there every screen has the system's
// DPI.
template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto get_dpi = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  const int dpi = get_dpi != nullptr ? static_cast<int>(get_dpi(hwnd)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

// The window's outer size for a client area, with the frame and title bar
// of a DPI.
SIZE OuterSize(int client_width, int client_height, int dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  RECT r{0, 0, client_width, client_height};
  if (adjust == nullptr || !adjust(&r, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, kWindowStyle, FALSE, 0);
  return {r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    // The work area: the window is kept off the task bar.
    const RECT& r = info.rcWork;
    reinterpret_cast<std::vector<Rect>*>(screens)->push_back(
        {r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, std::string program_directory)
    : instance_(instance), model_(*this, std::move(program_directory)) {
  // The window and its controls are built at the layout's own size, then
  // scaled to the DPI of the screen the window comes up on, as they are
  // when it moves to a screen of another DPI.
  const SIZE layout_size = WindowSizeFor(kClientWidth, kFirstClientHeight);
  const std::string title = SystemText(kApplicationTitle);
  hwnd_ = CreateWindowExA(0, kMainWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, layout_size.cx, layout_size.cy, nullptr, nullptr, instance,
                          this);
  SendMessageA(hwnd_, WM_SETFONT,
               reinterpret_cast<WPARAM>(FontFor(FontRole::kWindow, scale_.dpi())), FALSE);
  BuildControls();
  const int dpi = DpiOf(hwnd_);
  const DpiScale screen_scale(dpi);
  const SIZE size =
      OuterSize(screen_scale.Length(kClientWidth), screen_scale.Length(kFirstClientHeight), dpi);
  std::vector<Rect> screens;
  EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
  // The height the window gets: no more than WM_GETMINMAXINFO allows.
  const SIZE least =
      OuterSize(screen_scale.Length(kClientWidth), screen_scale.Length(kMinClientHeight), dpi);
  const LONG height = std::min<LONG>(
      size.cy, std::max<LONG>(least.cy, MaxWindowHeight(GetSystemMetrics(SM_CYSCREEN))));
  const WindowPosition position =
      model_.Start(screens, {size.cx, GetSystemMetrics(SM_CYCAPTION), static_cast<int>(height)});
  for (int i = 0; i < model_.roster().types.Count(); ++i) {
    SendMessageA(type_selector_, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(model_.roster().types.TypeAt(i).c_str()));
  }
  FitTypeListWidth();
  ApplyLayout();
  if (dpi != scale_.dpi()) Rescale(dpi);
  SetWindowPos(hwnd_, nullptr, position.left, position.top, size.cx, size.cy, SWP_NOZORDER);
  Refresh();
}

SIZE MainWindow::WindowSizeFor(int layout_client_width, int layout_client_height) const {
  return OuterSize(scale_.Length(layout_client_width), scale_.Length(layout_client_height),
                   scale_.dpi());
}

void MainWindow::Show(int show_command) {
  ShowWindow(hwnd_, show_command);
  shown_ = true;
  UpdateWindow(hwnd_);
  SetFocus(roster_grid_->grid());
  last_focus_ = GetFocus();
  model_.Shown();
}

// --- WindowShell ------------------------------------------------------------

bool MainWindow::IsShown() const { return shown_ && IsWindowVisible(hwnd_); }

bool MainWindow::IsForeground() const { return GetForegroundWindow() == hwnd_; }

void MainWindow::FocusRosterGrid() { SetFocus(roster_grid_->grid()); }

GridCursor MainWindow::RosterCursor() const {
  const GridModel& grid = roster_grid_->model();
  const GridModel::Selection s = grid.CurrentSelection();
  return {grid.CurrentColumn(), grid.CurrentRow(), CellRange{s.left, s.top, s.right, s.bottom}};
}

void MainWindow::SetRosterCursor(const GridCursor& cursor) {
  GridModel& grid = roster_grid_->model();
  if (cursor.col != grid.CurrentColumn() || cursor.row != grid.CurrentRow())
    grid.SetCurrentCell(cursor.col, cursor.row);
  const CellRange& r = cursor.selection;
  grid.SetSelection({r.left, r.top, r.right, r.bottom});
}

void MainWindow::SetRosterCurrentColumn(int col) { roster_grid_->model().SetCurrentColumn(col); }

Rect MainWindow::RosterCellRect(int col, int row) const {
  return roster_grid_->model().CellRect(col, row);
}

int MainWindow::TextWidth(FontRole role, const std::string& text) const {
  return TextWidthOf(role, scale_.dpi(), text);
}

std::optional<std::pair<int, int>> MainWindow::RosterCellAt(const Point& point) const {
  const auto cell = roster_grid_->model().CellAt(point);
  if (!cell) return std::nullopt;
  return std::pair{cell->col, cell->row};
}

namespace {

void InvalidateCells(GridWindow& grid, const std::vector<CellRef>& cells) {
  for (const CellRef& cell : cells) {
    const RECT r = ToRECT(grid.model().CellRect(cell.col, cell.row));
    if (r.right > r.left && r.bottom > r.top) InvalidateRect(grid.grid(), &r, FALSE);
  }
}

}  // namespace

void MainWindow::InvalidateRosterCells(const std::vector<CellRef>& cells) {
  InvalidateCells(*roster_grid_, cells);
}

void MainWindow::InvalidateTotalsColumns(const std::vector<int>& columns) {
  std::vector<CellRef> cells;
  for (int col : columns) {
    for (int row = 0; row < TotalsGrid::kRows; ++row) cells.push_back({col, row});
  }
  InvalidateCells(*totals_grid_, cells);
}

void MainWindow::InvalidateGrids() {
  InvalidateRect(roster_grid_->grid(), nullptr, FALSE);
  InvalidateRect(totals_grid_->grid(), nullptr, FALSE);
}

void MainWindow::SetTotalsSelection(const CellRange& r) {
  totals_grid_->model().SetSelection({r.left, r.top, r.right, r.bottom});
}

void MainWindow::MoveCrosshair(std::optional<int> x, std::optional<int> y) {
  // Windows moved while a paint cycle runs would leave their old place
  // unpainted, so the lines move as soon as the paint is done.
  if (x) crosshair_x_ = x;
  if (y) crosshair_y_ = y;
  if (crosshair_move_queued_) return;
  crosshair_move_queued_ = true;
  PostMessageA(hwnd_, kMoveCrosshairMessage, 0, 0);
}

void MainWindow::SetGuardTimer(const ActivationGuard::Timer& timer) {
  if (timer.running) {
    SetTimer(hwnd_, kGuardTimer, static_cast<UINT>(timer.interval), nullptr);
  } else {
    KillTimer(hwnd_, kGuardTimer);
  }
}

void MainWindow::ShowMessage(MessageIcon icon, const std::string& caption,
                             const std::string& text) {
  win32::ShowMessageBox(instance_, hwnd_, scale_.dpi(), icon, caption, text);
}

void MainWindow::ShowExportMenu(const Point& offset) {
  // The messages the export held up are handled before the menu opens.
  MSG pending;
  while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&pending);
    DispatchMessageA(&pending);
  }
  RECT button;
  GetWindowRect(export_button_, &button);
  const Point at = scale_.Of(offset);
  const int chosen =
      TrackPopupMenu(export_menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                     button.left + at.x, button.top + at.y, 0, hwnd_, nullptr);
  if (chosen == kOpenWorkbookCommand) model_.OpenWorkbookClicked();
}

void MainWindow::RunConditionsDialog(ConditionsDialogModel& dialog) {
  win32::RunConditionsDialog(instance_, hwnd_, scale_.dpi(), dialog);
}

void MainWindow::OpenDocument(const std::string& path) {
  ShellExecuteA(hwnd_, "open", path.c_str(), nullptr, nullptr, SW_SHOW);
}

void MainWindow::ShowPrintDialog() { RunPrintDialog(hwnd_, model_); }

void MainWindow::ShowPrintMenu() {
  POINT at{};
  GetCursorPos(&at);
  const int chosen =
      TrackPopupMenu(print_menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                     at.y, 0, hwnd_, nullptr);
  if (chosen == kPrintCommand) model_.PrintClicked();
  if (chosen == kPrintSettingsCommand) model_.PrintSettingsClicked();
}

void MainWindow::RunPrintSettingsDialog(PrintSettingsDialogModel& dialog) {
  win32::RunPrintSettingsDialog(instance_, hwnd_, scale_.dpi(), dialog);
}

std::string MainWindow::TextOf(HWND control) const {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void MainWindow::Refresh() {
  syncing_ = true;
  const Roster& roster = model_.roster();
  if (TextOf(month_label_) != roster.month_label)
    SetWindowTextA(month_label_, roster.month_label.c_str());
  InvalidateRect(month_label_, nullptr, TRUE);
  const bool closing_day_rule = roster.closing_rule == ClosingRule::kClosingDay;
  SendMessageA(closing_day_option_, BM_SETCHECK, closing_day_rule ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(month_end_option_, BM_SETCHECK, closing_day_rule ? BST_UNCHECKED : BST_CHECKED, 0);
  if (TextOf(closing_day_box_) != roster.closing_day)
    SetWindowTextA(closing_day_box_, roster.closing_day.c_str());
  const int selected = static_cast<int>(SendMessageA(type_selector_, CB_GETCURSEL, 0, 0));
  if (selected != roster.type_selector.selected)
    SendMessageA(type_selector_, CB_SETCURSEL, static_cast<WPARAM>(roster.type_selector.selected),
                 0);
  if (TextOf(type_selector_) != roster.type_selector.shown_text)
    SetWindowTextA(type_selector_, roster.type_selector.shown_text.c_str());
  for (HWND button : {type_mode_button_, mark_mode_button_}) InvalidateRect(button, nullptr, FALSE);
  InvalidateRect(hint_label_, nullptr, FALSE);
  InvalidateRect(unsaved_label_, nullptr, FALSE);
  InvalidateRect(shortfall_label_, nullptr, FALSE);
  syncing_ = false;
}

// --- Messages ---------------------------------------------------------------

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(hwnd, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CONTEXTMENU: {
      // A child's right button reaches here through its panel, which some
      // systems name instead of the button: then the press point tells.
      const HWND from = reinterpret_cast<HWND>(wparam);
      RECT button{};
      GetWindowRect(print_button_, &button);
      const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      const bool on_button =
          from == print_button_ || (from == tool_panel_ && lparam != -1 && PtInRect(&button, at));
      if (on_button) {
        model_.PrintButtonRightClicked();
        return 0;
      }
      break;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return OnControlColour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_TIMER:
      if (wparam == kGuardTimer) model_.GuardTimerTicked();
      return 0;
    case WM_ACTIVATE:
      // The control that had the focus gets it back when the window is
      // active again (after a message box or a dialog), so the keys reach
      // the roster grid as before; the window itself would take them.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) focus_before_ = focus;
      } else if (focus_before_ != nullptr && IsWindow(focus_before_) && !HIWORD(wparam)) {
        SetFocus(focus_before_);
        return 0;
      }
      break;
    case WM_ACTIVATEAPP:
      if (wparam) {
        model_.Activated();
      } else {
        model_.Deactivated();
      }
      return 0;
    case WM_GETMINMAXINFO: {
      // Width fixed; height from a least height to 8/10 of the screen.
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      const SIZE least = WindowSizeFor(kClientWidth, kMinClientHeight);
      // The width is fixed to the window's own at its DPI.
      info->ptMinTrackSize = {least.cx, least.cy};
      info->ptMaxTrackSize = {
          least.cx, std::max<LONG>(least.cy, MaxWindowHeight(GetSystemMetrics(SM_CYSCREEN)))};
      return 0;
    }
    case WM_SIZE:
      if (roster_grid_) FitToClient();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another DPI (or the screen's scale changed):
      // everything is laid out again at the new DPI, where the system
      // suggests, at the width the window has there.
      Rescale(LOWORD(wparam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      const SIZE size = WindowSizeFor(kClientWidth, kFirstClientHeight);
      SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kMoveCrosshairMessage: {
      crosshair_move_queued_ = false;
      // The model places the lines from the grid's border, one pixel outside
      // the grid that holds them.
      RECT line;
      if (crosshair_x_) {
        GetWindowRect(vertical_line_, &line);
        MapWindowPoints(nullptr, roster_grid_->grid(), reinterpret_cast<POINT*>(&line), 2);
        SetWindowPos(vertical_line_, HWND_TOP, *crosshair_x_ - 1, line.top, 0, 0, SWP_NOSIZE);
      }
      if (crosshair_y_) {
        GetWindowRect(horizontal_line_, &line);
        MapWindowPoints(nullptr, roster_grid_->grid(), reinterpret_cast<POINT*>(&line), 2);
        SetWindowPos(horizontal_line_, HWND_TOP, line.left, *crosshair_y_ - 1, 0, 0, SWP_NOSIZE);
      }
      crosshair_x_.reset();
      crosshair_y_.reset();
      return 0;
    }
    case WM_CLOSE: {
      RECT frame;
      GetWindowRect(hwnd_, &frame);
      model_.Closing(WindowPosition{frame.left, frame.top});
      DestroyWindow(hwnd_);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wparam, lparam);
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  if (syncing_) return;
  switch (id) {
    case kPreviousMonthButton:
      model_.MonthButtonClicked(MonthStep::kPrevious);
      break;
    case kNextMonthButton:
      model_.MonthButtonClicked(MonthStep::kNext);
      break;
    case kSaveButton:
      model_.SaveClicked();
      break;
    case kExportButton:
      model_.ExportClicked();
      break;
    case kPrintButton:
      model_.PrintClicked();
      break;
    case kConditionsButton:
      model_.ConditionsClicked();
      break;
    case kAutoFillButton:
      model_.AutoFillClicked();
      break;
    case kStaffListButton:
      model_.StaffListClicked();
      break;
    case kTypeListButton:
      model_.TypeListClicked();
      break;
    case kTypeModeButton:
      model_.ModeButtonClicked(InputMode::kType);
      break;
    case kMarkModeButton:
      model_.ModeButtonClicked(InputMode::kMark);
      break;
    case kClosingDayOption:
    case kMonthEndOption:
      if (code == BN_CLICKED) {
        model_.ClosingRuleClicked(id == kClosingDayOption ? ClosingRule::kClosingDay
                                                          : ClosingRule::kMonthEnd);
      }
      break;
    case kClosingDayBox:
      if (code == EN_CHANGE) {
        const std::string shown = model_.ClosingDayEdited(TextOf(control));
        if (TextOf(control) != shown) {
          syncing_ = true;
          SetWindowTextA(control, shown.c_str());
          syncing_ = false;
        }
      } else if (code == EN_SETFOCUS) {
        model_.ClosingDayBoxEntered();
      } else if (code == EN_KILLFOCUS) {
        model_.ClosingDayBoxLeft();
      }
      break;
    case kTypeSelector:
      if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
        std::string text;
        if (index >= 0) {
          text.resize(static_cast<std::size_t>(SendMessageA(control, CB_GETLBTEXTLEN, index, 0)) +
                      1);
          text.resize(static_cast<std::size_t>(
              SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        }
        model_.TypeSelectorChanged(index, text);
      } else if (code == CBN_EDITCHANGE) {
        model_.TypeSelectorChanged(static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)),
                                   TextOf(control));
      }
      break;
    default:
      break;
  }
}

// --- Keys and focus ---------------------------------------------------------

KeyFocus MainWindow::FocusKind(HWND focus) const {
  if (focus == closing_day_box_) return KeyFocus::kClosingDayBox;
  if (focus == type_selector_ || IsChild(type_selector_, focus)) return KeyFocus::kTypeSelector;
  return KeyFocus::kElsewhere;
}

bool MainWindow::InRuleGroup(HWND hwnd) const {
  return hwnd != nullptr &&
         (hwnd == closing_day_option_ || hwnd == month_end_option_ || hwnd == closing_day_box_);
}

void MainWindow::CheckFocusChange() {
  HWND focus = GetFocus();
  if (focus == last_focus_) return;
  HWND old_focus = last_focus_;
  last_focus_ = focus;
  if (InRuleGroup(focus) && !InRuleGroup(old_focus)) {
    POINT pointer;
    GetCursorPos(&pointer);
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    model_.RuleGroupEntered(FocusKind(focus),
                            scale_.ToLayout(Point{pointer.x - frame.left, pointer.y - frame.top}));
  }
}

bool MainWindow::PreviewMessage(const MSG& message) {
  if (message.hwnd == nullptr || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) {
    return false;
  }
  const HWND focus = GetFocus();
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (model_.KeySelectsClosingDayText(static_cast<int>(message.wParam), FocusKind(focus),
                                          Held(VK_CONTROL))) {
        SendMessageA(closing_day_box_, EM_SETSEL, 0, -1);
        return true;
      }
      return model_.KeyDown(static_cast<int>(message.wParam), FocusKind(focus), Held(VK_CONTROL),
                            Held(VK_SHIFT));
    case WM_CHAR:
      return model_.CharacterTyped(FocusKind(focus));
    default:
      return false;
  }
}

}  // namespace rotab::win32
