#include "shell/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <cstdint>

#include "core/edit_operations.h"
#include "export/export_command.h"
#include "platform/files.h"
#include "storage/month_file.h"
#include "shell/qt/error_report.h"
#include "shell/qt/text_bridge.h"

namespace rotab {
namespace {

// Colours are written as the Windows colour values 0x00BBGGRR they were
// chosen as: blue in the high byte.
QColor FromGdi(std::uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

constexpr std::uint32_t kButtonPanelColour = 0xDBDBDB;
constexpr std::uint32_t kFixedCellColour = 0xDCE0E0;
constexpr std::uint32_t kEditCellHeaderColour = 0xFFFFE0;
constexpr std::uint32_t kMark1Colour = 0x30C8E0;
constexpr std::uint32_t kMark2Colour = 0x90E0E0;
constexpr std::uint32_t kValueCellColour = 0xF8F8F8;
constexpr std::uint32_t kSelectionXor = 0x121212;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGrey = 0x808080;
const QColor kHighlightText(0, 60, 185);

// CP932 "土" and "日", searched for in the day headers.
constexpr char kSaturday[] = "\x93\x79";
constexpr char kSunday[] = "\x93\xFA";

QFont PixelFont(const char* utf8_family, int pixels) {
  QFont font(QString::fromUtf8(utf8_family));
  font.setPixelSize(pixels);
  return font;
}

QFont PointFont(const char* utf8_family, int points, bool bold = false) {
  QFont font(QString::fromUtf8(utf8_family));
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void FillColour(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  Colour(widget, QPalette::Window, colour);
}

QColor FillColourOf(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

// Grid texts break lines with CR LF; Qt breaks them at LF.
QString GridText(const std::string& cp932) {
  QString text = ToQString(cp932);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QToolButton* SpeedButton(QWidget* parent, const QRect& geometry, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
  button->setGeometry(geometry);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// The exclusive right or bottom edge of a cell as the grid measures it from
// its client origin, with 1-pixel lines between the cells.
int CellRightEdge(const GridWidget& grid, int col) {
  int right = 0;
  for (int c = 0; c <= col; ++c) right += grid.ColumnWidth(c) + 1;
  return right - 1;
}

int CellBottomEdge(const GridWidget& grid, int row) {
  int bottom = 0;
  for (int r = 0; r <= row; ++r) bottom += grid.RowHeight(r) + 1;
  return bottom - 1;
}

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
  // Windows hands over the virtual-key code itself.
  if (QGuiApplication::platformName() == QLatin1String("windows") &&
      event.nativeVirtualKey() != 0) {
    return static_cast<int>(event.nativeVirtualKey());
  }
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return keypad ? key - Qt::Key_0 + vk::kNumpad1 - 1 : key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt's letter keys are the capitals
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Down:
      return vk::kDown;
    default:
      break;
  }
  // With Shift the digit row gives punctuation, whose key the table still
  // means; X11 numbers the digit keys 1 to 0 as key codes 10 to 19.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const quint32 code = event.nativeScanCode();
    if (code >= 10 && code <= 18) return static_cast<int>(code - 10) + vk::k1;
  }
  return 0xFF;  // a key the table does not hold
}

int MaxTrackHeight(int screen_height) { return screen_height * 8 / 10; }

// ---------------------------------------------------------------------------

MainWindow::MainWindow(std::string program_directory, QWidget* parent)
    : QWidget(parent),
      program_directory_(std::move(program_directory)),
      cell_font_(PointFont("Tahoma", 11)),
      label_font_(PointFont("Tahoma", 11, /*bold=*/true)) {
  open_document_ = [](const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(path)));
  };
  popup_ = [](QMenu* menu, const QPoint& at) { menu->exec(at); };

  BuildControls();
  resize(kClientWidth, 547);
  LayOut();
  WMGetMinMaxInfo();
  Handle([this] { FormCreate(); });
  ShowRoster();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildControls() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(PixelFont("ＭＳ Ｐゴシック", 12));

  sg1 = new GridWidget(this);
  sg1->setObjectName(QStringLiteral("sg1"));
  sg1->SetDimensions(RosterGrid::kColumns, 11);
  sg1->SetFixedCounts(1, 1);
  sg1->SetDefaultRowHeight(24);
  sg1->SetRangeSelectionAllowed(true);
  sg1->setFrameStyle(QFrame::Box | QFrame::Plain);
  sg1->setLineWidth(1);
  sg1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sg1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sg1->setFocusPolicy(Qt::StrongFocus);
  sg1->setFont(PixelFont("ＭＳ Ｐゴシック", 13));
  sg1->SetBackgroundColor(FromGdi(0xE8E8E8));
  sg1->SetDrawCell([this](QPainter& p, int c, int r, const QRect& rect, GridWidget::CellState s) {
    sg1DrawCell(p, c, r, rect, s);
  });
  sg1->SetSelectCell([this](int c, int r) { return sg1SelectCell(c, r); });
  sg1->SetMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    Handle([&] { sg1MouseDown(button, true, x, y); });
  });
  sg1->SetWheel([this](bool up) { return up ? sg1MouseWheelUp() : sg1MouseWheelDown(); });

