// The main window in Qt: the roster grid over the tool panel, the totals
// grid and the status bar. It holds no roster data and no rule of its own:
// the window model decides, this shell builds the controls at the model's
// rectangles, paints what the model says and forwards every event to it.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "shell/qt/grid_widget.h"
#include "shell/qt/summary_label.h"
#include "window/main_window_model.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPrintPreviewDialog;
class QRadioButton;
class QTimer;
class QToolButton;

namespace rotab {

class MainWindow : public QWidget, private WindowShell {
  Q_OBJECT

 public:
  explicit MainWindow(std::string program_directory, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowModel& model() { return model_; }
  Roster& roster() { return model_.roster(); }

  // Seams for tests: opening a file with the desktop's "open", and showing
  // the export's menu at a screen point.
  using OpenDocumentFn = std::function<void(const std::string& path)>;
  void SetOpenDocumentForTesting(OpenDocumentFn fn) { open_document_ = std::move(fn); }
  using PopupFn = std::function<void(QMenu* menu, const QPoint& screen_point)>;
  void SetPopupForTesting(PopupFn fn) { popup_ = std::move(fn); }
  // Running the print preview dialog (its exec).
  using PrintPreviewFn = std::function<void(QPrintPreviewDialog& dialog)>;
  void SetPrintPreviewForTesting(PrintPreviewFn fn) { print_preview_ = std::move(fn); }

  // Prints the roster as it stands on a printer or a PDF writer, as the
  // preview and its print button do. False when nothing was printed.
  bool PrintTo(QPagedPaintDevice& device);

  // --- Controls ------------------------------------------------------------
  GridWidget* roster_grid = nullptr;
  GridWidget* totals_grid = nullptr;
  QFrame* tool_panel = nullptr;
  QFrame* totals_panel = nullptr;
  QFrame* rule_holder = nullptr;
  QFrame* rule_frame = nullptr;
  QGroupBox* rule_group = nullptr;
  QRadioButton* closing_day_option = nullptr;
  QRadioButton* month_end_option = nullptr;
  QLineEdit* closing_day_box = nullptr;
  QToolButton* staff_list_button = nullptr;
  QToolButton* type_list_button = nullptr;
  QComboBox* type_selector = nullptr;
  QToolButton* type_mode_button = nullptr;
  QToolButton* mark_mode_button = nullptr;
  QLabel* month_label = nullptr;
  QToolButton* previous_month_button = nullptr;
  QToolButton* next_month_button = nullptr;
  QToolButton* save_button = nullptr;
  QToolButton* export_button = nullptr;
  QToolButton* print_button = nullptr;
  QToolButton* conditions_button = nullptr;  // "勤務条件", right of the totals grid
  QToolButton* auto_fill_button = nullptr;   // "自動作成", right of "勤務条件"
  SummaryLabel* shortfall_label = nullptr;   // "不足 3日・5人" or "不足なし"
  QFrame* status_bar = nullptr;
  QLabel* hint_label = nullptr;
  QLabel* unsaved_label = nullptr;  // "未保存" while edits are unsaved
  QWidget* vertical_line = nullptr;
  QWidget* horizontal_line = nullptr;
  QTimer* guard_timer = nullptr;
  QMenu* export_menu = nullptr;
  QAction* open_workbook_action = nullptr;
  QMenu* print_menu = nullptr;  // the print button's right button
  QAction* print_action = nullptr;
  QAction* print_settings_action = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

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

  // Building (main_window_controls.cpp).
  void BuildControls();
  void BuildToolPanel();
  void BuildGrids();
  void WireControls();
  void ApplyLayout();
  void UpdateSizeLimits();

  void PaintCell(QPainter& painter, const QRect& rect, const CellLook& look);
  KeyFocus FocusKind() const;
  bool HandleKeyPreview(QKeyEvent* event);
  void OnFocusChanged(QWidget* old_focus, QWidget* new_focus);
  void OnTypeSelectorChangedByUser();

  MainWindowModel model_;
  QButtonGroup* mode_group_ = nullptr;
  QButtonGroup* rule_group_buttons_ = nullptr;
  bool syncing_ = false;
  bool shown_once_ = false;
  std::optional<int> crosshair_x_;
  std::optional<int> crosshair_y_;
  bool crosshair_move_queued_ = false;
  OpenDocumentFn open_document_;
  PopupFn popup_;
  PrintPreviewFn print_preview_;
};

}  // namespace rotab
