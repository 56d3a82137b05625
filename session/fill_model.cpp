// The fill under every rule of the work conditions: the team's and each
// person's rules joined to the window's month in the engine's model, and
// the rules a filled roster still breaks, told in the user's words.
#include <algorithm>

#include "core/day_headers.h"
#include "session/roster_fill.h"

namespace rotab {
namespace {

// Where a leader ranks the rules beside the window's own aims (a need short
// 1000, a level-1 day worked 100, a day off off target 10, fairness 1): a
// person missing from a skill's cover is as bad as one missing from a need;
// a person below their least of a type or of work days comes next, then
// weekends over their most, then a 連休 cut short.
constexpr long long kSkillShortWeight = 1000;
constexpr long long kBelowLeastWeight = 500;
constexpr long long kWeekendsWeight = 200;
constexpr long long kDaysOffRunWeight = 50;

assistant::Limit HardMaxSoftMin(const CountRange& range) {
  assistant::Limit limit;
  limit.min = range.min;
  limit.max = range.max;
  limit.min_weight = kBelowLeastWeight;
  limit.max_weight = assistant::kHard;
  return limit;
}

}  // namespace

int DaysToLookBack(const FillRules& rules) {
  int days = rules.run_limit;
  for (const StaffRules& staff : rules.staff) {
    days = std::max(days, staff.run_limit);
    if (staff.min_days_off_run) days = std::max(days, *staff.min_days_off_run);
  }
  return std::max(1, days) + 1;
}

assistant::Model MakeFillModel(const Roster& roster, const FillRules& rules,
                               const assistant::Problem& problem) {
  assistant::Model model = assistant::MonthModel(problem);
  const int types = problem.TypeCount();
  std::vector<int> cols;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    if (roster.grid.InPeriod(col)) cols.push_back(col);
  }
  if (!cols.empty()) {
    if (const std::optional<Date> first = DateOfDayColumn(roster, cols.front()))
      model.first_weekday = (Weekday(*first) + 6) % 7;  // from Monday
  }
  model.required_next.assign(types, -1);
  for (int t = 0; t < types; ++t) {
    if (problem.IsWork(t)) model.required_next[t] = rules.required_next[t];
  }
  for (int d = 0; d < problem.days && d < static_cast<int>(cols.size()); ++d) {
    for (const PeriodNeeds::SkillNeedOnDay& need : rules.skill[cols[d]]) {
      if (need.type < types)
        model.skill_cover.push_back({need.type, need.skill, d, need.need, kSkillShortWeight});
    }
  }
  for (int s = 0; s < problem.StaffCount(); ++s) {
    const int index = problem.staff[s].row - 1;
    if (index < 0 || index >= static_cast<int>(rules.staff.size())) continue;
    const StaffRules& own = rules.staff[index];
    assistant::Staff& staff = model.staff[s];
    staff.allowed.assign(types, true);
    staff.type_count.assign(types, {});
    for (int t = 0; t < types; ++t) {
      if (problem.IsWork(t)) staff.allowed[t] = own.may_work[t];
      staff.type_count[t] = HardMaxSoftMin(own.type_count[t]);
    }
    staff.work = HardMaxSoftMin(own.work_days);
    staff.consecutive_work.max = own.run_limit;
    if (own.min_days_off_run) {
      staff.consecutive_off.min = own.min_days_off_run;
      staff.consecutive_off.min_weight = kDaysOffRunWeight;
    }
    if (own.max_weekends) {
      staff.weekends.max = own.max_weekends;
      staff.weekends.max_weight = kWeekendsWeight;
    }
    // A person's own work days replace the team's days off, unless they
    // state their own days off too.
    if (own.days_off)
      staff.days_off_target = *own.days_off;
    else if (!own.work_days.Empty())
      staff.days_off_target.reset();
    staff.skills = own.skills;
  }
  return model;
}

namespace {

// A day-off type that must follow another (明 after 夜) is to the engine one
// more way of being off; where it follows no such type the leader would read
// it as a 明 out of nowhere. There it becomes a plain day off, which costs
// the same under every rule.
void KeepFollowersAfterTheirTypes(const assistant::Model& model,
                                  std::vector<std::vector<int>>& roster) {
  const int types = model.TypeCount();
  for (int s = 0; s < model.StaffCount(); ++s) {
    const assistant::Staff& staff = model.staff[s];
    for (int d = 0; d < model.days; ++d) {
      const int type = roster[s][d];
      if (type < 0 || model.IsWork(type)) continue;
      if (d < static_cast<int>(staff.fixed.size()) && staff.fixed[d]) continue;
      const int before = d > 0                         ? roster[s][d - 1]
                         : staff.previous_days.empty() ? assistant::kOff
                                                       : staff.previous_days.back();
      const bool follows = before >= 0 && before < types &&
                           model.required_next[static_cast<std::size_t>(before)] == type;
      const bool is_follower = std::find(model.required_next.begin(), model.required_next.end(),
                                         type) != model.required_next.end();
      if (is_follower && !follows) roster[s][d] = assistant::kOff;
    }
  }
}

}  // namespace

assistant::Solution SolveFill(const Roster& roster, const FillRules& rules,
                              const assistant::Problem& problem) {
  const assistant::Model model = MakeFillModel(roster, rules, problem);
  assistant::Result result = assistant::Solve(model);
  KeepFollowersAfterTheirTypes(model, result.roster);
  return assistant::MonthSolution(problem, result);
}

std::vector<std::string> RulesNotMet(const Roster& roster, const ResolvedConditions& conditions,
                                     const PeriodNeeds& needs, const std::vector<StaffRules>& staff,
                                     const PreviousMonthEnd& previous) {
  std::vector<std::string> texts;
  for (const RuleBreak& b : CheckRules(roster, conditions, needs, staff, previous.rows))
    texts.push_back(RuleBreakText(roster, conditions, b));
  return texts;
}

}  // namespace rotab