  // The crosshair lines lie over the roster grid and are clipped by it, so a
  // long staff list never draws them over the panels below.
  PanelX = new QWidget(sg1);
  PanelX->setObjectName(QStringLiteral("PanelX"));
  PanelY = new QWidget(sg1);
  PanelY->setObjectName(QStringLiteral("PanelY"));
  for (QWidget* line : {PanelX, PanelY}) {
    FillColour(line, FromGdi(kGrey));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->raise();
  }
  PanelX->setGeometry(0, 43, 1, 218);
  PanelY->setGeometry(73, 0, 771, 1);

  Panel1 = new QFrame(this);
  FillColour(Panel1, FromGdi(0xE0E0E0));
  Panel3 = new QFrame(Panel1);
  Panel3->setGeometry(0, 0, 130, 39);
  Panel4 = new QFrame(Panel3);
  Panel4->setGeometry(0, 5, 130, 34);

  rg1 = new QGroupBox(Panel4);
  rg1->setGeometry(3, -5, 124, 35);
  rg1->setFont(PixelFont("MS UI Gothic", 15));
  rg1Item0 = new QRadioButton(rg1);
  rg1Item0->setGeometry(8, 12, 16, 18);
  rg1Item1 = new QRadioButton(QString::fromUtf8("末日"), rg1);
  rg1Item1->setGeometry(66, 11, 54, 20);
  rule_group_ = new QButtonGroup(this);
  rule_group_->addButton(rg1Item0, static_cast<int>(ClosingRule::kClosingDay));
  rule_group_->addButton(rg1Item1, static_cast<int>(ClosingRule::kMonthEnd));
  rg1Item1->setChecked(true);

