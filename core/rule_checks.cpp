#include "core/rule_checks.h"

#include <algorithm>

#include "core/day_headers.h"
#include "platform/cp932.h"

namespace rotab {
namespace {

using Rule = RuleBreak::Rule;

struct Period {
  std::vector<int> cols;
  std::vector<Date> dates;
};

Period PeriodOf(const Roster& roster) {
  Period period;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    const std::optional<Date> date = DateOfDayColumn(roster, col);
    if (!date || !roster.grid.InPeriod(col)) continue;
    period.cols.push_back(col);
    period.dates.push_back(*date);
  }
  return period;
}

// One staff row's days: type positions, -1 for a day without a type.
std::vector<int> TypesOfRow(const Roster& roster, const Period& period, int row) {
  std::vector<int> types;
  for (int col : period.cols) types.push_back(roster.types.TypeIndexOf(roster.grid.Text(col, row)));
  return types;
}

void CheckCounts(const ResolvedConditions& conditions, const StaffRules& rules, int row,
                 const std::vector<int>& days, const Period& period,
                 std::vector<RuleBreak>& breaks) {
  std::array<int, TypeList::kMaxTypes> count{};
  int work = 0;
  for (int type : days) {
    if (type >= 0) ++count[type];
    if (conditions.IsWork(type)) ++work;
  }
  for (int type = 0; type < conditions.type_count; ++type) {
    const CountRange& range = rules.type_count[type];
    if (!rules.may_work[type] && count[type] > 0)
      breaks.push_back({Rule::kBarredType, row, 0, type, count[type], 0});
    if (range.min && count[type] < *range.min)
      breaks.push_back({Rule::kTypeBelow, row, 0, type, count[type], *range.min});
    if (range.max && count[type] > *range.max)
      breaks.push_back({Rule::kTypeAbove, row, 0, type, count[type], *range.max});
  }
  if (rules.work_days.min && work < *rules.work_days.min)
    breaks.push_back({Rule::kWorkBelow, row, 0, -1, work, *rules.work_days.min});
  if (rules.work_days.max && work > *rules.work_days.max)
    breaks.push_back({Rule::kWorkAbove, row, 0, -1, work, *rules.work_days.max});
  if (rules.max_weekends) {
    // A weekend is a Saturday and the Sunday after it; it counts when either
    // is worked, also when only one of them lies in the period.
    int weekends = 0;
    std::optional<Date> last_counted;
    for (std::size_t d = 0; d < days.size(); ++d) {
      const int weekday = Weekday(period.dates[d]);
      if (weekday != 0 && weekday != 6) continue;
      if (!conditions.IsWork(days[d])) continue;
      const Date saturday = weekday == 6 ? period.dates[d] : AddDays(period.dates[d], -1);
      if (last_counted == saturday) continue;
      last_counted = saturday;
      ++weekends;
    }
    if (weekends > *rules.max_weekends)
      breaks.push_back({Rule::kWeekends, row, 0, -1, weekends, *rules.max_weekends});
  }
}

void CheckSequences(const ResolvedConditions& conditions, const StaffRules& rules, int row,
                    const std::vector<int>& before, const std::vector<int>& days,
                    const Period& period, std::vector<RuleBreak>& breaks) {
  // The previous month's days, then the period's; only the period's days
  // are told, a run that began before is told on its first day in it.
  std::vector<int> all = before;
  all.insert(all.end(), days.begin(), days.end());
  const int first = static_cast<int>(before.size());
  auto col_of = [&](int i) {
    return period.cols[static_cast<std::size_t>(std::max(i, first) - first)];
  };
  auto days_before = [&](int i) { return std::max(0, first - i); };

  int run = 0;
  int run_start = 0;
  std::optional<std::size_t> told;  // the break of the current run, once told
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (!conditions.IsWork(all[i])) {
      run = 0;
      told.reset();
      continue;
    }
    if (run++ == 0) run_start = i;
    if (run <= rules.run_limit || i < first) continue;
    if (!told) {
      told = breaks.size();
      breaks.push_back({Rule::kRunTooLong, row, col_of(run_start), -1, 0, rules.run_limit, -1,
                        days_before(run_start)});
    }
    breaks[*told].count = run;
  }

  if (rules.min_days_off_run) {
    // A run of days off that ends before the period's last day; one that
    // reaches it may go on in the next month.
    int off = 0;
    int off_start = 0;
    bool known_start = !before.empty();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
      if (!conditions.IsWork(all[i])) {
        if (off++ == 0) off_start = i;
        continue;
      }
      // A run at the period's start with no previous month may be longer.
      const bool whole = off_start > 0 || known_start;
      if (off > 0 && off < *rules.min_days_off_run && whole && i >= first)
        breaks.push_back({Rule::kDaysOffRun, row, col_of(off_start), -1, off,
                          *rules.min_days_off_run, -1, days_before(off_start)});
      off = 0;
    }
  }

  for (int i = std::max(1, first); i < static_cast<int>(all.size()); ++i) {
    const int type = all[i - 1];
    if (!conditions.IsWork(type)) continue;
    const int required = conditions.required_next[type];
    if (required >= 0 && all[i] != required)
      breaks.push_back({Rule::kRequiredNextDay, row, col_of(i), type, all[i], required});
    if (all[i] >= 0 && conditions.barred_after[type][all[i]])
      breaks.push_back({Rule::kBarredNextDay, row, col_of(i), type, all[i], 0});
  }
}

