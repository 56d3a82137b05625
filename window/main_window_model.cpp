#include "window/main_window_model.h"

#include <algorithm>
#include <exception>

#include "core/edit_operations.h"
#include "export/export_command.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/print_settings.h"
#include "session/window_position.h"
#include "storage/conditions_file.h"
#include "storage/month_file.h"
#include "window/messages.h"

namespace rotab {
namespace {

bool IsDayColumn(int col) {
  return col >= RosterGrid::kFirstDayColumn && col <= RosterGrid::kLastDayColumn;
}

CellRange TotalsColumn(int col) { return {col, 0, col, TotalsGrid::kRows - 1}; }

}  // namespace

// What the session asks of the window, answered by the shell.
class MainWindowModel::SessionWindow : public RosterWindow {
 public:
  explicit SessionWindow(WindowShell& shell) : shell_(shell) {}
  bool IsShown() const override { return shell_.IsShown(); }
  bool IsForeground() const override { return shell_.IsForeground(); }
  void FocusRosterGrid() override { shell_.FocusRosterGrid(); }

 private:
  WindowShell& shell_;
};

MainWindowModel::MainWindowModel(WindowShell& shell, std::string program_directory)
    : shell_(shell),
      program_directory_(std::move(program_directory)),
      layout_(StartupLayout(roster_.grid.RowCount())) {
  roster_.activation_guard = guard_.holds_left_presses();
}

void MainWindowModel::Run(const std::function<void()>& event) {
  try {
    event();
  } catch (const std::exception& error) {
    // The grids may have changed before the error: show them as they are.
    FlushRepaints();
    shell_.Refresh();
    shell_.ShowMessage(MessageIcon::kError, kApplicationTitle, ErrorReportText(error.what()));
  }
  FlushRepaints();
  shell_.Refresh();
  if (shell_.IsShown()) TellNotices();
}

void MainWindowModel::TellNotices() {
  // A message box runs its own message loop: take the notices first.
  const std::vector<std::string> notices = std::move(roster_.notices);
  roster_.notices.clear();
  // The program's own texts, whole sentences or lists: they stand as they
  // are, without the full stop the error report gives a system's reason.
  for (const std::string& notice : notices) {
    shell_.ShowMessage(MessageIcon::kError, kApplicationTitle, platform::Cp932ToUtf8(notice));
  }
}

void MainWindowModel::Shown() { TellNotices(); }

// --- Repainting -------------------------------------------------------------

void MainWindowModel::NoteCellEdited(int col, int row) {
  changed_roster_cells_.push_back({col, row});
  for (int c = RosterGrid::kMarkCountColumn; c < RosterGrid::kColumns; ++c)
    changed_roster_cells_.push_back({c, row});
  if (IsDayColumn(col)) {
    changed_totals_columns_.push_back(col);
    RecountShortfallOfDay(col);
    // Counted once for all the cells of the event, when it is flushed.
    rule_breaks_stale_ = true;
  }
}

void MainWindowModel::NoteEverythingChanged() { everything_changed_ = true; }

std::vector<CellRef> MainWindowModel::EditCellMoves() {
  std::vector<CellRef> cells;
  const int col = roster_.edit_col;
  const int row = roster_.edit_row;
  if (col != shown_edit_col_) {
    cells.push_back({shown_edit_col_, 0});
    cells.push_back({col, 0});
  }
  if (row != shown_edit_row_) {
    cells.push_back({0, shown_edit_row_});
    cells.push_back({0, row});
    const CellRange selection = shell_.RosterCursor().selection;
    for (int r : {shown_edit_row_, row}) {
      if (r < selection.top || r > selection.bottom) continue;
      for (int c = selection.left; c <= selection.right; ++c) cells.push_back({c, r});
    }
  }
  // The lit header and name carry the crosshair lines and the totals
  // selection, which their paint moves too; moved now, the lines are
  // repainted in the same paint cycle as the cells.
  if (col != shown_edit_col_ && col >= 0 && col < RosterGrid::kColumns) {
    if (const Rect header = shell_.RosterCellRect(col, 0); !header.IsEmpty()) {
      shell_.MoveCrosshair(header.Right() + 1, std::nullopt);
      shell_.SetTotalsSelection(TotalsColumn(col));
    }
  }
  if (row != shown_edit_row_ && row >= 1 && row < roster_.grid.RowCount()) {
    if (const Rect name = shell_.RosterCellRect(0, row); !name.IsEmpty())
      shell_.MoveCrosshair(std::nullopt, name.Bottom() + 1);
  }
  shown_edit_col_ = col;
  shown_edit_row_ = row;
  std::erase_if(cells, [this](const CellRef& cell) {
    return cell.col < 0 || cell.row < 0 || cell.col >= RosterGrid::kColumns ||
           cell.row >= roster_.grid.RowCount();
  });
  return cells;
}

void MainWindowModel::ShowEditCell() {
  const std::vector<CellRef> cells = EditCellMoves();
  if (!cells.empty()) shell_.InvalidateRosterCells(cells);
}

void MainWindowModel::FlushRepaints() {
  if (everything_changed_) {
    everything_changed_ = false;
    // A new month or period: new day classes, new counts.
    RecountShortfall();
    changed_roster_cells_.clear();
    changed_totals_columns_.clear();
    shown_edit_col_ = roster_.edit_col;
    shown_edit_row_ = roster_.edit_row;
    shell_.InvalidateGrids();
    return;
  }
  if (rule_breaks_stale_) RecountRuleBreaks();
  std::vector<CellRef> cells = EditCellMoves();
  cells.insert(cells.end(), changed_roster_cells_.begin(), changed_roster_cells_.end());
  changed_roster_cells_.clear();
  if (!cells.empty()) shell_.InvalidateRosterCells(cells);
  if (!changed_totals_columns_.empty()) {
    shell_.InvalidateTotalsColumns(changed_totals_columns_);
    changed_totals_columns_.clear();
  }
}

WindowPosition MainWindowModel::Start(const std::vector<Rect>& screens, const Frame& frame) {
  WindowPosition stored;
  Run([&] {
    SetUpDataDirectory(roster_, program_directory_);
    RemoveStaleTemporaryFiles(roster_);
    stored = ReadSettings(roster_);
    print_options_ = ReadPrintOptions(roster_);
    ReadStaffList(roster_);
    ReadTypeList(roster_);
    conditions_ = LoadConditions(roster_.app_dir, roster_.notices, &conditions_as_read_);
    if (auto notice = MissingNamesNotice(conditions_, roster_.types))
      roster_.notices.push_back(*notice);
    if (auto notice = MissingStaffNotice(conditions_, roster_.grid))
      roster_.notices.push_back(*notice);
    WriteMarkCountHeader(roster_);
    WriteTypeHeaders(roster_);
    WriteTotalsLabels(roster_);
    SelectFirstType(roster_);
    AdoptSampleFile(roster_);
    SwitchMonth(roster_, MonthStep::kNone);
    NoteEverythingChanged();
  });
  history_.Reset(roster_);
  layout_ = StartupLayout(roster_.grid.RowCount());
  // A position stored while another screen was attached may leave the
  // window where it can't be grabbed; it then comes up where a first start
  // puts it.
  std::vector<ScreenArea> areas;
  for (const Rect& screen : screens)
    areas.push_back({screen.x, screen.y, screen.width, screen.height});
  return KeepOnScreen(PositionToUse(stored, frame.width, frame.title_bar_height, areas),
                      frame.width, frame.height, areas);
}

Colour MainWindowModel::MonthLabelColour() const {
  return roster_.month_label_is_current ? colours::kBlue : colours::kNavy;
}

Colour MainWindowModel::TypeModeButtonColour() const {
  return coloured_mode_ == InputMode::kType ? colours::kBlue : colours::kGrey;
}

Colour MainWindowModel::MarkModeButtonColour() const {
  return coloured_mode_ == InputMode::kMark ? colours::kBlue : colours::kGrey;
}

// --- The roster grid ------------------------------------------------------

void MainWindowModel::RosterPressed(MouseButton button, const Point& point) {
  Run([&] {
    if (button == MouseButton::kLeft && roster_.activation_guard) return;
    const auto cell = shell_.RosterCellAt(point);
    roster_.edit_col = cell ? cell->first : -1;
    roster_.edit_row = cell ? cell->second : -1;
    if (!IsDayColumn(roster_.edit_col) || roster_.edit_row < 1) return;
    // The crosshair and the highlights move to the pressed cell first.
    ShowEditCell();
    const GridCursor current = shell_.RosterCursor();
    roster_.current = current;
    if (button == MouseButton::kRight) {
      PickTypeFromCell(roster_);
      shell_.SetRosterCursor(roster_.current);
    } else {
      RecordEdit(current, [this] { ApplyCellEdit(roster_); });
    }
  });
}

bool MainWindowModel::RosterCellSelecting(int col, int row) {
  roster_.edit_col = col;
  roster_.edit_row = row;
  if (col > RosterGrid::kLastDayColumn) {
    // Beyond the days lie the counts: the current cell goes no further than
    // the last day column.
    if (shell_.RosterCursor().col != RosterGrid::kLastDayColumn)
      shell_.SetRosterCurrentColumn(RosterGrid::kLastDayColumn);
    return false;
  }
  // The first day column is left as the grid paints it: the crosshair stays
  // until the next full repaint.
  if (col >= 2 && row != 0) {
    ShowEditCell();
    shell_.SetTotalsSelection(TotalsColumn(col));
  }
  return true;
}

void MainWindowModel::RosterMouseMoved(const Point& point) {
  const auto cell = shell_.RosterCellAt(point);
  if (!cell) return;
  const auto [col, row] = *cell;
  if (const std::string breaks = CountCellBreaks(col, row); !breaks.empty()) {
    ShowHint(breaks);
    return;
  }
  if (const std::optional<std::string> hint = RosterCellHint(roster_, col, row)) {
    ShowHint(*hint);
    return;
  }
  const CellLook look = RosterCellLook(roster_, col, row, false);
  if (look.text.empty() ||
      TextFitsCell(shell_.TextWidth(look.font, look.text), shell_.RosterCellRect(col, row).width))
    return;
  // A header's line break is no part of the name.
  std::string text = look.text;
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 2);
  ShowHint(platform::Cp932ToUtf8(text));
}