  Edit1 = new QLineEdit(QStringLiteral("20"), this);
  Edit1->setGeometry(46, 13, 30, 22);
  Edit1->setMaxLength(2);
  Edit1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  Edit1->setFont(PixelFont("MS UI Gothic", 16));
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);

  sb3 = SpeedButton(Panel1, QRect(140, 6, 65, 26), QString());
  sb4 = SpeedButton(Panel1, QRect(210, 6, 65, 26), QString::fromUtf8("種別リスト"));
  for (QToolButton* button : {sb3, sb4}) {
    button->setFont(PixelFont("MS UI Gothic", 15));
    Colour(button, QPalette::ButtonText, Qt::black);
  }

  cb1 = new QComboBox(Panel1);
  cb1->setEditable(true);
  cb1->setGeometry(288, 7, 48, 24);
  cb1->setFont(PixelFont("ＭＳ ゴシック", 16));
  cb1->setInsertPolicy(QComboBox::NoInsert);
  cb1->setCompleter(nullptr);
  cb1->setAttribute(Qt::WA_InputMethodEnabled, false);
  cb1->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);

  sb2 = SpeedButton(Panel1, QRect(345, 6, 55, 26), QString());
  sb0 = SpeedButton(Panel1, QRect(410, 6, 55, 26), QString());
  mode_group_ = new QButtonGroup(this);
  for (QToolButton* button : {sb2, sb0}) {
    button->setCheckable(true);
    button->setFont(PixelFont("MS UI Gothic", 15));
    mode_group_->addButton(button);
  }
  mode_group_->setExclusive(true);
  sb2->setChecked(true);

  LabelA = new QLabel(Panel1);
  LabelA->setGeometry(495, 6, 80, 27);
  LabelA->setAlignment(Qt::AlignCenter);
  LabelA->setFont(PixelFont("Georgia", 20));
  FillColour(LabelA, FromGdi(0xD0D0D0));

  sbA = SpeedButton(Panel1, QRect(577, 6, 16, 26), QStringLiteral("<"));
  sbB = SpeedButton(Panel1, QRect(594, 6, 16, 26), QStringLiteral(">"));
  sbE = SpeedButton(Panel1, QRect(613, 6, 40, 26), QString::fromUtf8("保存"));
  sbx = SpeedButton(Panel1, QRect(686, 6, 55, 26), QString::fromUtf8("xls出力"));
  sbE->setFont(PixelFont("MS UI Gothic", 15));
  sbx->setFont(PixelFont("MS UI Gothic", 15));

  Panel2 = new QFrame(this);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);
  sg2 = new GridWidget(Panel2);
  sg2->setObjectName(QStringLiteral("sg2"));
  sg2->SetDimensions(TotalsGrid::kColumns, TotalsGrid::kRows);
  sg2->SetFixedCounts(1, 0);
  sg2->SetRangeSelectionAllowed(false);
  sg2->setFrameStyle(QFrame::NoFrame);
  sg2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sg2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sg2->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  sg2->setFont(PixelFont("ＭＳ Ｐゴシック", 13));
  sg2->SetDefaultColumnWidth(19);
  sg2->SetColumnWidth(0, 70);
  sg2->SetDefaultRowHeight(21);
  sg2->SetBackgroundColor(FromGdi(0xF8F8F8));
  sg2->SetDrawCell([this](QPainter& p, int c, int r, const QRect& rect, GridWidget::CellState s) {
    sg2DrawCell(p, c, r, rect, s);
  });
  sg2->SetWheel([this](bool up) { return up ? sg1MouseWheelUp() : sg1MouseWheelDown(); });

  stb1 = new QFrame(this);
  // The status bar's two panels: the hint (360 wide) and an empty one (50).
  auto* stb1_panel0 = new QFrame(stb1);
  stb1_panel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  stb1_panel0->setGeometry(0, 2, 360, 25);
  auto* stb1_panel1 = new QFrame(stb1);
  stb1_panel1->setGeometry(362, 2, 50, 25);

  LabelStb0 = new QLabel(this);
  LabelStb0->setGeometry(0, 0, 355, 21);

  Timer1 = new QTimer(this);
  Timer1->setInterval(130);
  connect(Timer1, &QTimer::timeout, this, [this] { Handle([this] { Timer1Timer(); }); });

  ppm1 = new QMenu(this);
  N1 = ppm1->addAction(QString::fromUtf8("整形して開く"));
  connect(N1, &QAction::triggered, this, [this] { Handle([this] { N1Click(); }); });

  // Wiring.
  connect(sbA, &QToolButton::clicked, this, [this] { Handle([this] { sbAClick(sbA); }); });
  connect(sbB, &QToolButton::clicked, this, [this] { Handle([this] { sbAClick(sbB); }); });
  connect(sbE, &QToolButton::clicked, this, [this] { Handle([this] { sbEClick(); }); });
  connect(sbx, &QToolButton::clicked, this, [this] { Handle([this] { sbxClick(); }); });
  connect(sb3, &QToolButton::clicked, this, [this] { Handle([this] { sb3Click(sb3); }); });
  connect(sb4, &QToolButton::clicked, this, [this] { Handle([this] { sb3Click(sb4); }); });
  for (QToolButton* button : {sb2, sb0}) {
    connect(button, &QToolButton::clicked, this, [this] {
      Handle([this] {
        roster_.input_mode = sb2->isChecked() ? InputMode::kType : InputMode::kMark;
        sb2Click();
      });
    });
  }
  connect(rule_group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && !syncing_) OnClosingRuleClicked(static_cast<ClosingRule>(id));
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (syncing_) return;
    Handle([this, text] {
      roster_.closing_day = text.toStdString();
      rotab::NormaliseClosingDay(roster_);
    });
    const QString normalised = QString::fromStdString(roster_.closing_day);
    if (Edit1->text() != normalised) Edit1->setText(normalised);
  });
  connect(cb1, qOverload<int>(&QComboBox::activated), this,
          [this] { OnTypeSelectorChangedByUser(); });
  connect(cb1->lineEdit(), &QLineEdit::textEdited, this, [this] { OnTypeSelectorChangedByUser(); });
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::OnFocusChanged);

  Edit1->installEventFilter(this);
  for (QWidget* widget : std::initializer_list<QWidget*>{sb3, sb4, Panel3, Panel4, LabelA, sbA, sbB,
                                                         sbE, sb2, sb0, Panel1}) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
  // Controls without a hint keep the hint as it is, also over their children.
  for (QWidget* widget : std::initializer_list<QWidget*>{rg1, cb1, sbx}) {
    widget->setAttribute(Qt::WA_NoMousePropagation);
  }
  qApp->installEventFilter(this);  // key preview
}

