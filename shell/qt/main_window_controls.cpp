// Building the main window's controls at the window model's rectangles and
// wiring their events to the model.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "shell/qt/drawing.h"
#include "shell/qt/main_window.h"
#include "shell/qt/text_bridge.h"
#include "window/messages.h"

namespace rotab {
namespace {

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

void SetColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, ToQColor(colour));
  widget->setPalette(palette);
}

void Fill(QWidget* widget, Colour colour) {
  widget->setAutoFillBackground(true);
  SetColour(widget, QPalette::Window, colour);
}

QToolButton* FlatButton(QWidget* parent, const Rect& geometry, const char* caption) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // flat buttons never take the focus
  button->setGeometry(ToQRect(geometry));
  button->setText(QString::fromUtf8(caption));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

void ApplyGridSizes(GridWidget* grid, const GridSizes& sizes) {
  grid->SetDimensions(static_cast<int>(sizes.column_widths.size()),
                      static_cast<int>(sizes.row_heights.size()));
  for (int c = 0; c < static_cast<int>(sizes.column_widths.size()); ++c)
    grid->SetColumnWidth(c, sizes.column_widths[c]);
  for (int r = 0; r < static_cast<int>(sizes.row_heights.size()); ++r)
    grid->SetRowHeight(r, sizes.row_heights[r]);
}

}  // namespace

void MainWindow::BuildControls() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  setFont(FontFor(FontRole::kWindow));
  BuildGrids();
  BuildToolPanel();

  status_bar = new QFrame(this);
  Fill(status_bar, colours::kPanel);
  const WindowLayout& layout = model_.layout();
  auto* hint_panel = new QFrame(status_bar);
  hint_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  hint_panel->setGeometry(ToQRect(layout.hint_panel));
  unsaved_label = new QLabel(status_bar);
  unsaved_label->setGeometry(ToQRect(layout.unsaved_panel));
  unsaved_label->setAlignment(Qt::AlignCenter);
  unsaved_label->setFont(FontFor(FontRole::kHint));
  SetColour(unsaved_label, QPalette::WindowText, colours::kRed);
  hint_label = new QLabel(status_bar);
  hint_label->setGeometry(ToQRect(layout.hint_label));
  SetColour(hint_label, QPalette::WindowText, colours::kBlue);
  hint_label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  hint_label->setFont(FontFor(FontRole::kHint));

  guard_timer = new QTimer(this);
  guard_timer->setInterval(ActivationGuard::kFirstInterval);
  export_menu = new QMenu(this);
  open_workbook_action = export_menu->addAction(QString::fromUtf8("整形して開く"));
  print_menu = new QMenu(this);
  print_action = print_menu->addAction(QString::fromUtf8(kPrintMenuPrint));
  print_settings_action = print_menu->addAction(QString::fromUtf8(kPrintMenuSettings));
  WireControls();
}

void MainWindow::BuildGrids() {
  const WindowLayout& layout = model_.layout();
  roster_grid = new GridWidget(this);
  roster_grid->setObjectName(QStringLiteral("roster_grid"));
  roster_grid->SetDimensions(RosterGrid::kColumns, model_.roster().grid.RowCount());
  roster_grid->SetFixedCounts(1, 1);
  roster_grid->SetRangeSelectionAllowed(true);
  roster_grid->setFrameStyle(QFrame::Box | QFrame::Plain);
  roster_grid->setLineWidth(1);
  roster_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  roster_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  roster_grid->setFocusPolicy(Qt::StrongFocus);
  roster_grid->setFont(FontFor(FontRole::kGridControl));
  roster_grid->SetBackgroundColor(ToQColor(colours::kRosterGridBackground));
  roster_grid->SetDrawCell(
      [this](QPainter& painter, int col, int row, const QRect& rect, GridWidget::CellState state) {
        const Rect cell{rect.x(), rect.y(), rect.width(), rect.height()};
        PaintCellLook(painter, rect,
                      model_.PaintRosterCell(col, row, cell, {state.selected, state.focused}));
      });
  roster_grid->SetSelectCell(
      [this](int col, int row) { return model_.RosterCellSelecting(col, row); });
  roster_grid->SetMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    const MouseButton which = button == Qt::RightButton    ? MouseButton::kRight
                              : button == Qt::MiddleButton ? MouseButton::kMiddle
                                                           : MouseButton::kLeft;
    model_.RosterPressed(which, Point{x, y});
  });
  roster_grid->SetMouseMove([this](int x, int y) { model_.RosterMouseMoved(Point{x, y}); });
  roster_grid->SetWheel([this](bool) { return model_.WheelTurned(); });

  // The crosshair lines lie over the roster grid and are clipped by it, so a
  // long staff list never draws them over the panels below.
  vertical_line = new QWidget(roster_grid);
  vertical_line->setObjectName(QStringLiteral("vertical_line"));
  horizontal_line = new QWidget(roster_grid);
  horizontal_line->setObjectName(QStringLiteral("horizontal_line"));
  for (QWidget* line : {vertical_line, horizontal_line}) {
    Fill(line, colours::kGrey);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->raise();
  }

  totals_panel = new QFrame(this);
  totals_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  totals_panel->setLineWidth(1);
  Fill(totals_panel, colours::kPanel);
  totals_grid = new GridWidget(totals_panel);
  totals_grid->setObjectName(QStringLiteral("totals_grid"));
  totals_grid->SetFixedCounts(1, 0);
  totals_grid->SetRangeSelectionAllowed(false);
  totals_grid->setFrameStyle(QFrame::NoFrame);
  totals_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  totals_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  totals_grid->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  totals_grid->setFont(FontFor(FontRole::kGridControl));
  ApplyGridSizes(totals_grid, TotalsGridSizes());
  totals_grid->setGeometry(ToQRect(layout.totals_grid));
  totals_grid->SetBackgroundColor(ToQColor(colours::kTotalsGridBackground));
  conditions_button = FlatButton(totals_panel, layout.conditions_button, kConditionsButtonCaption);
  conditions_button->setFont(FontFor(FontRole::kButton));
  auto_fill_button = FlatButton(totals_panel, layout.auto_fill_button, kAutoFillButtonCaption);
  auto_fill_button->setFont(FontFor(FontRole::kButton));
  shortfall_label = new SummaryLabel(totals_panel);
  Fill(shortfall_label, colours::kPanel);
  shortfall_label->setGeometry(ToQRect(layout.shortfall_label));
  shortfall_label->setFont(FontFor(FontRole::kButton));
  totals_grid->SetDrawCell(
      [this](QPainter& painter, int col, int row, const QRect& rect, GridWidget::CellState state) {
        const Rect cell{rect.x(), rect.y(), rect.width(), rect.height()};
        PaintCellLook(painter, rect,
                      model_.PaintTotalsCell(col, row, cell, {state.selected, state.focused}));
      });
  totals_grid->SetWheel([this](bool) { return model_.WheelTurned(); });
}

