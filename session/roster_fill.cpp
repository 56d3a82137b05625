#include "session/roster_fill.h"

#include <algorithm>

#include "core/date.h"
#include "core/day_headers.h"
#include "core/totals.h"
#include "platform/cp932.h"
#include "platform/error.h"
#include "platform/files.h"
#include "storage/month_file.h"

namespace rotab {

using assistant::GivenCell;

namespace {

// The day columns of the period, first to last.
std::vector<int> PeriodColumns(const Roster& roster) {
  std::vector<int> cols;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    if (roster.grid.InPeriod(col)) cols.push_back(col);
  }
  return cols;
}

int CellValue(const Roster& roster, int col, int row) {
  const std::string& text = roster.grid.Text(col, row);
  if (text.empty()) return GivenCell::kEmpty;
  const int type = roster.types.TypeIndexOf(text);
  return type >= 0 ? type : GivenCell::kOtherText;
}

bool HasName(const Roster& roster, int row) {
  return !roster.grid.Text(RosterGrid::kNameColumn, row).empty();
}

}  // namespace

FillRules FillRulesFrom(const ResolvedConditions& conditions, const PeriodNeeds& needs,
                        int days_off, std::vector<StaffRules> staff) {
  FillRules rules;
  for (int t = 0; t < TypeList::kMaxTypes; ++t) {
    rules.kind[t] =
        conditions.IsWork(t) ? assistant::TypeKind::kWork : assistant::TypeKind::kDayOff;
    for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
      rules.need[col][t] = needs.At(col, t);
    }
  }
  rules.not_next = conditions.barred_after;
  rules.run_limit = conditions.run_limit;
  rules.days_off = days_off;
  rules.required_next = conditions.required_next;
  rules.staff = std::move(staff);
  rules.skill = needs.skill;
  return rules;
}

PreviousMonthEnd ReadPreviousMonthEnd(const Roster& roster, int days) {
  PreviousMonthEnd end;
  if (!roster.target_month) return end;
  // A roster of its own with the same staff rows, types and rules, a month
  // earlier: the month file's lines go to rows by name, as in a month switch.
  Roster previous;
  previous.grid.SetRowCount(roster.grid.RowCount());
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    previous.grid.SetText(RosterGrid::kNameColumn, row,
                          roster.grid.Text(RosterGrid::kNameColumn, row));
  }
  previous.types = roster.types;
  previous.closing_rule = roster.closing_rule;
  previous.closing_day = roster.closing_day;
  previous.app_dir = roster.app_dir;
  previous.target_month = AddMonths(*roster.target_month, -1);
  WriteDayHeaders(previous);
  const std::string path = MonthFilePath(previous);
  end.path = platform::PathForMessages(path);
  if (!platform::PathExists(path)) return end;
  try {
    if (auto shortfall = ParseMonthFile(previous, platform::ReadWholeFile(path))) {
      end.reading = PreviousMonthEnd::Reading::kPartly;
      end.reason = ShortfallReason(*shortfall);
      end.line = shortfall->line;
    }
  } catch (const Error& error) {
    // A folder, a pipe, a file far too large, one another program writes.
    end.reading = PreviousMonthEnd::Reading::kNothing;
    end.reason = error.what();
  }
  const std::vector<int> cols = PeriodColumns(previous);
  const int first = std::max(0, static_cast<int>(cols.size()) - days);
  bool any = false;
  end.rows.resize(roster.grid.StaffCount());
  for (int row = 1; row < previous.grid.RowCount(); ++row) {
    for (int i = first; i < static_cast<int>(cols.size()); ++i) {
      end.rows[row - 1].push_back(CellValue(previous, cols[i], row));
      any = any || !previous.grid.Text(cols[i], row).empty();
    }
  }
  // No line of any staff row: the same as no file.
  if (!any) {
    end.rows.clear();
    // Not one day of a file that fell short found a place: nothing was read.
    for (int row = 1; row < previous.grid.RowCount() && !any; ++row) {
      for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
        any = any || !previous.grid.Text(col, row).empty() || previous.grid.Mark(col, row) != 0;
      }
    }
    if (!any && end.reading == PreviousMonthEnd::Reading::kPartly) {
      end.reading = PreviousMonthEnd::Reading::kNothing;
    }
  }
  return end;
}