void MainWindow::LayOut() {
  // Panel1, Panel2 and the status bar keep their heights at the bottom; the
  // roster grid takes what is left.
  const int w = width();
  const int h = height();
  const int stb1_top = h - stb1_height_;
  const int panel2_top = stb1_top - panel2_height_;
  const int panel1_top = panel2_top - panel1_height_;
  sg1->setGeometry(0, 0, w, std::max(0, panel1_top));
  Panel1->setGeometry(0, panel1_top, w, panel1_height_);
  Panel2->setGeometry(0, panel2_top, w, panel2_height_);
  stb1->setGeometry(0, stb1_top, w, stb1_height_);
}

void MainWindow::Handle(const std::function<void()>& handler) { RunHandler(this, handler); }

// --- RosterWindow --------------------------------------------------------

bool MainWindow::IsShown() const { return isVisible(); }

bool MainWindow::IsForeground() const { return isActiveWindow(); }

void MainWindow::FocusRosterGrid() { sg1->setFocus(Qt::OtherFocusReason); }

// --- Start-up and close --------------------------------------------------

void MainWindow::FormCreate() {
  // 1: the application title is the window caption.
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  setWindowTitle(QApplication::applicationDisplayName());

  // 2: the hint label goes into the status bar.
  LabelStb0->move(2, 3);
  LabelStb0->resize(LabelStb0->width(), stb1->height() - 6);
  Colour(LabelStb0, QPalette::WindowText, FromGdi(kBlue));
  LabelStb0->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  LabelStb0->setFont(PointFont("MS UI Gothic", 11));
  LabelStb0->setParent(stb1);
  LabelStb0->show();
  LabelStb0->resize(360 - 5, LabelStb0->height());

  // 3: one colour for the panels and the status bar.
  FillColour(Panel1, FromGdi(kButtonPanelColour));
  for (QWidget* panel : std::initializer_list<QWidget*>{Panel2, Panel3, Panel4, stb1}) {
    FillColour(panel, FillColourOf(Panel1));
  }

  // 4: the activation guard follows the application's activation.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            Handle([this, state] {
              if (state == Qt::ApplicationActive) {
                AppActivate();
              } else {
                AppDeactivate();
              }
            });
          });

  // 5
  sg1->SetDefaultRowHeight(21);
  sg2->SetDefaultRowHeight(sg1->DefaultRowHeight());

  // 6: the closing-day box stands as the caption of the first option.
  Edit1->setParent(rg1);
  Edit1->move(24, 10);
  Edit1->show();

  // 7, 8
  SetUpAppDir(roster_, program_directory_);
  const WindowPosition position = ReadSettings(roster_);
  ShowRoster();
  MoveToStoredPosition(position);

  // 9, 10
  sb2Click();
  MakeEditNumeric(Edit1);

  // 11, 12
  ReadStaffList(roster_);
  sg1->SetDimensions(RosterGrid::kColumns, roster_.grid.RowCount());
  ReadTypeList(roster_);
  for (int i = 0; i < roster_.types.Count(); ++i) cb1->addItem(ToQString(roster_.types.TypeAt(i)));

  // 13
  WriteMarkCountHeader(roster_);
  sg1->SetDefaultColumnWidth(19);
  sg2->SetDefaultColumnWidth(19);

  // 14
  sb0->move(sb2->geometry().right() + 2, sb0->y());
  sb4->move(sb3->geometry().right() + 2, sb4->y());

  // 15-17
  WriteTypeHeaders(roster_);
  WriteTotalsLabels(roster_);
  SelectFirstType(roster_);
  ShowRoster();

  // 18
  sb0->setText(QString::fromUtf8("希望休"));
  sb2->setText(QString::fromUtf8("種別"));
  sb3->setText(QString::fromUtf8("職員リスト"));

  // 19
  sg1->SetColumnWidth(0, 70);
  sg2->SetColumnWidth(0, 70);
  for (int c = RosterGrid::kMarkCountColumn; c < RosterGrid::kColumns; ++c)
    sg1->SetColumnWidth(c, 21);

  // 20: measured while every row is still 21 high. The vertical line runs
  // from under the header row to the bottom of the last staff row.
  const int rows = roster_.grid.RowCount();
  PanelX->setGeometry(PanelX->x(), 43, 1, CellBottomEdge(*sg1, rows - 2) - 1);
  PanelY->resize(CellRightEdge(*sg1, RosterGrid::kColumns - 1) - 73, 1);
  sg1->SetRowHeight(0, 40);
  panel2_height_ = TotalsGrid::kRows * (sg2->DefaultRowHeight() + 1) + 5;
  LayOut();
  sg2->setGeometry(1, 1, CellRightEdge(*sg2, TotalsGrid::kColumns - 1) + 2,
                   CellBottomEdge(*sg2, TotalsGrid::kRows - 1) + 2);

  // 21, 22
  AdoptSampleFile(roster_);
  rotab::SwitchMonth(roster_, MonthStep::kNone);
}