std::string DateText(const Roster& roster, int col, int days_before = 0) {
  std::optional<Date> date = DateOfDayColumn(roster, col);
  if (date) date = AddDays(*date, -days_before);
  return date ? std::to_string(date->month) + "/" + std::to_string(date->day) : std::string();
}

}  // namespace

std::vector<RuleBreak> CheckRules(const Roster& roster, const ResolvedConditions& conditions,
                                  const PeriodNeeds& needs, const std::vector<StaffRules>& staff,
                                  const PreviousDays& previous) {
  std::vector<RuleBreak> breaks;
  const Period period = PeriodOf(roster);
  const int rows = std::min(roster.grid.StaffCount(), static_cast<int>(staff.size()));
  std::vector<std::vector<int>> days_of(static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    if (roster.grid.Text(RosterGrid::kNameColumn, row).empty()) continue;
    const StaffRules& rules = staff[static_cast<std::size_t>(row - 1)];
    const std::vector<int> days = TypesOfRow(roster, period, row);
    days_of[static_cast<std::size_t>(row - 1)] = days;
    const std::vector<int> none;
    const std::vector<int>& before = row - 1 < static_cast<int>(previous.size())
                                         ? previous[static_cast<std::size_t>(row - 1)]
                                         : none;
    CheckCounts(conditions, rules, row, days, period, breaks);
    CheckSequences(conditions, rules, row, before, days, period, breaks);
  }
  for (std::size_t d = 0; d < period.cols.size(); ++d) {
    const int col = period.cols[d];
    for (const PeriodNeeds::SkillNeedOnDay& need : needs.skill[col]) {
      int holding = 0;
      for (int row = 1; row <= roster.grid.StaffCount(); ++row) {
        if (roster.types.TypeIndexOf(roster.grid.Text(col, row)) != need.type) continue;
        if (row > rows) continue;
        const std::vector<int>& skills = staff[static_cast<std::size_t>(row - 1)].skills;
        if (std::find(skills.begin(), skills.end(), need.skill) != skills.end()) ++holding;
      }
      if (holding < need.need) {
        RuleBreak short_day{Rule::kSkillShort, 0, col, need.type, holding, need.need};
        short_day.skill = need.skill;
        breaks.push_back(short_day);
      }
    }
  }
  return breaks;
}

std::vector<int> SkillShortDays(const std::vector<RuleBreak>& breaks, int skill_count) {
  std::vector<int> days(static_cast<std::size_t>(skill_count), 0);
  std::vector<std::pair<int, int>> seen;  // (skill, col)
  for (const RuleBreak& b : breaks) {
    if (b.rule != Rule::kSkillShort || b.skill < 0 || b.skill >= skill_count) continue;
    if (std::find(seen.begin(), seen.end(), std::pair{b.skill, b.col}) != seen.end()) continue;
    seen.emplace_back(b.skill, b.col);
    ++days[static_cast<std::size_t>(b.skill)];
  }
  return days;
}

std::string RuleBreakText(const Roster& roster, const ResolvedConditions& conditions,
                          const RuleBreak& b) {
  using platform::Cp932ToUtf8;
  const std::string name = Cp932ToUtf8(roster.grid.Text(RosterGrid::kNameColumn, b.row));
  auto type_name = [&](int type) {
    return type >= 0 ? Cp932ToUtf8(roster.types.TypeAt(type)) : std::string("空欄");
  };
  const std::string count = std::to_string(b.count);
  const std::string bound = std::to_string(b.bound);
  const std::string date = DateText(roster, b.col, b.days_before);
  switch (b.rule) {
    case Rule::kTypeBelow:
      return name + " " + type_name(b.type) + " " + count + "回（" + bound + "回以上の条件）";
    case Rule::kTypeAbove:
      return name + " " + type_name(b.type) + " " + count + "回（" + bound + "回以下の条件）";
    case Rule::kBarredType:
      return name + " " + type_name(b.type) + " " + count + "回（入らない種別）";
    case Rule::kWorkBelow:
      return name + " 勤務 " + count + "日（" + bound + "日以上の条件）";
    case Rule::kWorkAbove:
      return name + " 勤務 " + count + "日（" + bound + "日以下の条件）";
    case Rule::kWeekends:
      return name + " 週末の勤務 " + count + "回（" + bound + "回以下の条件）";
    case Rule::kRunTooLong:
      return name + " " + date + "から " + count + "日連続勤務（" + bound + "日以下の条件）";
    case Rule::kDaysOffRun:
      return name + " " + date + "からの休み " + count + "日（連休は" + bound + "日以上の条件）";
    case Rule::kRequiredNextDay:
      return name + " " + date + " " + type_name(b.count) + "（" + type_name(b.type) + "の翌日は" +
             type_name(b.bound) + "の条件）";
    case Rule::kBarredNextDay:
      return name + " " + date + " " + type_name(b.count) + "（" + type_name(b.type) +
             "の翌日に入れない種別）";
    case Rule::kSkillShort: {
      const std::string skill =
          b.skill >= 0 && b.skill < static_cast<int>(conditions.skills.size())
              ? Cp932ToUtf8(conditions.skills[static_cast<std::size_t>(b.skill)])
              : std::string();
      return date + " " + type_name(b.type) + " " + skill + "不足";
    }
  }
  return {};
}

}  // namespace rotab
