// MainWindow, the main window: the roster grid sg1 over the tool panel, the
// totals grid sg2 and the status bar. The window holds no roster data of its
// own; it shows the Roster and turns events into core operations. Every
// handler runs through RunHandler, so an error it raises is reported and the
// window goes on.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "session/session.h"
#include "core/roster_model.h"
#include "shell/qt/grid_widget.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QRadioButton;
class QTimer;
class QToolButton;

namespace rotab {

// Windows virtual-key codes of the keys the window reacts to.
namespace vk {
inline constexpr int kReturn = 13;
inline constexpr int kSpace = 32;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int k1 = 49;
inline constexpr int kNumpad1 = 97;
inline constexpr int kE = 69;
inline constexpr int kQ = 81;
inline constexpr int kW = 87;
}  // namespace vk

// The virtual-key code of a key event, as the key table reads it: the key's
// place, not the character that Shift gives it. 0 for keys the window ignores.
int VirtualKeyOf(const QKeyEvent& event);

// The tallest the window may be, frame included: 8/10 of the screen height.
int MaxTrackHeight(int screen_height);

// The fixed client width and the least client height of the window.
inline constexpr int kClientWidth = 872;
inline constexpr int kMinClientHeight = 450;

class MainWindow : public QWidget, public RosterWindow {
  Q_OBJECT

 public:
  // `program_directory`: the directory of the program file with a trailing
  // separator; every file the window reads or writes lives there.
  explicit MainWindow(std::string program_directory, QWidget* parent = nullptr);
  ~MainWindow() override;

  Roster& roster() { return roster_; }
  const std::string& program_directory() const { return program_directory_; }

  // RosterWindow
  bool IsShown() const override;
  bool IsForeground() const override;
  void FocusRosterGrid() override;

  // --- Handlers, named after control and event -----------------------------
  void FormCreate();
  void FormClose();
  void WMGetMinMaxInfo();

  void sbAClick(QAbstractButton* sender);
  void sbEClick();
  void sbxClick();
  void N1Click();
  void sb2Click();
  void sb3Click(QAbstractButton* sender);

  void sg1DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                   GridWidget::CellState state);
  void sg2DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                   GridWidget::CellState state);

  // `from_press`: a real press on the grid at (x, y); false for a keyboard
  // command, which keeps the edit cell.
  void sg1MouseDown(Qt::MouseButton button, bool from_press, int x, int y);
  bool sg1SelectCell(int col, int row);
  // `key` is a virtual-key code; set to 0 to discard the key.
  void FormKeyDown(int& key);
  // `key` is the typed character; set to 0 to discard it.
  void FormKeyPress(QChar& key);
  bool sg1MouseWheelUp();
  bool sg1MouseWheelDown();
  void rg1Enter();

  void AppActivate();
  void AppDeactivate();
  void Timer1Timer();

  void sb3MouseMove();
  void sb4MouseMove();
  void Panel3MouseMove();
  void LabelAMouseMove();
  void sbEMouseMove();
  void sb2MouseMove();
  void Panel1MouseMove(int x);

  // --- Seams for tests ----------------------------------------------------
  // Opens a file with the desktop's "open".
  using OpenDocumentFn = std::function<void(const std::string& path)>;
  void SetOpenDocumentForTesting(OpenDocumentFn fn) { open_document_ = std::move(fn); }
  // Shows the export's popup menu at a screen point.
  using PopupFn = std::function<void(QMenu* menu, const QPoint& screen_point)>;
  void SetPopupForTesting(PopupFn fn) { popup_ = std::move(fn); }

  // --- Controls ------------------------------------------------------------
  GridWidget* sg1 = nullptr;
  GridWidget* sg2 = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QGroupBox* rg1 = nullptr;
  QRadioButton* rg1Item0 = nullptr;
  QRadioButton* rg1Item1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QToolButton* sb3 = nullptr;
  QToolButton* sb4 = nullptr;
  QComboBox* cb1 = nullptr;
  QToolButton* sb2 = nullptr;
  QToolButton* sb0 = nullptr;
  QLabel* LabelA = nullptr;
  QToolButton* sbA = nullptr;
  QToolButton* sbB = nullptr;
  QToolButton* sbE = nullptr;
  QToolButton* sbx = nullptr;
  QFrame* stb1 = nullptr;
  QLabel* LabelStb0 = nullptr;
  QWidget* PanelX = nullptr;
  QWidget* PanelY = nullptr;
  QTimer* Timer1 = nullptr;
  int Timer1Tag = 0;
  QMenu* ppm1 = nullptr;
  QAction* N1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void LayOut();
  void Handle(const std::function<void()>& handler);
  // Shows what the core changed: month label, closing rule, type selector,
  // mode buttons, both grids.
  void ShowRoster();
  void CopyGridCursorToRoster();
  void CopyRosterCursorToGrid();
  void MoveToStoredPosition(const WindowPosition& position);
  void MakeEditNumeric(QLineEdit* edit);
  void SetHint(const char* utf8_text);
  void MoveCrosshair(std::optional<int> x, std::optional<int> y);
  bool HandleKeyPreview(QObject* watched, QKeyEvent* event);
  void OnFocusChanged(QWidget* old_focus, QWidget* new_focus);
  void OnTypeSelectorChangedByUser();
  void OnClosingRuleClicked(ClosingRule rule);

  std::string program_directory_;
  Roster roster_;
  QFont cell_font_;   // every cell of both grids
  QFont label_font_;  // the totals grid's row labels
  QButtonGroup* mode_group_ = nullptr;
  QButtonGroup* rule_group_ = nullptr;
  int panel1_height_ = 40;
  int panel2_height_ = 200;
  int stb1_height_ = 27;
  bool syncing_ = false;
  std::optional<int> crosshair_x_;
  std::optional<int> crosshair_y_;
  bool crosshair_move_queued_ = false;
  OpenDocumentFn open_document_;
  PopupFn popup_;
};

}  // namespace rotab