void MainWindow::MoveToStoredPosition(const WindowPosition& position) {
  // A position stored while another monitor was attached may lie off every
  // screen now; the window then comes up where a first start puts it.
  WindowPosition target = position;
  const QRect frame(position.left, position.top, width(), height());
  bool on_a_screen = false;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(frame)) on_a_screen = true;
  }
  if (!on_a_screen) target = WindowPosition{};
  move(target.left, target.top);
}

void MainWindow::MakeEditNumeric(QLineEdit* edit) {
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setAlignment(Qt::AlignCenter);
  edit->setInputMethodHints(Qt::ImhDigitsOnly);
}

void MainWindow::FormClose() { rotab::WriteSettingsAtClose(roster_, WindowPosition{x(), y()}); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // A settings file that can't be written is reported; the window closes all
  // the same, or a read-only directory would keep it open for good.
  Handle([this] { FormClose(); });
  event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  WMGetMinMaxInfo();
  if (QWindow* window = windowHandle()) {
    connect(window, &QWindow::screenChanged, this, &MainWindow::WMGetMinMaxInfo, Qt::UniqueConnection);
  }
  // The window manager reports the frame only after it has placed the window.
  QTimer::singleShot(200, this, &MainWindow::WMGetMinMaxInfo);
}

void MainWindow::WMGetMinMaxInfo() {
  // Width fixed; height from a least height to 8/10 of the screen, frame
  // and title bar included.
  const int frame_height = isVisible() ? std::max(0, frameGeometry().height() - height()) : 0;
  const QScreen* current = screen();
  const int screen_height = current ? current->geometry().height() : 768;
  setMinimumWidth(kClientWidth);
  setMaximumWidth(kClientWidth);
  setMinimumHeight(kMinClientHeight);
  setMaximumHeight(std::max(kMinClientHeight, MaxTrackHeight(screen_height) - frame_height));
}

// --- What the core changed, shown ----------------------------------------

void MainWindow::ShowRoster() {
  syncing_ = true;
  const QSignalBlocker block_edit(Edit1);
  const QSignalBlocker block_cb1(cb1);
  const QSignalBlocker block_cb1_edit(cb1->lineEdit());

  LabelA->setText(QString::fromStdString(roster_.month_label));
  Colour(LabelA, QPalette::WindowText,
         roster_.month_label_is_current ? QColor(0, 0, 255) : QColor(0, 0, 128));

  (roster_.closing_rule == ClosingRule::kClosingDay ? rg1Item0 : rg1Item1)->setChecked(true);
  const QString closing_day = QString::fromStdString(roster_.closing_day);
  if (Edit1->text() != closing_day) Edit1->setText(closing_day);

  if (cb1->currentIndex() != roster_.type_selector.selected) cb1->setCurrentIndex(roster_.type_selector.selected);
  const QString shown = ToQString(roster_.type_selector.shown_text);
  if (cb1->currentText() != shown) cb1->setEditText(shown);

  // Only the down state: the mode buttons keep their colours until clicked.
  (roster_.input_mode == InputMode::kType ? sb2 : sb0)->setChecked(true);

  sg1->viewport()->update();
  sg2->viewport()->update();
  syncing_ = false;
}

void MainWindow::CopyGridCursorToRoster() {
  roster_.current.col = sg1->CurrentColumn();
  roster_.current.row = sg1->CurrentRow();
  const GridWidget::Selection s = sg1->CurrentSelection();
  roster_.current.selection = CellRange{s.left, s.top, s.right, s.bottom};
}