void MainWindow::BuildToolPanel() {
  const WindowLayout& layout = model_.layout();
  tool_panel = new QFrame(this);
  Fill(tool_panel, colours::kPanel);
  rule_holder = new QFrame(tool_panel);
  rule_holder->setGeometry(ToQRect(layout.rule_holder));
  Fill(rule_holder, colours::kPanel);
  rule_frame = new QFrame(rule_holder);
  rule_frame->setGeometry(ToQRect(layout.rule_frame));
  Fill(rule_frame, colours::kPanel);

  rule_group = new QGroupBox(rule_frame);
  rule_group->setGeometry(ToQRect(layout.rule_group));
  rule_group->setFont(FontFor(FontRole::kButton));
  closing_day_option = new QRadioButton(rule_group);
  closing_day_option->setGeometry(ToQRect(layout.closing_day_option));
  month_end_option = new QRadioButton(QString::fromUtf8("末日"), rule_group);
  month_end_option->setGeometry(ToQRect(layout.month_end_option));
  rule_group_buttons_ = new QButtonGroup(this);
  rule_group_buttons_->addButton(closing_day_option, static_cast<int>(ClosingRule::kClosingDay));
  rule_group_buttons_->addButton(month_end_option, static_cast<int>(ClosingRule::kMonthEnd));
  month_end_option->setChecked(true);

  closing_day_box = new QLineEdit(QStringLiteral("20"), rule_group);
  closing_day_box->setGeometry(ToQRect(layout.closing_day_box));
  closing_day_box->setMaxLength(2);
  closing_day_box->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  closing_day_box->setFont(FontFor(FontRole::kClosingDay));
  closing_day_box->setAttribute(Qt::WA_InputMethodEnabled, false);
  // Digits only, centred.
  closing_day_box->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*")), closing_day_box));
  closing_day_box->setAlignment(Qt::AlignCenter);
  closing_day_box->setInputMethodHints(Qt::ImhDigitsOnly);

  staff_list_button = FlatButton(tool_panel, layout.staff_list_button, "職員リスト");
  type_list_button = FlatButton(tool_panel, layout.type_list_button, "種別リスト");
  for (QToolButton* button : {staff_list_button, type_list_button}) {
    button->setFont(FontFor(FontRole::kButton));
    SetColour(button, QPalette::ButtonText, colours::kBlack);
  }

  type_selector = new QComboBox(tool_panel);
  type_selector->setEditable(true);
  type_selector->setGeometry(ToQRect(layout.type_selector));
  type_selector->setFont(FontFor(FontRole::kTypeSelector));
  type_selector->setInsertPolicy(QComboBox::NoInsert);
  type_selector->setCompleter(nullptr);
  type_selector->setAttribute(Qt::WA_InputMethodEnabled, false);
  type_selector->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);

  type_mode_button = FlatButton(tool_panel, layout.type_mode_button, "種別");
  mark_mode_button = FlatButton(tool_panel, layout.mark_mode_button, "希望休");
  mode_group_ = new QButtonGroup(this);
  for (QToolButton* button : {type_mode_button, mark_mode_button}) {
    button->setCheckable(true);
    button->setFont(FontFor(FontRole::kButton));
    mode_group_->addButton(button);
  }
  mode_group_->setExclusive(true);
  type_mode_button->setChecked(true);

  month_label = new QLabel(tool_panel);
  month_label->setGeometry(ToQRect(layout.month_label));
  month_label->setAlignment(Qt::AlignCenter);
  month_label->setFont(FontFor(FontRole::kMonthLabel));
  Fill(month_label, colours::kMonthLabelBackground);

  previous_month_button = FlatButton(tool_panel, layout.previous_month_button, "<");
  next_month_button = FlatButton(tool_panel, layout.next_month_button, ">");
  save_button = FlatButton(tool_panel, layout.save_button, "保存");
  export_button = FlatButton(tool_panel, layout.export_button, "xls出力");
  print_button = FlatButton(tool_panel, layout.print_button, "印刷");
  for (QToolButton* button : {save_button, export_button, print_button})
    button->setFont(FontFor(FontRole::kButton));
}

