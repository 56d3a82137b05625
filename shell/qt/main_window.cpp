#include "shell/qt/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "shell/qt/conditions_dialog.h"
#include "shell/qt/drawing.h"
#include "shell/qt/key_codes.h"
#include "shell/qt/message_box.h"
#include "shell/qt/print_settings_dialog.h"
#include "shell/qt/printing.h"
#include "shell/qt/text_bridge.h"

namespace rotab {
namespace {

void SetTextColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget->palette();
  if (palette.color(role) == ToQColor(colour)) return;
  palette.setColor(role, ToQColor(colour));
  widget->setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(std::string program_directory, QWidget* parent)
    : QWidget(parent), model_(*this, std::move(program_directory)) {
  open_document_ = [](const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(path)));
  };
  popup_ = [](QMenu* menu, const QPoint& at) { menu->exec(at); };
  print_preview_ = [](QPrintPreviewDialog& dialog) { dialog.exec(); };

  BuildControls();
  resize(kClientWidth, kFirstClientHeight);
  UpdateSizeLimits();
  std::vector<Rect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->availableGeometry();
    screens.push_back({g.x(), g.y(), g.width(), g.height()});
  }
  // The frame is not known before the window is shown; the title bar's
  // height is the style's.
  const int title_bar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const WindowPosition position =
      model_.Start(screens, {kClientWidth, title_bar, kFirstClientHeight + title_bar});
  for (int i = 0; i < model_.roster().types.Count(); ++i)
    type_selector->addItem(ToQString(model_.roster().types.TypeAt(i)));
  // The list that drops down shows whole names, however narrow the box.
  int widest = 0;
  for (int i = 0; i < type_selector->count(); ++i)
    widest = std::max(widest,
                      type_selector->fontMetrics().horizontalAdvance(type_selector->itemText(i)));
  type_selector->view()->setMinimumWidth(widest + 16 +
                                         style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  ApplyLayout();
  move(position.left, position.top);
  Refresh();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

// --- WindowShell ------------------------------------------------------------

bool MainWindow::IsShown() const { return isVisible(); }

bool MainWindow::IsForeground() const { return isActiveWindow(); }

void MainWindow::FocusRosterGrid() { roster_grid->setFocus(Qt::OtherFocusReason); }

GridCursor MainWindow::RosterCursor() const {
  const GridWidget::Selection s = roster_grid->CurrentSelection();
  return {roster_grid->CurrentColumn(), roster_grid->CurrentRow(),
          CellRange{s.left, s.top, s.right, s.bottom}};
}

void MainWindow::SetRosterCursor(const GridCursor& cursor) {
  if (cursor.col != roster_grid->CurrentColumn() || cursor.row != roster_grid->CurrentRow())
    roster_grid->SetCurrentCell(cursor.col, cursor.row);
  const CellRange& r = cursor.selection;
  roster_grid->SetSelection(GridWidget::Selection{r.left, r.top, r.right, r.bottom});
}

void MainWindow::SetRosterCurrentColumn(int col) { roster_grid->SetCurrentColumn(col); }

Rect MainWindow::RosterCellRect(int col, int row) const {
  const QRect r = roster_grid->CellRect(col, row);
  return {r.x(), r.y(), r.width(), r.height()};
}

int MainWindow::TextWidth(FontRole role, const std::string& text) const {
  return GridTextWidth(role, text);
}

std::optional<std::pair<int, int>> MainWindow::RosterCellAt(const Point& point) const {
  int col = -1;
  int row = -1;
  if (!roster_grid->CellAt(QPoint(point.x, point.y), &col, &row)) return std::nullopt;
  return std::pair{col, row};
}

namespace {

QRegion RegionOf(const GridWidget& grid, const std::vector<CellRef>& cells) {
  QRegion region;
  for (const CellRef& cell : cells) region += grid.CellRect(cell.col, cell.row);
  return region;
}

}  // namespace

void MainWindow::InvalidateRosterCells(const std::vector<CellRef>& cells) {
  roster_grid->viewport()->update(RegionOf(*roster_grid, cells));
}

void MainWindow::InvalidateTotalsColumns(const std::vector<int>& columns) {
  std::vector<CellRef> cells;
  for (int col : columns) {
    for (int row = 0; row < TotalsGrid::kRows; ++row) cells.push_back({col, row});
  }
  totals_grid->viewport()->update(RegionOf(*totals_grid, cells));
}

void MainWindow::InvalidateGrids() {
  roster_grid->viewport()->update();
  totals_grid->viewport()->update();
}

void MainWindow::SetTotalsSelection(const CellRange& r) {
  totals_grid->SetSelection(GridWidget::Selection{r.left, r.top, r.right, r.bottom});
}

void MainWindow::MoveCrosshair(std::optional<int> x, std::optional<int> y) {
  // Widgets moved while a paint cycle runs would not be repainted at their
  // new place, so the lines move as soon as the paint is done.
  if (x) crosshair_x_ = x;
  if (y) crosshair_y_ = y;
  if (!roster_grid->viewport()->paintingActive() && !crosshair_move_queued_) {
    if (crosshair_x_) vertical_line->move(*crosshair_x_, vertical_line->y());
    if (crosshair_y_) horizontal_line->move(horizontal_line->x(), *crosshair_y_);
    crosshair_x_.reset();
    crosshair_y_.reset();
    return;
  }
  if (crosshair_move_queued_) return;
  crosshair_move_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        crosshair_move_queued_ = false;
        if (crosshair_x_) vertical_line->move(*crosshair_x_, vertical_line->y());
        if (crosshair_y_) horizontal_line->move(horizontal_line->x(), *crosshair_y_);
        crosshair_x_.reset();
        crosshair_y_.reset();
      },
      Qt::QueuedConnection);
}