void MainWindow::CopyRosterCursorToGrid() {
  const GridCursor& cursor = roster_.current;
  if (cursor.col != sg1->CurrentColumn() || cursor.row != sg1->CurrentRow()) {
    sg1->SetCurrentCell(cursor.col, cursor.row);
  }
  const CellRange& r = cursor.selection;
  sg1->SetSelection(GridWidget::Selection{r.left, r.top, r.right, r.bottom});
}

// --- Buttons --------------------------------------------------------------

void MainWindow::sbAClick(QAbstractButton* sender) {
  const MonthStep step = sender->text().startsWith(u'<') ? MonthStep::kPrevious : MonthStep::kNext;
  try {
    rotab::SwitchMonth(roster_, step);
  } catch (...) {
    ShowRoster();  // the grids were cleared before the load failed
    throw;
  }
  ShowRoster();
}

void MainWindow::sbEClick() { SaveMonth(roster_); }

void MainWindow::sbxClick() {
  if (RunExport(roster_, program_directory_) == ExportResult::kInUse) {
    ShowCriticalMessage(this, QString::fromUtf8(kInUseCaption), QString::fromUtf8(kInUseMessage));
    return;
  }
  QCoreApplication::processEvents();
  popup_(ppm1, sbx->mapToGlobal(QPoint(0, 0)) + QPoint(20, -18));
}

void MainWindow::N1Click() {
  const std::string path = WorkbookPath(program_directory_);
  if (platform::FileExists(path)) open_document_(path);
}

void MainWindow::sb2Click() {
  const bool type_mode = sb2->isChecked();
  Colour(sb2, QPalette::ButtonText, FromGdi(type_mode ? kBlue : kGrey));
  Colour(sb0, QPalette::ButtonText, FromGdi(type_mode ? kGrey : kBlue));
}

void MainWindow::sb3Click(QAbstractButton* sender) {
  open_document_(roster_.app_dir + (sender == sb3 ? kStaffListFile : kTypeListFile));
}

void MainWindow::OnTypeSelectorChangedByUser() {
  if (syncing_) return;
  Handle([this] {
    roster_.type_selector.selected = cb1->currentIndex();
    roster_.type_selector.shown_text = ToCp932(cb1->currentText());
    rotab::TakeTypeSelectorText(roster_, roster_.type_selector.shown_text);
  });
}

void MainWindow::OnClosingRuleClicked(ClosingRule rule) {
  Handle([this, rule] {
    try {
      rotab::ChangeClosingRule(roster_, *this, rule);
    } catch (...) {
      ShowRoster();
      throw;
    }
  });
  ShowRoster();
}

// --- Painting -------------------------------------------------------------

void MainWindow::sg1DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                         GridWidget::CellState state) {
  const RosterGrid& grid = roster_.grid;
  // Every roster cell is written in the header's face: names and day cells too.
  painter.setFont(cell_font_);

  if (row == 0) {
    if (col == roster_.edit_col) {
      // The lines sit on the grid lines right of and below the edit cell; the
      // grid's client origin lies 1 pixel inside its border.
      MoveCrosshair(rect.x() + rect.width() + 1, std::nullopt);
      sg2->SetSelection(
          GridWidget::Selection{roster_.edit_col, 0, roster_.edit_col, TotalsGrid::kRows - 1});
    }
    painter.fillRect(rect,
                     FromGdi(col == roster_.edit_col ? kEditCellHeaderColour : kFixedCellColour));
    std::string text = grid.Text(col, 0);
    QColor colour = Qt::black;
    if (col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn) {
      if (text.find(kSaturday) != std::string::npos) {
        colour = FromGdi(kBlue);
      } else if (text.find(kSunday) != std::string::npos) {
        colour = FromGdi(kRed);
      }
    }
    // Short headers stand on the second line, under the day numbers' line.
    if (text.size() < 3) text = "\r\n" + text;
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, GridText(text));
    return;
  }

  if (col == 0) {
    if (row == roster_.edit_row) MoveCrosshair(std::nullopt, rect.y() + rect.height() + 1);
    painter.fillRect(rect,
                     FromGdi(row == roster_.edit_row ? kEditCellHeaderColour : kFixedCellColour));
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, GridText(grid.Text(col, row)));
    return;
  }

  const RequestMark mark = grid.Mark(col, row);
  std::uint32_t background = mark == 1 ? kMark1Colour : mark == 2 ? kMark2Colour : kValueCellColour;
  QColor text_colour = Qt::black;
  if (row == roster_.edit_row && state.selected) {
    background ^= kSelectionXor;
    text_colour = kHighlightText;
  }
  painter.fillRect(rect, FromGdi(background));
  painter.setPen(text_colour);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, GridText(grid.Text(col, row)));
}

