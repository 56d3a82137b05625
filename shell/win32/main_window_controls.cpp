// Building the main window's controls at the window model's rectangles.
#include <windows.h>
// windows.h comes first: the other system headers build on it.
#include <commctrl.h>

#include <algorithm>

#include "shell/win32/controls.h"
#include "shell/win32/gdi.h"
#include "shell/win32/main_window.h"
#include "window/messages.h"

namespace rotab::win32 {
namespace {

// A grid's column widths and row heights, as many as there are.
void SetGridSizes(GridModel& grid, const GridSizes& sizes) {
  grid.SetDimensions(static_cast<int>(sizes.column_widths.size()),
                     static_cast<int>(sizes.row_heights.size()));
  for (int c = 0; c < grid.ColumnCount(); ++c) grid.SetColumnWidth(c, sizes.column_widths[c]);
  for (int r = 0; r < grid.RowCount(); ++r) grid.SetRowHeight(r, sizes.row_heights[r]);
}

}  // namespace

void MainWindow::RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXA main{};
  main.cbSize = sizeof main;
  main.lpfnWndProc = WindowProc;
  main.hInstance = instance;
  main.hCursor = LoadCursor(nullptr, IDC_ARROW);
  main.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  main.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  main.lpszClassName = kMainWindowClass;
  RegisterClassExA(&main);

  WNDCLASSEXA panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  RegisterClassExA(&panel);

  GridWindow::RegisterClasses(instance);
}

HWND MainWindow::Panel(HWND parent, const Rect& rect, Colour colour, DWORD ex_style) {
  const Rect at = scale_.Of(rect);
  HWND panel = CreateWindowExA(ex_style, kPanelClass, "",
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, at.x,
                               at.y, at.width, at.height, parent, nullptr, instance_, nullptr);
  SetWindowLongPtrA(panel, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(new PanelData{colour, HintArea::kOther}));
  placed_.push_back({panel, rect, std::nullopt});
  return panel;
}

HWND MainWindow::Child(const char* window_class, const char* text, DWORD style, HWND parent,
                       const Rect& rect, int id, FontRole font) {
  const std::string caption = SystemText(text);
  const Rect at = scale_.Of(rect);
  HWND child = CreateWindowExA(
      0, window_class, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, at.x, at.y,
      at.width, at.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_,
      nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, scale_.dpi())), FALSE);
  placed_.push_back({child, rect, font});
  return child;
}

HWND MainWindow::Button(HWND parent, const Rect& rect, const char* caption, int id, FontRole font) {
  HWND button = Child("BUTTON", caption, BS_OWNERDRAW, parent, rect, id, font);
  SetWindowSubclass(button, FlatButtonProc, 0, 0);
  return button;
}

void MainWindow::WatchHints(HWND control, HintArea area) {
  SetWindowSubclass(control, HintSubclassProc, static_cast<UINT_PTR>(area),
                    reinterpret_cast<DWORD_PTR>(this));
}

