// The main window without a toolkit: everything the window decides. A shell
// (Qt, Win32) builds its controls at the layout's rectangles, forwards every
// event to one of the event functions below, paints each cell as
// PaintRosterCell / PaintTotalsCell say, and does what the model asks through
// WindowShell. Every event runs inside the error report: an error it raises
// is shown in a message box captioned "ロタブ" and the window goes on.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/roster_model.h"
#include "core/rule_checks.h"
#include "core/work_conditions.h"
#include "print/page_model.h"
#include "session/session.h"
#include "window/activation_guard.h"
#include "window/cell_look.h"
#include "window/conditions_dialog_model.h"
#include "window/geometry.h"
#include "window/grid_model.h"
#include "window/hints.h"
#include "window/layout.h"
#include "window/print_settings_dialog_model.h"

namespace rotab {

// Where the keyboard focus is, as far as the keys go.
enum class KeyFocus { kClosingDayBox, kTypeSelector, kElsewhere };

enum class MessageIcon { kError, kInformation };

// Windows virtual-key codes: the keys the window reacts to.
namespace vk {
inline constexpr int kReturn = 13;
inline constexpr int kSpace = 32;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int k1 = 49;
inline constexpr int kA = 65;
inline constexpr int kE = 69;
inline constexpr int kP = 80;
inline constexpr int kQ = 81;
inline constexpr int kW = 87;
inline constexpr int kY = 89;
inline constexpr int kZ = 90;
inline constexpr int kNumpad1 = 97;
}  // namespace vk

// What a grid control tells about a cell it asks to be painted.
using CellState = GridModel::CellState;

// A cell of a grid.
struct CellRef {
  int col = 0;
  int row = 0;
  bool operator==(const CellRef&) const = default;
};

// What the window model asks of a toolkit shell.
class WindowShell {
 public:
  virtual ~WindowShell() = default;

  virtual bool IsShown() const = 0;       // false until the window is first shown
  virtual bool IsForeground() const = 0;  // the platform's foreground window
  virtual void FocusRosterGrid() = 0;

  // The roster grid control keeps its current cell and selection.
  virtual GridCursor RosterCursor() const = 0;
  virtual void SetRosterCursor(const GridCursor& cursor) = 0;
  // Asks the grid to make a column current in its current row; the grid runs
  // its select-cell step for it.
  virtual void SetRosterCurrentColumn(int col) = 0;
  // A roster cell's rectangle in the grid's client area; empty when it is
  // scrolled out of view.
  virtual Rect RosterCellRect(int col, int row) const = 0;
  // The cell under a point of the roster grid's client area.
  virtual std::optional<std::pair<int, int>> RosterCellAt(const Point& point) const = 0;
  // How wide a grid text (CP932) is drawn in a role's font, in the grids'
  // pixels: its widest line, CR LF breaking lines.
  virtual int TextWidth(FontRole role, const std::string& text) const = 0;
  // Marks cells for the grids' next paint cycle; only these change.
  virtual void InvalidateRosterCells(const std::vector<CellRef>& cells) = 0;
  virtual void InvalidateTotalsColumns(const std::vector<int>& columns) = 0;
  // Marks both grids whole (a month loaded, the headers rebuilt).
  virtual void InvalidateGrids() = 0;
  // Selects cells of the totals grid; it repaints them in its own paint cycle.
  virtual void SetTotalsSelection(const CellRange& range) = 0;
  // Moves the crosshair lines (in the roster grid control's coordinates), at
  // once, or when a paint cycle runs once it has ended.
  virtual void MoveCrosshair(std::optional<int> x, std::optional<int> y) = 0;

  virtual void SetGuardTimer(const ActivationGuard::Timer& timer) = 0;
  // Texts in UTF-8; an error box has one OK button.
  virtual void ShowMessage(MessageIcon icon, const std::string& caption,
                           const std::string& text) = 0;
  // Opens the export's menu at the export button's top left corner plus
  // `offset`, after the pending window messages are handled.
  virtual void ShowExportMenu(const Point& offset) = 0;
  // Opens a file with the desktop's "open"; the result is not checked.
  virtual void OpenDocument(const std::string& path) = 0;
  // Opens the toolkit's print dialog (with a preview where it has one); the
  // pages it prints are the model's PrintPages for the printer's area.
  virtual void ShowPrintDialog() = 0;
  // Opens the print button's menu at the mouse pointer: kPrintMenuPrint
  // leads to PrintClicked, kPrintMenuSettings to PrintSettingsClicked.
  virtual void ShowPrintMenu() = 0;
  // Shows the print settings dialog and returns once it is closed: by OK
  // after dialog.Accept() answered no problem, or by キャンセル.
  virtual void RunPrintSettingsDialog(PrintSettingsDialogModel& dialog) = 0;
  // The model's state changed: month label, closing rule and day, type
  // selector, mode buttons, hint, unsaved marker, shortfall summary. The
  // grids are told apart.
  virtual void Refresh() = 0;
  // Shows the work conditions dialog and returns once it is closed: by OK
  // after dialog.Accept() answered no problem, or by キャンセル.
  virtual void RunConditionsDialog(ConditionsDialogModel& dialog) = 0;
};

class MainWindowModel {
 public:
  // `program_directory`: the directory of the program file with a trailing
  // separator; every file the window reads or writes lives there.
  MainWindowModel(WindowShell& shell, std::string program_directory);
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  // The window's frame as the platform draws it: on some screen the stored
  // position must leave enough of the title bar to grab, and the whole frame
  // is kept within that screen's work area.
  struct Frame {
    int width = kClientWidth;
    int title_bar_height = 24;
    int height = kFirstClientHeight + 24;
  };

