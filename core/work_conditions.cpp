#include "core/work_conditions.h"

#include <algorithm>

#include "core/day_headers.h"
#include "core/text.h"

namespace rotab {
namespace {

constexpr std::string_view kRestCharacter = "\x8B\x78";  // 休

bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoringLatinCase(a, b); }

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  for (const std::string& known : names) {
    if (SameName(known, name)) return;
  }
  names.push_back(name);
}

}  // namespace

const TypeConditions* WorkConditions::Find(std::string_view name) const {
  for (const TypeConditions& entry : types) {
    if (SameName(entry.name, name)) return &entry;
  }
  return nullptr;
}

TypeConditions& WorkConditions::Entry(const std::string& name) {
  for (TypeConditions& entry : types) {
    if (SameName(entry.name, name)) return entry;
  }
  types.push_back(DefaultTypeConditions(name));
  return types.back();
}

int ResolvedConditions::SkillIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < skills.size(); ++i) {
    if (SameName(skills[i], name)) return static_cast<int>(i);
  }
  return -1;
}

TypeKind DefaultKindOf(std::string_view name) {
  // Character by character, so that a trail byte and the next lead byte are
  // never taken for "休".
  for (std::size_t i = 0; i < name.size();) {
    if (name.substr(i, kRestCharacter.size()) == kRestCharacter) return TypeKind::kDayOff;
    i += IsLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size() ? 2 : 1;
  }
  return TypeKind::kWork;
}

TypeConditions DefaultTypeConditions(const std::string& name) {
  TypeConditions entry;
  entry.name = name;
  entry.kind = DefaultKindOf(name);
  return entry;
}

ResolvedConditions Resolve(const WorkConditions& conditions, const TypeList& types) {
  ResolvedConditions resolved;
  resolved.type_count = types.Count();
  resolved.run_limit = conditions.run_limit;
  resolved.days_off = conditions.days_off;
  resolved.required_next.fill(-1);
  auto skill_index = [&](const std::string& skill) {
    AddOnce(resolved.skills, skill);
    return resolved.SkillIndexOf(skill);
  };
  for (int i = 0; i < types.Count(); ++i) {
    const std::string& name = types.TypeAt(i);
    resolved.kind[i] = DefaultKindOf(name);
    if (types.TypeIndexOf(name) != i) continue;  // empty, or a repeated name
    const TypeConditions* entry = conditions.Find(name);
    if (entry == nullptr) continue;
    resolved.kind[i] = entry->kind;
    if (entry->kind == TypeKind::kWork) resolved.need[i] = entry->need;
    for (const std::string& barred : entry->not_next_day) {
      const int next = types.TypeIndexOf(barred);
      if (next >= 0) resolved.barred_after[i][next] = true;
    }
    if (entry->kind != TypeKind::kWork) continue;
    if (!entry->required_next_day.empty())
      resolved.required_next[i] = types.TypeIndexOf(entry->required_next_day);
    for (const SkillNeed& skill_need : entry->skill_needs) {
      if (skill_need.skill.empty()) continue;
      resolved.skill_cover.push_back({i, skill_index(skill_need.skill), skill_need.need});
    }
  }
  for (const StaffConditions& staff : conditions.staff) {
    for (const std::string& skill : staff.skills) skill_index(skill);
  }
  for (const SpecialDay& day : conditions.special_days) {
    ResolvedConditions::SpecialNeeds special{day.date, {}};
    for (const SpecialDay::TypeNeed& need : day.needs) {
      const int type = types.TypeIndexOf(need.type);
      if (resolved.IsWork(type)) special.need[type] = need.need;
    }
    resolved.special_days.push_back(special);
  }
  return resolved;
}

std::vector<std::string> NamesMissingFromList(const WorkConditions& conditions,
                                              const TypeList& types) {
  std::vector<std::string> missing;
  for (const TypeConditions& entry : conditions.types) {
    if (types.TypeIndexOf(entry.name) < 0) AddOnce(missing, entry.name);
  }
  for (const TypeConditions& entry : conditions.types) {
    if (types.TypeIndexOf(entry.name) < 0) continue;
    for (const std::string& barred : entry.not_next_day) {
      if (types.TypeIndexOf(barred) < 0) AddOnce(missing, barred);
    }
    const std::string& required = entry.required_next_day;
    if (!required.empty() && types.TypeIndexOf(required) < 0) AddOnce(missing, required);
  }
  return missing;
}

std::vector<std::string> StaffNamesMissingFromList(const WorkConditions& conditions,
                                                   const RosterGrid& grid) {
  std::vector<std::string> missing;
  for (const StaffConditions& staff : conditions.staff) {
    bool listed = false;
    for (int row = 1; row <= grid.StaffCount() && !listed; ++row)
      listed = SameName(grid.Text(RosterGrid::kNameColumn, row), staff.name);
    if (!listed) AddOnce(missing, staff.name);
  }
  return missing;
}