CellLook MainWindowModel::PaintRosterCell(int col, int row, const Rect& rect, CellState state) {
  // The lines sit on the grid lines right of and below the edit cell; the
  // grid's client area lies 1 pixel inside its border.
  if (row == 0 && col == roster_.edit_col) {
    shell_.MoveCrosshair(rect.Right() + 1, std::nullopt);
    shell_.SetTotalsSelection(TotalsColumn(col));
  } else if (col == RosterGrid::kNameColumn && row != 0 && row == roster_.edit_row) {
    shell_.MoveCrosshair(std::nullopt, rect.Bottom() + 1);
  }
  CellLook look = RosterCellLook(
      roster_, col, row, state.selected,
      col >= RosterGrid::kFirstTypeCountColumn && !CountCellBreaks(col, row).empty());
  if (!look.text.empty()) FitTextToCell(look, shell_.TextWidth(look.font, look.text), rect.width);
  return look;
}

CellLook MainWindowModel::PaintTotalsCell(int col, int row, const Rect& rect,
                                          CellState state) const {
  CellLook look = PaintTotalsCell(col, row, state);
  if (!look.text.empty()) FitTextToCell(look, shell_.TextWidth(look.font, look.text), rect.width);
  return look;
}

CellLook MainWindowModel::PaintTotalsCell(int col, int row, CellState state) const {
  return TotalsCellLook(roster_, col, row, state.selected, state.focused,
                        row >= 1 && MissingOnDay(col, row - 1) > 0);
}

