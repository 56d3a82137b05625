// Which rules of the work conditions a roster breaks: a person's counts
// outside their limits, a run too long, 明 missing after 夜, a day short of a
// skill. The totals mark what they find and the assistant's message lists
// it; both read the roster alone, so a fault of the fill cannot hide itself.
//
// A day counts as work when its cell holds a work type; every other day (a
// day-off type, an empty cell, a text that names no type) is a day off.
#pragma once

#include <string>
#include <vector>

#include "core/work_conditions.h"

namespace rotab {

struct RuleBreak {
  enum class Rule {
    kTypeBelow,        // fewer of a type than the person's least
    kTypeAbove,        // more of a type than the person's most
    kBarredType,       // a type the person never works
    kWorkBelow,        // fewer work days than the person's least
    kWorkAbove,        // more work days than the person's most
    kWeekends,         // more weekends with work than the person's most
    kRunTooLong,       // more work days in a row than the run limit
    kDaysOffRun,       // fewer days off in a row than the person's 連休
    kRequiredNextDay,  // the day after a type is not the type it requires
    kBarredNextDay,    // the day after a type holds a type it bars
    kSkillShort,       // a day's type has fewer with a skill than it needs
  };
  Rule rule = Rule::kTypeBelow;
  int row = 0;     // the staff row; 0 for kSkillShort
  int col = 0;     // the day column where it happens; 0 for a count of the period
  int type = -1;   // the type concerned, or -1
  int count = 0;   // what the roster holds
  int bound = 0;   // the limit: the least, the most, or the type required
  int skill = -1;  // kSkillShort: into ResolvedConditions::skills
  // A run that began in the previous month: it began so many days before col.
  int days_before = 0;

  // Shows in the per-staff totals: a count of the period.
  bool IsCount() const { return rule <= Rule::kWeekends; }
};

// The previous month's last days of each staff row (index row - 1), oldest
// first, as type positions or -1 for a day without a work type; empty when
// no previous month is known. Runs, 連休 and the next-day rules go on from it.
using PreviousDays = std::vector<std::vector<int>>;

// Every rule the roster breaks, by staff row (counts, then days in order),
// then the skill shortfalls by day.
std::vector<RuleBreak> CheckRules(const Roster& roster, const ResolvedConditions& conditions,
                                  const PeriodNeeds& needs, const std::vector<StaffRules>& staff,
                                  const PreviousDays& previous = {});

// The days of the period on which a skill falls short, per skill.
std::vector<int> SkillShortDays(const std::vector<RuleBreak>& breaks, int skill_count);

// What a break means, for the user (UTF-8): 「佐藤 夜 3回（4回以上の条件）」,
// 「12/24 夜 リーダー不足」.
std::string RuleBreakText(const Roster& roster, const ResolvedConditions& conditions,
                          const RuleBreak& rule_break);

}  // namespace rotab