  // The start-up: settings, lists, headers and the current month. The
  // layout is known afterwards. `screens`: the screens' work areas.
  WindowPosition Start(const std::vector<Rect>& screens, const Frame& frame);
  // The window is shown for the first time: what the start-up has to tell
  // (a list or month file read only in part) is told now.
  void Shown();

  const std::string& program_directory() const { return program_directory_; }
  Roster& roster() { return roster_; }
  const Roster& roster() const { return roster_; }
  const WindowLayout& layout() const { return layout_; }
  const ActivationGuard& guard() const { return guard_; }
  const std::string& hint() const { return hint_; }  // UTF-8
  Colour MonthLabelColour() const;
  Colour TypeModeButtonColour() const;
  Colour MarkModeButtonColour() const;
  // The roster differs from what was last loaded or saved: the status bar's
  // second panel says "未保存".
  bool HasUnsavedEdits() const { return history_.IsUnsaved(); }

  // --- Work conditions -----------------------------------------------------
  // As read at start-up or last accepted in the dialog.
  const WorkConditions& conditions() const { return conditions_; }
  // The conditions against the type list, and the needs of the period shown.
  const ResolvedConditions& resolved_conditions() const { return resolved_; }
  const PeriodNeeds& period_needs() const { return needs_; }
  // The summary right of the totals grid: "不足 3日・5人" or "不足なし" (UTF-8),
  // dark red while some day lacks staff; a second line counts the days short
  // of each skill: "リーダー不足 2日".
  std::string ShortfallSummaryText() const;
  Colour ShortfallSummaryColour() const;
  // How many staff of type `type` day column `col` lacks, as last counted.
  int MissingOnDay(int col, int type) const;
  // The rules of each staff row's counts that the roster breaks, as last
  // counted: the per-staff totals mark them and their hint names them.
  const std::vector<RuleBreak>& count_breaks() const { return count_breaks_; }
  // The rules a per-staff count cell breaks (UTF-8), "" for none.
  std::string CountCellBreaks(int col, int row) const;

  // --- The roster grid ---------------------------------------------------
  // A press on the roster grid, after the grid's own handling (focus, current
  // cell, selection). `point` in the grid's client coordinates.
  void RosterPressed(MouseButton button, const Point& point);
  // The roster grid is about to make a cell current; false refuses it.
  bool RosterCellSelecting(int col, int row);
  // The mouse moved over the roster grid, any button held or none; `point`
  // in the grid's client coordinates. Over a holiday's day header the hint
  // names the holiday; over a cell whose text is too wide for it, the hint
  // shows the whole text.
  void RosterMouseMoved(const Point& point);
  // What a cell looks like in its rectangle: a text too wide for it is drawn
  // from its first character.
  CellLook PaintRosterCell(int col, int row, const Rect& rect, CellState state);
  CellLook PaintTotalsCell(int col, int row, const Rect& rect, CellState state) const;
  // The same without the rectangle: the text as centred as the grid has it.
  CellLook PaintTotalsCell(int col, int row, CellState state) const;
  // The wheel over either grid: handled, and nothing scrolls.
  bool WheelTurned() const { return true; }

  // --- Keys --------------------------------------------------------------
  // A key went down, before the focused control sees it. True: the key is
  // discarded. Ctrl+Z undoes the last edit, Ctrl+Y and Ctrl+Shift+Z redo it;
  // Ctrl+P prints.
  bool KeyDown(int virtual_key, KeyFocus focus, bool ctrl, bool shift);
  // A character was typed. True: it is discarded.
  bool CharacterTyped(KeyFocus focus) const;
  // Ctrl+A in the closing-day box selects all of its text, so that the
  // digits typed next replace the closing day; the shell selects it and
  // discards the key. Every other key in the box is the box's own.
  bool KeySelectsClosingDayText(int virtual_key, KeyFocus focus, bool ctrl) const;
  // The focus entered the closing-rule group from outside. `pointer`: the
  // mouse pointer relative to the window's frame (title bar included).
  void RuleGroupEntered(KeyFocus focus, const Point& pointer);

  // --- Activation --------------------------------------------------------
  void Activated();
  void Deactivated();
  void GuardTimerTicked();

