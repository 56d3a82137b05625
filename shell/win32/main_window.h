// The main window in Win32: the roster grid over the tool panel, the totals
// grid and the status bar. Like the Qt window it holds no roster data and no
// rule: it builds the controls at the window model's rectangles, paints what
// the model says and forwards every event to it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/win32/grid_window.h"
#include "window/dpi_scale.h"
#include "window/main_window_model.h"

namespace rotab::win32 {

class MainWindow : private WindowShell {
 public:
  static void RegisterClasses(HINSTANCE instance);

  MainWindow(HINSTANCE instance, std::string program_directory);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Show(int show_command);
  // Key preview: every key on its way to a control of this window comes here
  // first. True: the message is discarded.
  bool PreviewMessage(const MSG& message);
  // After each message: the focus entering the closing-rule group from
  // outside is an event of its own.
  void CheckFocusChange();

 private:
  // WindowShell
  bool IsShown() const override;
  bool IsForeground() const override;
  void FocusRosterGrid() override;
  GridCursor RosterCursor() const override;
  void SetRosterCursor(const GridCursor& cursor) override;
  void SetRosterCurrentColumn(int col) override;
  Rect RosterCellRect(int col, int row) const override;
  std::optional<std::pair<int, int>> RosterCellAt(const Point& point) const override;
  int TextWidth(FontRole role, const std::string& text) const override;
  void InvalidateRosterCells(const std::vector<CellRef>& cells) override;
  void InvalidateTotalsColumns(const std::vector<int>& columns) override;
  void InvalidateGrids() override;
  void SetTotalsSelection(const CellRange& range) override;
  void MoveCrosshair(std::optional<int> x, std::optional<int> y) override;
  void SetGuardTimer(const ActivationGuard::Timer& timer) override;
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override;
  void ShowExportMenu(const Point& offset) override;
  void OpenDocument(const std::string& path) override;
  void ShowPrintDialog() override;
  void ShowPrintMenu() override;
  void RunPrintSettingsDialog(PrintSettingsDialogModel& dialog) override;
  void Refresh() override;
  void RunConditionsDialog(ConditionsDialogModel& dialog) override;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK HintSubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR id, DWORD_PTR data);
  // The tool panel's flat buttons click without taking the focus.
  static LRESULT CALLBACK FlatButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR data);
  // A press into the closing-day box gives it the focus, unless entering the
  // box changed the closing rule and sent the focus to the roster grid; the
  // second press of a double click then gives it the focus.
  static LRESULT CALLBACK ClosingDayBoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR id, DWORD_PTR data);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  // Building (main_window_controls.cpp).
  void BuildControls();
  // The rectangles are the layout's, at 96 DPI; the controls stand at them
  // scaled to the window's DPI.
  HWND Panel(HWND parent, const Rect& rect, Colour colour, DWORD ex_style = 0);
  HWND Button(HWND parent, const Rect& rect, const char* caption, int id,
              FontRole font = FontRole::kButton);
  HWND Child(const char* window_class, const char* text, DWORD style, HWND parent, const Rect& rect,
             int id, FontRole font);
  void WatchHints(HWND control, HintArea area);
  void ApplyLayout();
  void FitToClient();
  // The window moved to a screen of another DPI: fonts, controls, grids.
  void Rescale(int dpi);
  // The type selector's list as wide as its widest name.
  void FitTypeListWidth();
  SIZE WindowSizeFor(int layout_client_width, int layout_client_height) const;

  void OnCommand(int id, int code, HWND control);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  LRESULT OnControlColour(HDC dc, HWND control);
  KeyFocus FocusKind(HWND focus) const;
  bool InRuleGroup(HWND hwnd) const;
  std::string TextOf(HWND control) const;

  // A control placed at a layout rectangle, with the font it has.
  struct Placed {
    HWND hwnd;
    Rect rect;
    std::optional<FontRole> font;
  };

  HINSTANCE instance_;
  MainWindowModel model_;
  DpiScale scale_;
  std::vector<Placed> placed_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<GridWindow> roster_grid_;
  std::unique_ptr<GridWindow> totals_grid_;
  HWND tool_panel_ = nullptr;
  HWND totals_panel_ = nullptr;
  HWND status_bar_ = nullptr;
  HWND rule_holder_ = nullptr;
  HWND rule_frame_ = nullptr;
  HWND rule_group_ = nullptr;
  HWND closing_day_option_ = nullptr;
  HWND month_end_option_ = nullptr;
  HWND closing_day_box_ = nullptr;
  HWND staff_list_button_ = nullptr;
  HWND type_list_button_ = nullptr;
  HWND type_selector_ = nullptr;
  HWND type_mode_button_ = nullptr;
  HWND mark_mode_button_ = nullptr;
  HWND month_label_ = nullptr;
  HWND previous_month_button_ = nullptr;
  HWND next_month_button_ = nullptr;
  HWND save_button_ = nullptr;
  HWND export_button_ = nullptr;
  HWND print_button_ = nullptr;
  HWND conditions_button_ = nullptr;  // "勤務条件", right of the totals grid
  HWND auto_fill_button_ = nullptr;   // "自動作成", right of "勤務条件"
  HWND shortfall_label_ = nullptr;    // "不足 3日・5人" or "不足なし"
  HWND hint_label_ = nullptr;
  HWND unsaved_label_ = nullptr;
  HWND focus_before_ = nullptr;  // the control focused when the window was last deactivated
  HWND vertical_line_ = nullptr;
  HWND horizontal_line_ = nullptr;
  HMENU export_menu_ = nullptr;
  HMENU print_menu_ = nullptr;  // the print button's right button
  bool syncing_ = false;
  bool shown_ = false;
  HWND last_focus_ = nullptr;
  std::optional<int> crosshair_x_;
  std::optional<int> crosshair_y_;
  bool crosshair_move_queued_ = false;
};

}  // namespace rotab::win32