assistant::Problem MakeFillProblem(const Roster& roster, const FillRules& rules,
                                   const PreviousMonthEnd& previous) {
  assistant::Problem problem;
  const std::vector<int> cols = PeriodColumns(roster);
  const int types = roster.types.Count();
  problem.days = static_cast<int>(cols.size());
  for (int t = 0; t < types; ++t) {
    // A blank line of the list, or a name an earlier line has: a cell given
    // it would show nothing, or another type. It takes no part.
    const bool writable = roster.types.TypeIndexOf(roster.types.TypeAt(t)) == t;
    problem.kinds.push_back(writable ? rules.kind[t] : assistant::TypeKind::kDayOff);
  }
  // A day off is written as the first day-off type, though not as one that
  // only follows another type (明 after 夜) while there is another.
  for (const bool skip_required : {true, false}) {
    for (int t = 0; t < types && problem.day_off_type < 0; ++t) {
      const bool writable = roster.types.TypeIndexOf(roster.types.TypeAt(t)) == t;
      const bool required =
          std::find(rules.required_next.begin(), rules.required_next.begin() + types, t) !=
          rules.required_next.begin() + types;
      if (writable && rules.kind[t] == assistant::TypeKind::kDayOff && !(skip_required && required))
        problem.day_off_type = t;
    }
  }
  problem.not_next.assign(types, std::vector<bool>(types, false));
  for (int a = 0; a < types; ++a) {
    for (int b = 0; b < types; ++b) problem.not_next[a][b] = rules.not_next[a][b];
  }
  problem.run_limit = rules.run_limit;
  problem.target_days_off = rules.days_off;
  problem.need.assign(problem.days, std::vector<int>(types, 0));
  for (int d = 0; d < problem.days; ++d) {
    for (int t = 0; t < types; ++t) {
      if (problem.IsWork(t)) problem.need[d][t] = rules.need[cols[d]][t];
    }
  }
  for (int row = 1; row < roster.grid.RowCount(); ++row) {
    if (!HasName(roster, row)) {
      // A row without a name is never filled, but what it holds counts.
      for (int d = 0; d < problem.days; ++d) {
        const int t = CellValue(roster, cols[d], row);
        if (problem.IsWork(t)) problem.need[d][t] = std::max(0, problem.need[d][t] - 1);
      }
      continue;
    }
    assistant::StaffRow staff;
    staff.row = row;
    for (int col : cols) {
      staff.days.push_back(
          {CellValue(roster, col, row), static_cast<int>(roster.grid.Mark(col, row))});
    }
    if (row - 1 < static_cast<int>(previous.rows.size())) {
      staff.previous_days = previous.rows[row - 1];
    }
    problem.staff.push_back(std::move(staff));
  }
  return problem;
}

assistant::Solution SolveFill(const assistant::Problem& problem) {
  const assistant::Model model = assistant::MonthModel(problem);
  return assistant::MonthSolution(problem, assistant::Solve(model));
}

std::vector<std::pair<int, int>> ApplyFill(Roster& roster, const assistant::Problem& problem,
                                           const assistant::Solution& solution) {
  const std::vector<int> cols = PeriodColumns(roster);
  std::vector<std::pair<int, int>> written;
  for (int s = 0; s < problem.StaffCount(); ++s) {
    const int row = problem.staff[s].row;
    for (int d = 0; d < problem.days; ++d) {
      const int value = solution.fill[s][d];
      if (value < 0) continue;  // kept, or left empty
      roster.grid.SetText(cols[d], row, roster.types.TypeAt(value));
      written.emplace_back(cols[d], row);
    }
  }
  RecountAll(roster);
  return written;
}