  // --- Controls ----------------------------------------------------------
  void MouseMoved(HintArea area, int x);
  void MonthButtonClicked(MonthStep step);
  void SaveClicked();
  void ExportClicked();
  void OpenWorkbookClicked();
  // The print button or Ctrl+P: the print dialog opens. Printing writes no
  // file of the program's.
  void PrintClicked();
  // Where printing goes on a system with `printer_count` printers. With
  // none, there is nothing to choose: printing asks at once for a PDF file,
  // suggested beside the month's file under its name ("202612.pdf"). With
  // one or more: no file, the print dialog offers them.
  std::optional<std::string> PdfFileWithoutPrinter(int printer_count) const;
  // The printed pages of the roster as it stands, for a printer's area;
  // none, after the error is reported, for an area with no room.
  std::vector<PrintPage> PrintPages(const PrintArea& area);
  // The printer refused the document: the user is told.
  void PrintFailed();
  // The right button on the print button: its menu opens.
  void PrintButtonRightClicked();
  // "印刷の設定...": the dialog for the team's name and the stamp boxes; OK
  // writes them to the settings file, and the pages printed next show them.
  void PrintSettingsClicked();
  // As read at start-up or last accepted in the dialog.
  const PrintOptions& print_options() const { return print_options_; }
  void StaffListClicked();
  void TypeListClicked();
  // The "勤務条件" button: the dialog; OK writes "need.txt" and recounts.
  void ConditionsClicked();
  // The "自動作成" button: the roster assistant fills every empty day cell of
  // the named staff rows, as one step of the history, and a message tells
  // what could not be met or that every need is met.
  void AutoFillClicked();
  void ModeButtonClicked(InputMode mode);
  // The user chose an entry or typed into the type selector.
  void TypeSelectorChanged(int selected, const std::string& text_cp932);
  // The closing-day box's text changed; answers the text it must show: the
  // text before when the new one is not one or two digits, "20" for a day
  // above 28, the text as it stands otherwise ("" and "0" included, which
  // become "1" when the box loses the focus).
  std::string ClosingDayEdited(const std::string& text);
  void ClosingDayBoxEntered();
  void ClosingDayBoxLeft();
  void ClosingRuleClicked(ClosingRule rule);
  // The window closes at `position`: the settings are written.
  void Closing(const WindowPosition& position);

 private:
  class SessionWindow;
  // Runs one event; what it raises is reported. The shell refreshes after.
  void Run(const std::function<void()>& event);
  // Tells each of the roster's notices once.
  void TellNotices();
  void ApplyKeyCommand(const std::function<void()>& command);
  // Runs an edit and keeps what it did to the edit cell and the current cell
  // as one step of the history.
  void RecordEdit(const GridCursor& current, const std::function<void()>& edit);
  void UndoOrRedo(bool redo);
  void ResetHistoryAfterReload();
  // Shows a hint in the status bar; no value leaves the hint as it is.
  void ShowHint(std::optional<std::string_view> hint);

  // What must be repainted. An edit changes its cell, that staff row's
  // counts and that day's totals; a move of the edit cell changes the lit
  // header and name (which carry the crosshair and the totals selection) and
  // the highlighted part of the selection in the rows it leaves and enters.
  void NoteCellEdited(int col, int row);
  void NoteEverythingChanged();
  // The cells whose look changed with the edit cell since it was last shown.
  std::vector<CellRef> EditCellMoves();
  // Marks for repainting what a move of the edit cell changed: the grid
  // paints it with the cells it repaints itself, in one paint cycle.
  void ShowEditCell();
  // Hands the shell what the event changed.
  void FlushRepaints();
  void ShowGuardTimer();
  // The needs of the period and every day's shortfall, counted anew.
  void RecountShortfall();
  // One day's shortfall, after an edit of that day.
  void RecountShortfallOfDay(int col);
  // The staff's counts and the skill cover, against the rules.
  void RecountRuleBreaks();
  void ApplyConditions(const WorkConditions& conditions);

  WindowShell& shell_;
  std::string program_directory_;
  Roster roster_;
  WindowLayout layout_;
  ActivationGuard guard_;
  EditHistory history_;
  std::vector<CellRef> changed_roster_cells_;
  std::vector<int> changed_totals_columns_;
  bool everything_changed_ = false;
  // The edit cell as the roster grid last showed it.
  int shown_edit_col_ = -1;
  int shown_edit_row_ = -1;
  std::string hint_;
  // The mode whose button was last clicked: key commands change the mode
  // but not the buttons' colours.
  InputMode coloured_mode_ = InputMode::kType;
  WorkConditions conditions_;
  PrintOptions print_options_;
  // need.txt as read at the start or last written; none when it was not read
  // whole. A write over it keeps it aside when it is none or differs on disk.
  std::optional<FileAsRead> conditions_as_read_;
  // What the last write of need.txt has to tell (CP932), shown once the
  // dialog is closed.
  std::string conditions_saved_message_;
  ResolvedConditions resolved_;
  PeriodNeeds needs_;
  // missing_[col][type]: what each day lacks, kept up to date by day.
  std::array<std::array<int, TypeList::kMaxTypes>, RosterGrid::kLastDayColumn + 1> missing_{};
  std::vector<StaffRules> staff_rules_;  // by staff row - 1
  std::vector<RuleBreak> count_breaks_;
  std::vector<int> skill_short_days_;  // by skill
  bool rule_breaks_stale_ = false;
};

}  // namespace rotab
