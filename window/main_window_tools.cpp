// The main window's planning tools: the work conditions and what each day
// lacks, the roster assistant and printing.
#include <algorithm>

#include "platform/cp932.h"
#include "platform/error.h"
#include "session/print_settings.h"
#include "session/roster_fill.h"
#include "storage/conditions_file.h"
#include "storage/month_file.h"
#include "window/main_window_model.h"
#include "window/messages.h"

namespace rotab {

// --- Work conditions --------------------------------------------------------

int MainWindowModel::MissingOnDay(int col, int type) const {
  if (col < RosterGrid::kFirstDayColumn || col > RosterGrid::kLastDayColumn) return 0;
  if (type < 0 || type >= TypeList::kMaxTypes) return 0;
  return missing_[col][type];
}

std::string MainWindowModel::ShortfallSummaryText() const {
  ShortfallSummary summary;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    int missing = 0;
    for (int type = 0; type < TypeList::kMaxTypes; ++type) missing += missing_[col][type];
    summary.AddDay(missing);
  }
  std::string text = ShortfallText(summary);
  std::string skills;
  for (std::size_t skill = 0; skill < skill_short_days_.size(); ++skill) {
    if (skill_short_days_[skill] == 0) continue;
    skills += (skills.empty() ? "" : "・") + platform::Cp932ToUtf8(resolved_.skills[skill]) +
              "不足 " + std::to_string(skill_short_days_[skill]) + "日";
  }
  return skills.empty() ? text : text + "\n" + skills;
}

Colour MainWindowModel::ShortfallSummaryColour() const {
  for (const auto& day : missing_) {
    for (int missing : day) {
      if (missing > 0) return colours::kShortfallText;
    }
  }
  for (int days : skill_short_days_) {
    if (days > 0) return colours::kShortfallText;
  }
  return colours::kBlack;
}

std::string MainWindowModel::CountCellBreaks(int col, int row) const {
  const int type = col - RosterGrid::kFirstTypeCountColumn;
  if (type < 0 || type >= roster_.types.Count()) return {};
  std::string text;
  for (const RuleBreak& b : count_breaks_) {
    if (b.row != row) continue;
    // Work days and weekends are counts of every work type together.
    if (b.type == type || (b.type < 0 && resolved_.IsWork(type)))
      text += (text.empty() ? "" : "、") + RuleBreakText(roster_, resolved_, b);
  }
  return text;
}

void MainWindowModel::RecountRuleBreaks() {
  rule_breaks_stale_ = false;
  std::vector<RuleBreak> breaks = CheckRules(roster_, resolved_, needs_, staff_rules_);
  skill_short_days_ = SkillShortDays(breaks, static_cast<int>(resolved_.skills.size()));
  std::erase_if(breaks, [](const RuleBreak& b) { return !b.IsCount(); });
  // A row whose marks come or go is repainted: its count cells change look.
  for (const std::vector<RuleBreak>* list : {&count_breaks_, &breaks}) {
    for (const RuleBreak& b : *list) {
      for (int c = RosterGrid::kFirstTypeCountColumn; c < RosterGrid::kColumns; ++c)
        changed_roster_cells_.push_back({c, b.row});
    }
  }
  count_breaks_ = std::move(breaks);
}

void MainWindowModel::RecountShortfall() {
  resolved_ = Resolve(conditions_, roster_.types);
  needs_ = NeedsOfPeriod(resolved_, roster_);
  staff_rules_ = ResolveStaff(conditions_, resolved_, roster_.grid, roster_.types);
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col)
    RecountShortfallOfDay(col);
  RecountRuleBreaks();
}

void MainWindowModel::RecountShortfallOfDay(int col) {
  for (int type = 0; type < TypeList::kMaxTypes; ++type)
    missing_[col][type] =
        type < roster_.types.Count() ? rotab::MissingOnDay(roster_, needs_, col, type) : 0;
}