void MainWindow::sg2DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                         GridWidget::CellState state) {
  painter.setPen(Qt::black);
  if (col == 0) {
    painter.setFont(label_font_);
    painter.fillRect(rect, FromGdi(kFixedCellColour));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     GridText(roster_.totals.Text(col, row)));
    return;
  }
  painter.setFont(cell_font_);
  painter.fillRect(rect,
                   FromGdi(state.selected ? kValueCellColour ^ kSelectionXor : kValueCellColour));
  painter.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                   GridText(roster_.totals.Text(col, row)));
  if (state.focused) {
    // A dotted rectangle drawn by inverting, as focus rectangles are.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
  }
}

void MainWindow::MoveCrosshair(std::optional<int> x, std::optional<int> y) {
  // Widgets moved while a paint cycle runs would not be repainted at their
  // new place, so the lines move as soon as the paint is done.
  if (x) crosshair_x_ = x;
  if (y) crosshair_y_ = y;
  if (crosshair_move_queued_) return;
  crosshair_move_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        crosshair_move_queued_ = false;
        if (crosshair_x_) PanelX->move(*crosshair_x_, PanelX->y());
        if (crosshair_y_) PanelY->move(PanelY->x(), *crosshair_y_);
        crosshair_x_.reset();
        crosshair_y_.reset();
      },
      Qt::QueuedConnection);
}

// --- Mouse and keys -------------------------------------------------------

void MainWindow::sg1MouseDown(Qt::MouseButton button, bool from_press, int x, int y) {
  if (button == Qt::LeftButton && roster_.activation_guard) return;
  if (from_press) {
    int col = -1;
    int row = -1;
    if (!sg1->CellAt(QPoint(x, y), &col, &row)) col = row = -1;
    roster_.edit_col = col;
    roster_.edit_row = row;
  }
  if (roster_.edit_col < RosterGrid::kFirstDayColumn ||
      roster_.edit_col > RosterGrid::kLastDayColumn || roster_.edit_row < 1) {
    return;
  }
  sg1->RepaintNow();
  CopyGridCursorToRoster();
  if (button == Qt::RightButton) {
    PickTypeFromCell(roster_);
    CopyRosterCursorToGrid();
  } else {
    ApplyCellEdit(roster_);
  }
  ShowRoster();
}

bool MainWindow::sg1SelectCell(int col, int row) {
  roster_.edit_col = col;
  roster_.edit_row = row;
  if (col > RosterGrid::kLastDayColumn) {
    // Beyond the days lie the counts: the current cell goes no further than
    // the last day column.
    if (sg1->CurrentColumn() != RosterGrid::kLastDayColumn)
      sg1->SetCurrentColumn(RosterGrid::kLastDayColumn);
    return false;
  }
  if (col >= 2 && row != 0) {
    sg1->RepaintNow();
    sg2->SetSelection(
        GridWidget::Selection{roster_.edit_col, 0, roster_.edit_col, TotalsGrid::kRows - 1});
  }
  return true;
}

void MainWindow::FormKeyDown(int& key) {
  QWidget* active = focusWidget();
  if (active == Edit1) return;
  if (active != nullptr && (active == cb1 || cb1->isAncestorOf(active))) {
    if (key != vk::kUp && key != vk::kDown) key = 0;
    return;
  }
  void (*command)(Roster&, int) = nullptr;
  int argument = 0;
  if (key == vk::kReturn || key == vk::kSpace) {
    command = [](Roster& r, int) { CmdToggleType(r); };
  } else if (key == vk::kDelete) {
    command = [](Roster& r, int) { CmdClearCell(r); };
  } else if (key >= vk::k1 && key < vk::k1 + TypeList::kMaxTypes) {
    command = CmdChooseType;
    argument = key - vk::k1 + 1;
  } else if (key >= vk::kNumpad1 && key < vk::kNumpad1 + TypeList::kMaxTypes) {
    command = CmdChooseType;
    argument = key - vk::kNumpad1 + 1;
  } else if (key == vk::kQ || key == vk::kW || key == vk::kE) {
    command = CmdMarkPreset;
    argument = key == vk::kQ ? 0 : key == vk::kW ? 1 : 2;
  } else {
    return;
  }
  // The command ends as a left press without a new edit cell would: held
  // back by the guard, and only on a day cell of a staff row.
  const bool applies = !roster_.activation_guard &&
                       roster_.edit_col >= RosterGrid::kFirstDayColumn &&
                       roster_.edit_col <= RosterGrid::kLastDayColumn && roster_.edit_row >= 1;
  CopyGridCursorToRoster();
  command(roster_, argument);
  ShowRoster();
  if (applies) sg1->RepaintNow();
}

