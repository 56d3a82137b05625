#include "window/hints.h"

#include "core/day_headers.h"
#include "core/holidays.h"
#include "window/layout.h"

namespace rotab {

std::optional<std::string_view> HintFor(HintArea area, int x) {
  switch (area) {
    case HintArea::kStaffListButton:
      return "職員リスト(編集)";
    case HintArea::kTypeListButton:
      return "勤務形態種別(編集)";
    case HintArea::kClosingRule:
      return "締日";
    case HintArea::kMonth:
      return "対象年月";
    case HintArea::kSaveButton:
      return "当月保存";
    case HintArea::kModeButtons:
      return "種別/希望休 入力区分";
    case HintArea::kPrintButton:
      return "印刷";
    case HintArea::kConditionsButton:
      return "勤務条件の設定";
    case HintArea::kAutoFillButton:
      return "空いているマスを自動で埋める";
    case HintArea::kToolPanel: {
      // The type selector takes its own mouse moves, so this hint shows in
      // the 5-pixel margins around it.
      const Rect selector = StartupLayout(2).type_selector;
      if (x > selector.x - 5 && x < selector.Right() + 5) return "種別コンボボックス";
      return std::nullopt;
    }
    case HintArea::kOther:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> RosterCellHint(const Roster& roster, int col, int row) {
  if (row != 0) return std::nullopt;
  const std::optional<Date> date = DateOfDayColumn(roster, col);
  if (!date) return std::nullopt;
  std::string name = HolidayName(*date);
  if (name.empty()) return std::nullopt;
  return std::to_string(date->month) + "/" + std::to_string(date->day) + " " + name;
}

}  // namespace rotab
