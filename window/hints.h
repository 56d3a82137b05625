// The status hint: moving the mouse over some controls shows what they are
// for in the status bar. Nothing clears the hint; over a control without a
// hint the last one stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/roster_model.h"

namespace rotab {

// The controls the mouse can be over, as far as hints go.
enum class HintArea {
  kStaffListButton,
  kTypeListButton,
  kClosingRule,  // the panel around the closing-rule group
  kMonth,        // the month label and the two month buttons
  kSaveButton,
  kModeButtons,
  kPrintButton,
  kConditionsButton,  // 勤務条件
  kAutoFillButton,    // 自動作成
  kToolPanel,         // the tool panel itself, between its controls
  kOther,             // every other control: the hint stays
};

// The hint for a mouse move over `area`; `x` is the pointer's x in the tool
// panel, used only for kToolPanel. No value: the hint stays as it is.
std::optional<std::string_view> HintFor(HintArea area, int x);

// The hint for a mouse move over a cell of the roster grid: over a public
// holiday's day header its date and name, "11/3 文化の日" (UTF-8). No value
// over every other cell: the hint stays as it is.
std::optional<std::string> RosterCellHint(const Roster& roster, int col, int row);

}  // namespace rotab
