// A window shell without a toolkit for the window model's tests: a roster
// grid that keeps its cursor and finds cells with the model's own layout,
// and a record of everything the model asked for.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/layout.h"
#include "window/main_window_model.h"

namespace rotab::testing {

class FakeShell : public WindowShell {
 public:
  struct Message {
    MessageIcon icon;
    std::string caption;
    std::string text;
  };

  MainWindowModel* model = nullptr;
  bool shown = true;
  bool foreground = true;
  int focus_moves = 0;
  int refreshes = 0;
  std::vector<CellRef> invalidated;
  std::vector<int> totals_invalidated;
  int whole_grids_invalidated = 0;
  GridCursor cursor;
  std::optional<CellRange> totals_selection;
  std::optional<int> crosshair_x;
  std::optional<int> crosshair_y;
  ActivationGuard::Timer timer;
  std::vector<Message> messages;
  std::vector<Point> export_menus;
  std::vector<std::string> opened;
  int print_dialogs = 0;
  int print_menus = 0;
  int print_settings_dialogs = 0;
  // What the user does in the conditions dialog; without it the dialog is
  // closed at once, as by キャンセル.
  std::function<void(ConditionsDialogModel&)> use_conditions_dialog;
  std::function<void(PrintSettingsDialogModel&)> use_print_settings_dialog;
  int conditions_dialogs = 0;

  bool IsShown() const override { return shown; }
  bool IsForeground() const override { return foreground; }
  void FocusRosterGrid() override { ++focus_moves; }
  GridCursor RosterCursor() const override { return cursor; }
  void SetRosterCursor(const GridCursor& c) override { cursor = c; }
  void SetRosterCurrentColumn(int col) override {
    if (model->RosterCellSelecting(col, cursor.row))
      cursor = {col, cursor.row, {col, cursor.row, col, cursor.row}};
  }
  Rect RosterCellRect(int col, int row) const override {
    const GridSizes sizes = RosterGridSizes(model->roster().grid.RowCount());
    return {sizes.CellRightEdge(col) - sizes.column_widths[col],
            sizes.CellBottomEdge(row) - sizes.row_heights[row], sizes.column_widths[col],
            sizes.row_heights[row]};
  }
  std::optional<std::pair<int, int>> RosterCellAt(const Point& point) const override {
    const GridSizes sizes = RosterGridSizes(model->roster().grid.RowCount());
    int col = 0;
    while (col < RosterGrid::kColumns && point.x > sizes.CellRightEdge(col)) ++col;
    int row = 0;
    while (row < model->roster().grid.RowCount() && point.y > sizes.CellBottomEdge(row)) ++row;
    if (point.x < 0 || point.y < 0 || col == RosterGrid::kColumns ||
        row == model->roster().grid.RowCount())
      return std::nullopt;
    return std::pair{col, row};
  }
  // A grid text's width as a 15-pixel face draws it: a double-byte
  // character 15 pixels, a single-byte one 8, the widest line counting.
  int TextWidth(FontRole, const std::string& text) const override {
    int widest = 0, width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\r' || c == '\n') {
        width = 0;
      } else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
        width += 15;
        ++i;
      } else {
        width += 8;
      }
      widest = std::max(widest, width);
    }
    return widest;
  }
  void InvalidateRosterCells(const std::vector<CellRef>& cells) override {
    invalidated.insert(invalidated.end(), cells.begin(), cells.end());
  }
  void InvalidateTotalsColumns(const std::vector<int>& columns) override {
    totals_invalidated.insert(totals_invalidated.end(), columns.begin(), columns.end());
  }
  void InvalidateGrids() override { ++whole_grids_invalidated; }
  void SetTotalsSelection(const CellRange& range) override { totals_selection = range; }
  void MoveCrosshair(std::optional<int> x, std::optional<int> y) override {
    if (x) crosshair_x = x;
    if (y) crosshair_y = y;
  }
  void SetGuardTimer(const ActivationGuard::Timer& t) override { timer = t; }
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override {
    messages.push_back({icon, caption, text});
  }
  void ShowExportMenu(const Point& offset) override { export_menus.push_back(offset); }
  void OpenDocument(const std::string& path) override { opened.push_back(path); }
  void ShowPrintDialog() override { ++print_dialogs; }
  void ShowPrintMenu() override { ++print_menus; }
  void RunPrintSettingsDialog(PrintSettingsDialogModel& dialog) override {
    ++print_settings_dialogs;
    if (use_print_settings_dialog) use_print_settings_dialog(dialog);
  }
  void Refresh() override { ++refreshes; }
  void RunConditionsDialog(ConditionsDialogModel& dialog) override {
    ++conditions_dialogs;
    if (use_conditions_dialog) use_conditions_dialog(dialog);
  }

  // The centre of a roster cell, in the grid's client coordinates.
  Point CentreOf(int col, int row) const {
    const GridSizes sizes = RosterGridSizes(model->roster().grid.RowCount());
    return {sizes.CellRightEdge(col) - sizes.column_widths[col] / 2,
            sizes.CellBottomEdge(row) - sizes.row_heights[row] / 2};
  }
  // A grid's own part of a press without Shift: the cell becomes current
  // when the window lets it.
  void SelectByPress(int col, int row) {
    if (model->RosterCellSelecting(col, row)) cursor = {col, row, {col, row, col, row}};
  }
};

}  // namespace rotab::testing