// --- Keys -----------------------------------------------------------------

bool MainWindowModel::KeyDown(int key, KeyFocus focus, bool ctrl, bool shift) {
  // Keys in the closing-day box go to the box; the type selector takes only
  // Up and Down, so that nothing can be typed into it.
  if (focus == KeyFocus::kClosingDayBox) return false;
  // Printing is no edit either: neither the guard nor the mode holds it back.
  if (ctrl && key == vk::kP) {
    PrintClicked();
    return true;
  }
  if (focus == KeyFocus::kTypeSelector) return key != vk::kUp && key != vk::kDown;
  // Undo and redo are no edits of a cell under the pointer, so the guard
  // does not hold them back.
  if (ctrl && (key == vk::kZ || key == vk::kY)) {
    UndoOrRedo(key == vk::kY || shift);
    return true;
  }

  if (key == vk::kReturn || key == vk::kSpace) {
    ApplyKeyCommand([this] { CmdToggleType(roster_); });
  } else if (key == vk::kDelete) {
    ApplyKeyCommand([this] { CmdClearCell(roster_); });
  } else if (key >= vk::k1 && key < vk::k1 + TypeList::kMaxTypes) {
    ApplyKeyCommand([this, key] { CmdChooseType(roster_, key - vk::k1 + 1); });
  } else if (key >= vk::kNumpad1 && key < vk::kNumpad1 + TypeList::kMaxTypes) {
    ApplyKeyCommand([this, key] { CmdChooseType(roster_, key - vk::kNumpad1 + 1); });
  } else if (key == vk::kQ || key == vk::kW || key == vk::kE) {
    const int preset = key == vk::kQ ? 0 : key == vk::kW ? 1 : 2;
    ApplyKeyCommand([this, preset] { CmdMarkPreset(roster_, preset); });
  }
  // A command key goes on to the focused control, where it does nothing more.
  return false;
}