void MainWindow::SetGuardTimer(const ActivationGuard::Timer& timer) {
  if (!timer.running) {
    guard_timer->stop();
    guard_timer->setInterval(timer.interval);
    return;
  }
  // A new interval restarts a running timer.
  if (guard_timer->interval() != timer.interval) guard_timer->setInterval(timer.interval);
  if (!guard_timer->isActive()) guard_timer->start();
}

void MainWindow::ShowMessage(MessageIcon icon, const std::string& caption,
                             const std::string& text) {
  ShowMessageBox(this, icon, QString::fromStdString(caption), QString::fromStdString(text));
}

void MainWindow::ShowExportMenu(const Point& offset) {
  QCoreApplication::processEvents();
  popup_(export_menu, export_button->mapToGlobal(QPoint(0, 0)) + QPoint(offset.x, offset.y));
}

void MainWindow::OpenDocument(const std::string& path) { open_document_(path); }

void MainWindow::ShowPrintDialog() {
  // A4 landscape unless the user chooses otherwise; the preview's print
  // button leads to the print dialog. Without a printer it starts on the PDF
  // file the model names (a file name makes the printer a PDF writer).
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromUtf8("勤務表"));
  if (const auto pdf = model_.PdfFileWithoutPrinter(
          static_cast<int>(QPrinterInfo::availablePrinterNames().size())))
    printer.setOutputFileName(PathToQString(*pdf));
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(QString::fromUtf8("印刷"));
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintTo(*target); });
  // The settings beside the pages they change: the preview shows them at once.
  if (auto* tools = dialog.findChild<QToolBar*>()) {
    tools->addSeparator();
    QAction* settings = tools->addAction(QString::fromUtf8(kPrintMenuSettings));
    connect(settings, &QAction::triggered, &dialog, [this, &dialog] {
      model_.PrintSettingsClicked();
      if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->updatePreview();
    });
  }
  print_preview_(dialog);
}

void MainWindow::ShowPrintMenu() { popup_(print_menu, QCursor::pos()); }

void MainWindow::RunPrintSettingsDialog(PrintSettingsDialogModel& dialog) {
  PrintSettingsDialog window(dialog, this);
  window.Run();
}

bool MainWindow::PrintTo(QPagedPaintDevice& device) {
  const std::vector<PrintPage> pages = model_.PrintPages(PrintAreaOf(device));
  if (pages.empty()) return false;
  if (PaintPrintPages(device, pages)) return true;
  model_.PrintFailed();
  return false;
}

void MainWindow::RunConditionsDialog(ConditionsDialogModel& dialog) {
  ConditionsDialog window(dialog, this);
  window.Run();
}

void MainWindow::Refresh() {
  syncing_ = true;
  const QSignalBlocker block_box(closing_day_box);
  const QSignalBlocker block_selector(type_selector);
  const QSignalBlocker block_selector_text(type_selector->lineEdit());
  const Roster& roster = model_.roster();

  month_label->setText(QString::fromStdString(roster.month_label));
  SetTextColour(month_label, QPalette::WindowText, model_.MonthLabelColour());

  (roster.closing_rule == ClosingRule::kClosingDay ? closing_day_option : month_end_option)
      ->setChecked(true);
  const QString closing_day = QString::fromStdString(roster.closing_day);
  if (closing_day_box->text() != closing_day) closing_day_box->setText(closing_day);

  if (type_selector->currentIndex() != roster.type_selector.selected)
    type_selector->setCurrentIndex(roster.type_selector.selected);
  const QString shown = ToQString(roster.type_selector.shown_text);
  if (type_selector->currentText() != shown) type_selector->setEditText(shown);

  (roster.input_mode == InputMode::kType ? type_mode_button : mark_mode_button)->setChecked(true);
  SetTextColour(type_mode_button, QPalette::ButtonText, model_.TypeModeButtonColour());
  SetTextColour(mark_mode_button, QPalette::ButtonText, model_.MarkModeButtonColour());

  const QString hint = QString::fromStdString(model_.hint());
  if (hint_label->text() != hint) hint_label->setText(hint);
  const QString unsaved = model_.HasUnsavedEdits() ? QString::fromUtf8("未保存") : QString();
  if (unsaved_label->text() != unsaved) unsaved_label->setText(unsaved);
  shortfall_label->SetText(QString::fromStdString(model_.ShortfallSummaryText()),
                           ToQColor(model_.ShortfallSummaryColour()));

  syncing_ = false;
}