void MainWindow::WireControls() {
  const auto click = [this](QToolButton* button, std::function<void()> event) {
    connect(button, &QToolButton::clicked, this, std::move(event));
  };
  click(previous_month_button, [this] { model_.MonthButtonClicked(MonthStep::kPrevious); });
  click(next_month_button, [this] { model_.MonthButtonClicked(MonthStep::kNext); });
  click(save_button, [this] { model_.SaveClicked(); });
  click(export_button, [this] { model_.ExportClicked(); });
  click(print_button, [this] { model_.PrintClicked(); });
  print_button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(print_button, &QToolButton::customContextMenuRequested, this,
          [this] { model_.PrintButtonRightClicked(); });
  connect(print_action, &QAction::triggered, this, [this] { model_.PrintClicked(); });
  connect(print_settings_action, &QAction::triggered, this,
          [this] { model_.PrintSettingsClicked(); });
  click(conditions_button, [this] { model_.ConditionsClicked(); });
  click(auto_fill_button, [this] { model_.AutoFillClicked(); });
  click(staff_list_button, [this] { model_.StaffListClicked(); });
  click(type_list_button, [this] { model_.TypeListClicked(); });
  click(type_mode_button, [this] { model_.ModeButtonClicked(InputMode::kType); });
  click(mark_mode_button, [this] { model_.ModeButtonClicked(InputMode::kMark); });
  connect(open_workbook_action, &QAction::triggered, this,
          [this] { model_.OpenWorkbookClicked(); });
  connect(guard_timer, &QTimer::timeout, this, [this] { model_.GuardTimerTicked(); });
  connect(rule_group_buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && !syncing_) model_.ClosingRuleClicked(static_cast<ClosingRule>(id));
  });
  connect(closing_day_box, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (syncing_) return;
    const QString shown = QString::fromStdString(model_.ClosingDayEdited(text.toStdString()));
    if (closing_day_box->text() != shown) closing_day_box->setText(shown);
  });
  connect(type_selector, qOverload<int>(&QComboBox::activated), this,
          [this] { OnTypeSelectorChangedByUser(); });
  connect(type_selector->lineEdit(), &QLineEdit::textEdited, this,
          [this] { OnTypeSelectorChangedByUser(); });
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::OnFocusChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
              model_.Activated();
            } else {
              model_.Deactivated();
            }
          });

  closing_day_box->installEventFilter(this);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           staff_list_button, type_list_button, rule_holder, rule_frame, month_label,
           previous_month_button, next_month_button, save_button, print_button, type_mode_button,
           mark_mode_button, tool_panel, conditions_button, auto_fill_button}) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
  // Controls without a hint keep the hint as it is, also over their children.
  for (QWidget* widget : std::initializer_list<QWidget*>{rule_group, type_selector, export_button})
    widget->setAttribute(Qt::WA_NoMousePropagation);
  qApp->installEventFilter(this);  // key preview
}

void MainWindow::ApplyLayout() {
  const WindowLayout& layout = model_.layout();
  ApplyGridSizes(roster_grid, RosterGridSizes(model_.roster().grid.RowCount()));
  roster_grid->setGeometry(ToQRect(layout.roster_grid));
  tool_panel->setGeometry(ToQRect(layout.tool_panel));
  totals_panel->setGeometry(ToQRect(layout.totals_panel));
  status_bar->setGeometry(ToQRect(layout.status_bar));
  vertical_line->setGeometry(vertical_line->x(), layout.vertical_line.y, 1,
                             layout.vertical_line.height);
  horizontal_line->setGeometry(layout.horizontal_line.x, horizontal_line->y(),
                               layout.horizontal_line.width, 1);
}

void MainWindow::UpdateSizeLimits() {
  // Width fixed; height from a least height to 8/10 of the screen, frame
  // and title bar included.
  const int frame_height = isVisible() ? std::max(0, frameGeometry().height() - height()) : 0;
  const QScreen* current = screen();
  const int screen_height = current ? current->geometry().height() : 768;
  setMinimumWidth(kClientWidth);
  setMaximumWidth(kClientWidth);
  setMinimumHeight(kMinClientHeight);
  setMaximumHeight(std::max(kMinClientHeight, MaxWindowHeight(screen_height) - frame_height));
}

}  // namespace rotab