void MainWindowModel::ApplyKeyCommand(const std::function<void()>& command) {
  Run([&] {
    // The command ends as a left press without a new edit cell would: held
    // back by the guard, and only on a day cell of a staff row.
    const bool applies =
        !roster_.activation_guard && IsDayColumn(roster_.edit_col) && roster_.edit_row >= 1;
    const GridCursor current = shell_.RosterCursor();
    roster_.current = current;
    RecordEdit(current, command);
    if (applies) ShowEditCell();
  });
}

void MainWindowModel::RecordEdit(const GridCursor& current, const std::function<void()>& edit) {
  // The edit changes at most the edit cell and the current cell; what it
  // changed is repainted with the counts it changed.
  const auto commit = [&] {
    for (const auto& [col, row] : history_.Commit(roster_)) NoteCellEdited(col, row);
  };
  history_.Begin(roster_, {{roster_.edit_col, roster_.edit_row}, {current.col, current.row}});
  try {
    edit();
  } catch (...) {
    commit();
    throw;
  }
  commit();
}

void MainWindowModel::UndoOrRedo(bool redo) {
  Run([&] {
    const auto changed = redo ? history_.Redo(roster_) : history_.Undo(roster_);
    for (const auto& [col, row] : changed) NoteCellEdited(col, row);
    if (changed.empty()) return;
    // The changed cell becomes current, so the user sees what changed.
    shell_.SetRosterCursor(roster_.current);
    ShowEditCell();
  });
}

bool MainWindowModel::CharacterTyped(KeyFocus focus) const {
  return focus == KeyFocus::kTypeSelector;
}

bool MainWindowModel::KeySelectsClosingDayText(int key, KeyFocus focus, bool ctrl) const {
  return focus == KeyFocus::kClosingDayBox && ctrl && key == vk::kA;
}

void MainWindowModel::RuleGroupEntered(KeyFocus focus, const Point& pointer) {
  if (focus == KeyFocus::kClosingDayBox) return;
  // Focus that reaches the group by Tab goes back to the roster, unless the
  // pointer rests on the group, as when an option is clicked.
  if (pointer.x > layout_.rule_group.width || pointer.y < layout_.tool_panel.y)
    shell_.FocusRosterGrid();
}

// --- Activation -----------------------------------------------------------

void MainWindowModel::ShowGuardTimer() {
  roster_.activation_guard = guard_.holds_left_presses();
  shell_.SetGuardTimer(guard_.timer());
}

void MainWindowModel::Activated() {
  guard_.Activate();
  ShowGuardTimer();
}

void MainWindowModel::Deactivated() {
  guard_.Deactivate();
  ShowGuardTimer();
}

void MainWindowModel::GuardTimerTicked() {
  guard_.Tick();
  ShowGuardTimer();
}

// --- Controls -------------------------------------------------------------

void MainWindowModel::MouseMoved(HintArea area, int x) { ShowHint(HintFor(area, x)); }

void MainWindowModel::ShowHint(std::optional<std::string_view> hint) {
  if (!hint || *hint == hint_) return;
  hint_ = *hint;
  shell_.Refresh();
}

void MainWindowModel::MonthButtonClicked(MonthStep step) {
  Run([&] {
    // The grids are cleared and loaded again, also when the load fails.
    NoteEverythingChanged();
    SwitchMonth(roster_, step);
  });
  // Whatever the load read is the month as it stands on disk.
  history_.Reset(roster_);
  shell_.Refresh();
}