std::vector<StaffRules> ResolveStaff(const WorkConditions& conditions,
                                     const ResolvedConditions& resolved, const RosterGrid& grid,
                                     const TypeList& types) {
  std::vector<StaffRules> rules(static_cast<std::size_t>(grid.StaffCount()));
  for (int row = 1; row <= grid.StaffCount(); ++row) {
    StaffRules& own = rules[static_cast<std::size_t>(row - 1)];
    own.may_work.fill(true);
    own.run_limit = resolved.run_limit;
    const std::string& name = grid.Text(RosterGrid::kNameColumn, row);
    if (name.empty()) continue;
    const StaffConditions* entry = FindStaff(conditions.staff, name);
    if (entry == nullptr) continue;
    for (const std::string& barred : entry->barred_types) {
      const int type = types.TypeIndexOf(barred);
      if (resolved.IsWork(type)) own.may_work[type] = false;
    }
    for (const TypeCountRule& count : entry->type_counts) {
      const int type = types.TypeIndexOf(count.type);
      if (type >= 0) own.type_count[type] = count.range;
    }
    own.work_days = entry->work_days;
    if (entry->days_off) own.days_off = entry->days_off;
    if (entry->run_limit) own.run_limit = *entry->run_limit;
    own.max_weekends = entry->max_weekends;
    own.min_days_off_run = entry->min_days_off_run;
    for (const std::string& skill : entry->skills) {
      const int index = resolved.SkillIndexOf(skill);
      if (index >= 0) own.skills.push_back(index);
    }
  }
  return rules;
}

std::optional<DayClass> DayClassOfColumn(const Roster& roster, int col) {
  const std::optional<Date> date = DateOfDayColumn(roster, col);
  if (!date) return std::nullopt;
  return DayClassOf(*date);
}

PeriodNeeds NeedsOfPeriod(const ResolvedConditions& conditions, const Roster& roster) {
  PeriodNeeds needs;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    const std::optional<DayClass> day_class = DayClassOfColumn(roster, col);
    if (!day_class) continue;
    const int k = static_cast<int>(*day_class);
    for (int type = 0; type < conditions.type_count; ++type) {
      needs.need[col][type] = conditions.need[type][k];
    }
    const std::optional<Date> date = DateOfDayColumn(roster, col);
    for (const ResolvedConditions::SpecialNeeds& special : conditions.special_days) {
      if (special.date != *date) continue;
      for (int type = 0; type < conditions.type_count; ++type) {
        if (special.need[type]) needs.need[col][type] = *special.need[type];
      }
    }
    for (const ResolvedConditions::SkillCover& cover : conditions.skill_cover) {
      const int need = std::min(cover.need[k], needs.need[col][cover.type]);
      if (need > 0) needs.skill[col].push_back({cover.type, cover.skill, need});
    }
  }
  return needs;
}

int DefaultDaysOff(const Roster& roster) {
  int days = 0;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    const std::optional<DayClass> day_class = DayClassOfColumn(roster, col);
    if (day_class && *day_class != DayClass::kWeekday) ++days;
  }
  return days;
}

int DaysOffToGive(const ResolvedConditions& conditions, const Roster& roster) {
  return conditions.days_off ? *conditions.days_off : DefaultDaysOff(roster);
}

int CountOnDay(const Roster& roster, int col, int type) {
  int count = 0;
  for (int row = 1; row <= roster.grid.StaffCount(); ++row) {
    if (roster.types.TypeIndexOf(roster.grid.Text(col, row)) == type) ++count;
  }
  return count;
}

int MissingOnDay(const Roster& roster, const PeriodNeeds& needs, int col, int type) {
  const int need = needs.At(col, type);
  if (need == 0) return 0;
  return std::max(0, need - CountOnDay(roster, col, type));
}

ShortfallSummary SummariseShortfall(const Roster& roster, const PeriodNeeds& needs) {
  ShortfallSummary summary;
  for (int col = RosterGrid::kFirstDayColumn; col <= RosterGrid::kLastDayColumn; ++col) {
    int missing = 0;
    for (int type = 0; type < roster.types.Count(); ++type) {
      missing += MissingOnDay(roster, needs, col, type);
    }
    summary.AddDay(missing);
  }
  return summary;
}

std::string ShortfallText(const ShortfallSummary& summary) {
  if (summary.staff == 0) return "不足なし";
  return "不足 " + std::to_string(summary.days) + "日・" + std::to_string(summary.staff) + "人";
}

}  // namespace rotab