void MainWindowModel::ConditionsClicked() {
  Run([&] {
    std::vector<std::string> staff_names;
    for (int row = 1; row <= roster_.grid.StaffCount(); ++row)
      staff_names.push_back(roster_.grid.Text(RosterGrid::kNameColumn, row));
    ConditionsDialogModel dialog(
        conditions_, roster_.types, staff_names, DefaultDaysOff(roster_),
        [this](const WorkConditions& accepted) { ApplyConditions(accepted); });
    conditions_saved_message_.clear();
    shell_.RunConditionsDialog(dialog);
    // Where an outside edit or an unread line was kept, once the dialog is gone.
    if (!conditions_saved_message_.empty()) {
      FlushRepaints();
      shell_.Refresh();
      shell_.ShowMessage(MessageIcon::kInformation, kApplicationTitle,
                         platform::Cp932ToUtf8(conditions_saved_message_));
    }
  });
}

void MainWindowModel::AutoFillClicked() {
  Run([&] {
    RecountShortfall();
    const FillRules rules =
        FillRulesFrom(resolved_, needs_, DaysOffToGive(resolved_, roster_), staff_rules_);
    const PreviousMonthEnd previous = ReadPreviousMonthEnd(roster_, DaysToLookBack(rules));
    const assistant::Problem problem = MakeFillProblem(roster_, rules, previous);
    const assistant::Solution solution = SolveFill(roster_, rules, problem);
    // Every day cell of the rows it may fill is part of the one step.
    std::vector<std::pair<int, int>> cells;
    for (const assistant::StaffRow& staff : problem.staff) {
      for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
        if (roster_.grid.InPeriod(col)) cells.emplace_back(col, staff.row);
      }
    }
    history_.Begin(roster_, cells);
    ApplyFill(roster_, problem, solution);
    for (const auto& [col, row] : history_.Commit(roster_)) NoteCellEdited(col, row);
    // The filled roster stands on screen before the message.
    FlushRepaints();
    shell_.Refresh();
    shell_.ShowMessage(
        MessageIcon::kInformation, kApplicationTitle,
        FillMessage(roster_, problem, solution, previous,
                    RulesNotMet(roster_, resolved_, needs_, staff_rules_, previous)));
  });
}

void MainWindowModel::ApplyConditions(const WorkConditions& conditions) {
  // Written first: conditions that could not be kept are not taken into use.
  conditions_saved_message_ =
      ConditionsSavedMessage(SaveConditions(roster_.app_dir, conditions, conditions_as_read_));
  conditions_ = conditions;
  RecountShortfall();
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col)
    changed_totals_columns_.push_back(col);
}

// --- Printing ---------------------------------------------------------------

void MainWindowModel::PrintClicked() {
  Run([&] { shell_.ShowPrintDialog(); });
}

std::optional<std::string> MainWindowModel::PdfFileWithoutPrinter(int printer_count) const {
  if (printer_count > 0 || !roster_.target_month) return std::nullopt;
  std::string path = MonthFilePath(roster_);
  return path.substr(0, path.size() - 4) + ".pdf";
}

std::vector<PrintPage> MainWindowModel::PrintPages(const PrintArea& area) {
  std::vector<PrintPage> pages;
  Run([&] { pages = LayOutPrintPages(roster_, area, print_options_); });
  return pages;
}

void MainWindowModel::PrintButtonRightClicked() {
  Run([&] { shell_.ShowPrintMenu(); });
}

void MainWindowModel::PrintSettingsClicked() {
  Run([&] {
    PrintSettingsDialogModel dialog(print_options_, [this](const PrintOptions& accepted) {
      WritePrintOptions(roster_, accepted);
      print_options_ = accepted;
    });
    shell_.RunPrintSettingsDialog(dialog);
  });
}

void MainWindowModel::PrintFailed() {
  Run([] { throw Error("印刷できませんでした。プリンターの設定を確かめてください"); });
}

}  // namespace rotab