void MainWindowModel::SaveClicked() {
  Run([&] {
    // Every save goes through SaveMonth, which keeps the file it replaces
    // whenever the roster may not show all of it.
    const SaveOutcome outcome = SaveMonth(roster_);
    history_.MarkSaved(roster_);
    // When the month was shown only in part, the file the save replaced was
    // kept under a name of its own: the user learns where.
    const std::string kept = SaveOutcomeMessage(outcome);
    if (!kept.empty()) {
      FlushRepaints();
      shell_.Refresh();
      shell_.ShowMessage(MessageIcon::kInformation, kApplicationTitle, platform::Cp932ToUtf8(kept));
    }
  });
}

void MainWindowModel::ExportClicked() {
  Run([&] {
    if (RunExport(roster_, program_directory_) == ExportResult::kInUse) {
      shell_.ShowMessage(MessageIcon::kError, kInUseCaption, kInUseMessage);
      return;
    }
    shell_.ShowExportMenu(layout_.export_menu_offset);
  });
}

void MainWindowModel::OpenWorkbookClicked() {
  Run([&] {
    const std::string path = WorkbookPath(program_directory_);
    if (platform::FileExists(path)) {
      shell_.OpenDocument(path);
      return;
    }
    shell_.ShowMessage(MessageIcon::kInformation, kApplicationTitle,
                       "書式付きのブック \"frm.xls\" がありません。\n"
                       "整形して開くには、書式を整えたブックを \"frm.xls\" という名前で次の場所に"
                       "置いてください:\n" +
                           platform::PathForMessages(path));
  });
}

void MainWindowModel::StaffListClicked() {
  Run([&] { shell_.OpenDocument(roster_.app_dir + kStaffListFile); });
}

void MainWindowModel::TypeListClicked() {
  Run([&] { shell_.OpenDocument(roster_.app_dir + kTypeListFile); });
}

void MainWindowModel::ModeButtonClicked(InputMode mode) {
  Run([&] {
    roster_.input_mode = mode;
    coloured_mode_ = mode;
  });
}

void MainWindowModel::TypeSelectorChanged(int selected, const std::string& text_cp932) {
  Run([&] {
    roster_.type_selector.selected = selected;
    roster_.type_selector.shown_text = text_cp932;
    TakeTypeSelectorText(roster_, text_cp932);
  });
}

std::string MainWindowModel::ClosingDayEdited(const std::string& text) {
  Run([&] {
    // Only digits, at most two, typed or pasted: anything else leaves the
    // box as it was. An empty box and "0" stand while the user types on
    // ("0" then "5" is "05"); leaving the box makes them "1". A day above
    // 28 becomes "20" at once.
    const bool digits =
        text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return;
    roster_.closing_day = text.empty() || std::stoi(text) == 0 ? text : NormalisedClosingDay(text);
  });
  return roster_.closing_day;
}

void MainWindowModel::ClosingDayBoxEntered() {
  const ClosingRule before = roster_.closing_rule;
  Run([&] {
    SessionWindow window(shell_);
    NoteEverythingChanged();
    EnterClosingDayBox(roster_, window);
  });
  if (roster_.closing_rule != before) ResetHistoryAfterReload();
}

void MainWindowModel::ClosingDayBoxLeft() {
  Run([&] {
    NoteEverythingChanged();  // the day headers are rebuilt
    LeaveClosingDayBox(roster_);
  });
}

void MainWindowModel::ClosingRuleClicked(ClosingRule rule) {
  Run([&] {
    SessionWindow window(shell_);
    NoteEverythingChanged();
    ChangeClosingRule(roster_, window, rule);
  });
  ResetHistoryAfterReload();
}

void MainWindowModel::ResetHistoryAfterReload() {
  // A closing-rule change reloads the month only once the window is shown.
  if (!shell_.IsShown()) return;
  history_.Reset(roster_);
  shell_.Refresh();
}

void MainWindowModel::Closing(const WindowPosition& position) {
  // A settings file that can't be written is reported; the window closes
  // all the same, or a read-only directory would keep it open for good.
  Run([&] { WriteSettingsAtClose(roster_, position); });
}

}  // namespace rotab