namespace {

std::string ReasonText(const assistant::Uncovered& u) {
  switch (u.reason) {
    case assistant::UncoveredReason::kEveryoneOnLeave:
      return "全員が休み";
    case assistant::UncoveredReason::kAlreadyPlaced:
      return "ほかの人はその日の別の勤務に入っています";
    case assistant::UncoveredReason::kAtRunLimit:
      return "連続勤務の上限";
    case assistant::UncoveredReason::kBarredByDayBefore:
      return "前日の勤務のあとには入れません";
    case assistant::UncoveredReason::kBarredByDayAfter:
      return "翌日の勤務の前には入れません";
    case assistant::UncoveredReason::kNeedAboveStaff:
      return std::to_string(u.need) + "人必要、入れる職員は" + std::to_string(u.could_take) + "人";
  }
  return "";
}

std::string PreviousMonthText(const PreviousMonthEnd& previous) {
  using Reading = PreviousMonthEnd::Reading;
  if (previous.reading == Reading::kWhole) return "";
  std::string text = previous.reading == Reading::kPartly
                         ? "前月のファイルは一部しか読めませんでした。読めた分だけを使いました。"
                         : "前月のファイルを読めなかったため、前月の最後の日の勤務は考えずに"
                           "作成しました。";
  text += "\n" + previous.reason;
  // A file-open error names the file itself.
  if (previous.reason.find(previous.path) == std::string::npos) {
    text += "\nファイル: " + previous.path;
  }
  if (previous.line > 0) text += "\n" + std::to_string(previous.line) + " 行目";
  return text;
}

}  // namespace

std::string FillMessage(const Roster& roster, const assistant::Problem& problem,
                        const assistant::Solution& solution, const PreviousMonthEnd& previous,
                        const std::vector<std::string>& rules_not_met) {
  std::string text;
  if (solution.uncovered.empty()) {
    text = "すべての日で必要な人数を満たしました。";
  } else {
    // The list stays short enough for a message box.
    constexpr std::size_t kMaxLines = 10;
    const std::vector<int> cols = PeriodColumns(roster);
    text = "次の日は必要な人数を満たせませんでした。";
    for (std::size_t i = 0; i < solution.uncovered.size() && i < kMaxLines; ++i) {
      const assistant::Uncovered& u = solution.uncovered[i];
      const auto date = DateOfDayColumn(roster, cols[u.day]);
      text += "\n" + (date ? std::to_string(date->month) + "/" + std::to_string(date->day) : "") +
              " " + platform::Cp932ToUtf8(roster.types.TypeAt(u.type)) + " " +
              std::to_string(u.missing) + "人不足（" + ReasonText(u) + "）";
    }
    if (solution.uncovered.size() > kMaxLines) {
      text += "\nほか " + std::to_string(solution.uncovered.size() - kMaxLines) + "件";
    }
  }
  if (!rules_not_met.empty()) {
    constexpr std::size_t kMaxLines = 10;
    text += "\n\n次の条件は満たせませんでした。";
    for (std::size_t i = 0; i < rules_not_met.size() && i < kMaxLines; ++i)
      text += "\n" + rules_not_met[i];
    if (rules_not_met.size() > kMaxLines)
      text += "\nほか " + std::to_string(rules_not_met.size() - kMaxLines) + "件";
  }
  // Days off the fill could not write: no type to write, or the day-off type
  // barred after the day before.
  int left_empty = 0;
  for (const std::vector<int>& days : solution.fill) {
    left_empty +=
        static_cast<int>(std::count(days.begin(), days.end(), assistant::Solution::kLeaveEmpty));
  }
  if (left_empty > 0) {
    text += "\n\n休みの日の " + std::to_string(left_empty) + " マスは空欄のままです（" +
            (problem.day_off_type < 0
                 ? std::string("種別リストに、区分が休みの種別がありません")
                 : "「" + platform::Cp932ToUtf8(roster.types.TypeAt(problem.day_off_type)) +
                       "」は前日の勤務のあとに入れられません") +
            "）。";
  }
  if (const std::string told = PreviousMonthText(previous); !told.empty()) {
    text += "\n\n" + told;
  }
  return text;
}

}  // namespace rotab