void MainWindow::BuildControls() {
  const WindowLayout& l = model_.layout();
  roster_grid_ =
      std::make_unique<GridWindow>(hwnd_, scale_.Of(l.roster_grid), /*bordered=*/true,
                                   /*vertical_scroll_bar=*/true, colours::kRosterGridBackground);
  roster_grid_->SetDpi(scale_.dpi());
  GridModel& roster = roster_grid_->model();
  roster.SetFixedCounts(1, 1);
  roster.SetRangeSelectionAllowed(true);
  roster.SetSelectCell([this](int col, int row) { return model_.RosterCellSelecting(col, row); });
  roster_grid_->SetPaintCell([this](int col, int row, const Rect& rect, CellState state) {
    return model_.PaintRosterCell(col, row, rect, state);
  });
  roster_grid_->SetMouseDown(
      [this](MouseButton button, Point point) { model_.RosterPressed(button, point); });
  roster_grid_->SetMouseMove([this](Point point) { model_.RosterMouseMoved(point); });
  roster_grid_->SetWheel([this] { return model_.WheelTurned(); });

  // The crosshair lines lie over the roster grid, which clips them.
  for (HWND* line : {&vertical_line_, &horizontal_line_}) {
    *line = Panel(roster_grid_->grid(), {0, 0, 1, 1}, colours::kGrey);
    placed_.pop_back();          // placed with the grid's lines (ApplyLayout)
    EnableWindow(*line, FALSE);  // presses go through to the grid
  }

  tool_panel_ = Panel(hwnd_, l.tool_panel, colours::kPanel);
  reinterpret_cast<PanelData*>(GetWindowLongPtrA(tool_panel_, GWLP_USERDATA))->hint =
      HintArea::kToolPanel;
  rule_holder_ = Panel(tool_panel_, l.rule_holder, colours::kPanel);
  rule_frame_ = Panel(rule_holder_, l.rule_frame, colours::kPanel);
  // A group box paints only its frame: the panel under it paints the rest.
  SetWindowLongA(rule_frame_, GWL_STYLE, GetWindowLongA(rule_frame_, GWL_STYLE) & ~WS_CLIPCHILDREN);
  for (HWND panel : {rule_holder_, rule_frame_})
    reinterpret_cast<PanelData*>(GetWindowLongPtrA(panel, GWLP_USERDATA))->hint =
        HintArea::kClosingRule;
  // The group's frame, then its options and the box, which stands as the
  // first option's caption; all are children of the panel around them.
  const Rect group = l.rule_group;
  const auto in_group = [&group](const Rect& r) {
    return Rect{group.x + r.x, group.y + r.y, r.width, r.height};
  };
  rule_group_ = Child("BUTTON", "", BS_GROUPBOX, rule_frame_, group, 0, FontRole::kButton);
  closing_day_option_ = Child("BUTTON", "", BS_AUTORADIOBUTTON | BS_NOTIFY | WS_GROUP, rule_frame_,
                              in_group(l.closing_day_option), kClosingDayOption, FontRole::kButton);
  month_end_option_ = Child("BUTTON", "末日", BS_AUTORADIOBUTTON | BS_NOTIFY, rule_frame_,
                            in_group(l.month_end_option), kMonthEndOption, FontRole::kButton);
  closing_day_box_ =
      Child("EDIT", "20", ES_CENTER | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER, rule_frame_,
            in_group(l.closing_day_box), kClosingDayBox, FontRole::kClosingDay);
  SendMessageA(closing_day_box_, EM_LIMITTEXT, 2, 0);
  SetWindowSubclass(closing_day_box_, ClosingDayBoxProc, 0, 0);
  // The group's frame lies under its options and the box.
  SetWindowPos(rule_group_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SendMessageA(month_end_option_, BM_SETCHECK, BST_CHECKED, 0);

  staff_list_button_ = Button(tool_panel_, l.staff_list_button, "職員リスト", kStaffListButton);
  type_list_button_ = Button(tool_panel_, l.type_list_button, "種別リスト", kTypeListButton);
  type_selector_ = Child("COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, tool_panel_,
                         {l.type_selector.x, l.type_selector.y, l.type_selector.width, 200},
                         kTypeSelector, FontRole::kTypeSelector);
  type_mode_button_ = Button(tool_panel_, l.type_mode_button, "種別", kTypeModeButton);
  mark_mode_button_ = Button(tool_panel_, l.mark_mode_button, "希望休", kMarkModeButton);
  month_label_ = Child("STATIC", "", SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, tool_panel_,
                       l.month_label, kMonthLabel, FontRole::kMonthLabel);
  previous_month_button_ =
      Button(tool_panel_, l.previous_month_button, "<", kPreviousMonthButton, FontRole::kWindow);
  next_month_button_ =
      Button(tool_panel_, l.next_month_button, ">", kNextMonthButton, FontRole::kWindow);
  save_button_ = Button(tool_panel_, l.save_button, "保存", kSaveButton);
  export_button_ = Button(tool_panel_, l.export_button, "xls出力", kExportButton);
  print_button_ = Button(tool_panel_, l.print_button, "印刷", kPrintButton);

  totals_panel_ = Panel(hwnd_, l.totals_panel, colours::kPanel);
  reinterpret_cast<PanelData*>(GetWindowLongPtrA(totals_panel_, GWLP_USERDATA))->raised = true;
  totals_grid_ =
      std::make_unique<GridWindow>(totals_panel_, scale_.Of(l.totals_grid), /*bordered=*/false,
                                   /*vertical_scroll_bar=*/false, colours::kTotalsGridBackground);
  totals_grid_->SetDpi(scale_.dpi());
  GridModel& totals = totals_grid_->model();
  totals.SetFixedCounts(1, 0);
  totals.SetRangeSelectionAllowed(false);
  SetGridSizes(totals, scale_.Of(TotalsGridSizes()));
  totals_grid_->SetWheel([this] { return model_.WheelTurned(); });
  totals_grid_->SetPaintCell([this](int col, int row, const Rect& rect, CellState state) {
    return model_.PaintTotalsCell(col, row, rect, state);
  });
  conditions_button_ =
      Button(totals_panel_, l.conditions_button, kConditionsButtonCaption, kConditionsButton);
  auto_fill_button_ =
      Button(totals_panel_, l.auto_fill_button, kAutoFillButtonCaption, kAutoFillButton);
  shortfall_label_ = Child("STATIC", "", SS_OWNERDRAW, totals_panel_, l.shortfall_label,
                           kShortfallLabel, FontRole::kButton);

  status_bar_ = Panel(hwnd_, l.status_bar, colours::kPanel);
  HWND hint_panel = Panel(status_bar_, l.hint_panel, colours::kPanel, WS_EX_STATICEDGE);
  hint_label_ =
      Child("STATIC", "", SS_OWNERDRAW, status_bar_, l.hint_label, kHintLabel, FontRole::kHint);
  SetWindowPos(hint_label_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  (void)hint_panel;
  unsaved_label_ = Child("STATIC", "", SS_OWNERDRAW, status_bar_, l.unsaved_panel, kUnsavedLabel,
                         FontRole::kHint);

  WatchHints(staff_list_button_, HintArea::kStaffListButton);
  WatchHints(type_list_button_, HintArea::kTypeListButton);
  WatchHints(month_label_, HintArea::kMonth);
  WatchHints(previous_month_button_, HintArea::kMonth);
  WatchHints(next_month_button_, HintArea::kMonth);
  WatchHints(save_button_, HintArea::kSaveButton);
  WatchHints(print_button_, HintArea::kPrintButton);
  WatchHints(conditions_button_, HintArea::kConditionsButton);
  WatchHints(auto_fill_button_, HintArea::kAutoFillButton);
  WatchHints(type_mode_button_, HintArea::kModeButtons);
  WatchHints(mark_mode_button_, HintArea::kModeButtons);

  export_menu_ = CreatePopupMenu();
  AppendMenuA(export_menu_, MF_STRING, kOpenWorkbookCommand, SystemText("整形して開く").c_str());
  print_menu_ = CreatePopupMenu();
  AppendMenuA(print_menu_, MF_STRING, kPrintCommand, SystemText(kPrintMenuPrint).c_str());
  AppendMenuA(print_menu_, MF_STRING, kPrintSettingsCommand,
              SystemText(kPrintMenuSettings).c_str());
}

void MainWindow::ApplyLayout() {
  const WindowLayout& l = model_.layout();
  SetGridSizes(roster_grid_->model(), scale_.Of(RosterGridSizes(model_.roster().grid.RowCount())));
  // The layout measures the lines from the grid's border, one pixel outside
  // the grid proper; they stay 1 pixel wide at every scale, as the grid's
  // lines do.
  const Rect vertical =
      scale_.Of(Rect{0, l.vertical_line.y - 1, l.vertical_line.width, l.vertical_line.height});
  const Rect horizontal = scale_.Of(
      Rect{l.horizontal_line.x - 1, 0, l.horizontal_line.width, l.horizontal_line.height});
  RECT line;
  GetWindowRect(vertical_line_, &line);
  MapWindowPoints(nullptr, roster_grid_->grid(), reinterpret_cast<POINT*>(&line), 2);
  SetWindowPos(vertical_line_, HWND_TOP, line.left, vertical.y, 1, vertical.height, 0);
  GetWindowRect(horizontal_line_, &line);
  MapWindowPoints(nullptr, roster_grid_->grid(), reinterpret_cast<POINT*>(&line), 2);
  SetWindowPos(horizontal_line_, HWND_TOP, horizontal.x, line.top, horizontal.width, 1, 0);
  FitToClient();
}

void MainWindow::FitToClient() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int height = client.bottom - client.top;
  WindowLayout l = model_.layout();
  FitToClientHeight(l, scale_.ToLayout(height));
  // The panels stand at the bottom of the client area as it is, whatever
  // pixel the scaling rounds to; the roster grid takes the rest.
  const int slack = height - scale_.Length(scale_.ToLayout(height));
  const auto at_bottom = [&](const Rect& r) {
    Rect scaled = scale_.Of(r);
    scaled.y += slack;
    return scaled;
  };
  Rect roster = scale_.Of(l.roster_grid);
  roster.height += slack;
  roster_grid_->Move(roster);
  for (const auto& [panel, rect] :
       {std::pair{tool_panel_, l.tool_panel}, std::pair{totals_panel_, l.totals_panel},
        std::pair{status_bar_, l.status_bar}}) {
    const Rect r = at_bottom(rect);
    MoveWindow(panel, r.x, r.y, r.width, r.height, TRUE);
  }
}

void MainWindow::FitTypeListWidth() {
  int widest = 0;
  for (int i = 0; i < model_.roster().types.Count(); ++i) {
    widest = std::max(widest, TextWidthOf(FontRole::kTypeSelector, scale_.dpi(),
                                          model_.roster().types.TypeAt(i)));
  }
  // Room for the list's margins and its scroll bar.
  const int width = widest + scale_.Length(8) + GetSystemMetrics(SM_CXVSCROLL);
  SendMessageA(type_selector_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void MainWindow::Rescale(int dpi) {
  scale_ = DpiScale(dpi);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(FontRole::kWindow, dpi)), FALSE);
  for (const Placed& placed : placed_) {
    const Rect r = scale_.Of(placed.rect);
    SetWindowPos(placed.hwnd, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (placed.font) {
      SendMessageA(placed.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*placed.font, dpi)),
                   TRUE);
    }
  }
  roster_grid_->SetDpi(dpi);
  totals_grid_->SetDpi(dpi);
  totals_grid_->Move(scale_.Of(model_.layout().totals_grid));
  SetGridSizes(totals_grid_->model(), scale_.Of(TotalsGridSizes()));
  FitTypeListWidth();
  ApplyLayout();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace rotab::win32