void MainWindow::FormKeyPress(QChar& key) {
  QWidget* active = focusWidget();
  if (active != nullptr && (active == cb1 || cb1->isAncestorOf(active))) key = QChar();
}

bool MainWindow::sg1MouseWheelUp() { return true; }

bool MainWindow::sg1MouseWheelDown() { return true; }

void MainWindow::rg1Enter() {
  if (focusWidget() == Edit1) return;
  const QPoint pointer = QCursor::pos();
  const QRect frame = frameGeometry();
  if (pointer.x() - frame.x() > rg1->width() || pointer.y() - frame.y() < Panel1->y())
    FocusRosterGrid();
}

void MainWindow::OnFocusChanged(QWidget* old_focus, QWidget* new_focus) {
  const auto in_group = [this](QWidget* w) {
    return w != nullptr && (w == rg1 || rg1->isAncestorOf(w));
  };
  if (in_group(new_focus) && !in_group(old_focus) && QApplication::focusWidget() == new_focus) {
    Handle([this] { rg1Enter(); });
  }
}

bool MainWindow::HandleKeyPreview(QObject*, QKeyEvent* event) {
  int key = VirtualKeyOf(*event);
  Handle([this, &key] { FormKeyDown(key); });
  if (key == 0) return true;
  const QString text = event->text();
  if (!text.isEmpty()) {
    QChar character = text.front();
    Handle([this, &character] { FormKeyPress(character); });
    if (character.isNull()) return true;
  }
  return false;
}

// --- Activation guard -----------------------------------------------------

void MainWindow::AppDeactivate() { roster_.activation_guard = true; }

void MainWindow::AppActivate() {
  if (roster_.activation_guard && !Timer1->isActive()) Timer1->start();
}

void MainWindow::Timer1Timer() {
  Timer1->setInterval(Timer1->interval() == 130 ? 250 : 130);
  ++Timer1Tag;
  if (Timer1Tag == 2) {
    Timer1Tag = 0;
    Timer1->stop();
    roster_.activation_guard = false;
  }
}

// --- Status hints ---------------------------------------------------------

void MainWindow::SetHint(const char* utf8_text) { LabelStb0->setText(QString::fromUtf8(utf8_text)); }

void MainWindow::sb3MouseMove() { SetHint("職員リスト(編集)"); }
void MainWindow::sb4MouseMove() { SetHint("勤務形態種別(編集)"); }
void MainWindow::Panel3MouseMove() { SetHint("締日"); }
void MainWindow::LabelAMouseMove() { SetHint("対象年月"); }
void MainWindow::sbEMouseMove() { SetHint("当月保存"); }
void MainWindow::sb2MouseMove() { SetHint("種別/希望休 入力区分"); }

void MainWindow::Panel1MouseMove(int x) {
  if (x > cb1->x() - 5 && x < cb1->x() + cb1->width() + 5) SetHint("種別コンボボックス");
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
      if (first_receiver) return HandleKeyPreview(watched, static_cast<QKeyEvent*>(event));
      break;
    }
    case QEvent::MouseMove: {
      if (watched == sb3) {
        sb3MouseMove();
      } else if (watched == sb4) {
        sb4MouseMove();
      } else if (watched == Panel3 || watched == Panel4) {
        Panel3MouseMove();
      } else if (watched == LabelA || watched == sbA || watched == sbB) {
        LabelAMouseMove();
      } else if (watched == sbE) {
        sbEMouseMove();
      } else if (watched == sb2 || watched == sb0) {
        sb2MouseMove();
      } else if (watched == Panel1) {
        Panel1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
      }
      break;
    }
    case QEvent::FocusIn:
      if (watched == Edit1) {
        Handle([this] {
          try {
            EnterClosingDayBox(roster_, *this);
          } catch (...) {
            ShowRoster();
            throw;
          }
        });
        ShowRoster();
      }
      break;
    case QEvent::FocusOut:
      if (watched == Edit1) {
        Handle([this] { LeaveClosingDayBox(roster_); });
        sg1->viewport()->update();
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace rotab