// --- Window events ----------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  model_.Closing(WindowPosition{x(), y()});
  event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  WindowLayout layout = model_.layout();
  FitToClientHeight(layout, height());
  roster_grid->setGeometry(layout.roster_grid.x, layout.roster_grid.y, layout.roster_grid.width,
                           layout.roster_grid.height);
  tool_panel->setGeometry(layout.tool_panel.x, layout.tool_panel.y, layout.tool_panel.width,
                          layout.tool_panel.height);
  totals_panel->setGeometry(layout.totals_panel.x, layout.totals_panel.y, layout.totals_panel.width,
                            layout.totals_panel.height);
  status_bar->setGeometry(layout.status_bar.x, layout.status_bar.y, layout.status_bar.width,
                          layout.status_bar.height);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    // Once the window stands: what the start-up has to tell.
    QTimer::singleShot(0, this, [this] { model_.Shown(); });
  }
  UpdateSizeLimits();
  if (QWindow* window = windowHandle()) {
    connect(window, &QWindow::screenChanged, this, &MainWindow::UpdateSizeLimits,
            Qt::UniqueConnection);
  }
  // The window manager reports the frame only after it has placed the window.
  QTimer::singleShot(200, this, &MainWindow::UpdateSizeLimits);
}

// --- Keys and focus ---------------------------------------------------------

KeyFocus MainWindow::FocusKind() const {
  const QWidget* focus = focusWidget();
  if (focus == closing_day_box) return KeyFocus::kClosingDayBox;
  if (focus != nullptr && (focus == type_selector || type_selector->isAncestorOf(focus)))
    return KeyFocus::kTypeSelector;
  return KeyFocus::kElsewhere;
}

bool MainWindow::HandleKeyPreview(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (model_.KeySelectsClosingDayText(VirtualKeyOf(*event), FocusKind(),
                                      modifiers.testFlag(Qt::ControlModifier))) {
    closing_day_box->selectAll();
    return true;
  }
  if (model_.KeyDown(VirtualKeyOf(*event), FocusKind(), modifiers.testFlag(Qt::ControlModifier),
                     modifiers.testFlag(Qt::ShiftModifier))) {
    return true;
  }
  return !event->text().isEmpty() && model_.CharacterTyped(FocusKind());
}

void MainWindow::OnFocusChanged(QWidget* old_focus, QWidget* new_focus) {
  const auto in_group = [this](QWidget* w) {
    return w != nullptr && (w == rule_group || rule_group->isAncestorOf(w));
  };
  if (in_group(new_focus) && !in_group(old_focus) && QApplication::focusWidget() == new_focus) {
    const QPoint pointer = QCursor::pos() - frameGeometry().topLeft();
    model_.RuleGroupEntered(FocusKind(), Point{pointer.x(), pointer.y()});
  }
}

void MainWindow::OnTypeSelectorChangedByUser() {
  if (syncing_) return;
  model_.TypeSelectorChanged(type_selector->currentIndex(), ToCp932(type_selector->currentText()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget == nullptr || widget->window() != this) break;
      // Key preview: the window sees a key once, on its way to the focused
      // control, before that control does.
      QWidget* focus = QApplication::focusWidget();
      const bool first_receiver =
          focus != nullptr && focus->window() == this ? widget == focus : widget == this;
      if (first_receiver) return HandleKeyPreview(static_cast<QKeyEvent*>(event));
      break;
    }
    case QEvent::MouseMove: {
      HintArea area = HintArea::kOther;
      if (watched == staff_list_button) {
        area = HintArea::kStaffListButton;
      } else if (watched == type_list_button) {
        area = HintArea::kTypeListButton;
      } else if (watched == rule_holder || watched == rule_frame) {
        area = HintArea::kClosingRule;
      } else if (watched == month_label || watched == previous_month_button ||
                 watched == next_month_button) {
        area = HintArea::kMonth;
      } else if (watched == save_button) {
        area = HintArea::kSaveButton;
      } else if (watched == print_button) {
        area = HintArea::kPrintButton;
      } else if (watched == conditions_button) {
        area = HintArea::kConditionsButton;
      } else if (watched == auto_fill_button) {
        area = HintArea::kAutoFillButton;
      } else if (watched == type_mode_button || watched == mark_mode_button) {
        area = HintArea::kModeButtons;
      } else if (watched == tool_panel) {
        area = HintArea::kToolPanel;
      } else {
        break;
      }
      model_.MouseMoved(area, static_cast<QMouseEvent*>(event)->position().toPoint().x());
      break;
    }
    case QEvent::FocusIn:
      if (watched == closing_day_box) model_.ClosingDayBoxEntered();
      break;
    case QEvent::FocusOut:
      if (watched == closing_day_box) model_.ClosingDayBoxLeft();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace rotab
