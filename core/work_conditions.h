// The work conditions (勤務条件): what the leader states once about a good
// roster. Per type name: whether it is a work shift or a day off, for a work
// shift the staff needed per day in each day class, the types that must not
// come on the next day, the type that must (夜 → 明), and how many of those on
// it must hold a skill (夜: リーダー 1人以上); for everyone: the longest run of
// work days and the days off each staff member should have in the period;
// dates whose needs replace those of their day class; and per staff name the
// person's own rules (core/staff_conditions.h).
//
// The conditions are keyed by type name, not by position, so that an edited
// or reordered type list keeps what still applies. They belong to no month:
// the program folder holds them in one file (storage/conditions_file.h).
// Resolve() turns them into tables by type position for the current type list;
// everything that counts or fills the roster works on those.
//
// Names are CP932 byte strings, compared as the type list compares them
// (TypeList::TypeIndexOf: ignoring the case of Latin letters only).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/holidays.h"
#include "core/roster_model.h"
#include "core/staff_conditions.h"

namespace rotab {

enum class TypeKind { kWork = 0, kDayOff = 1 };  // 勤務, 休み

inline constexpr int kMaxNeed = 20;  // no team has more staff
inline constexpr int kMinRunLimit = 1;
inline constexpr int kMaxRunLimit = 31;
inline constexpr int kDefaultRunLimit = 5;
inline constexpr int kMaxDaysOff = 31;

// Staff needed per day class, indexed by DayClass (平日, 土曜, 日曜・祝日).
using DayClassNeeds = std::array<int, kDayClassCount>;

// At least so many of those on a type each day must hold a skill.
struct SkillNeed {
  std::string skill;  // CP932
  DayClassNeeds need{};
  bool operator==(const SkillNeed&) const = default;
};

// What is stated for one type name.
struct TypeConditions {
  std::string name;  // CP932, as in the type list
  TypeKind kind = TypeKind::kWork;
  DayClassNeeds need{};                   // meaningful for work types only
  std::vector<std::string> not_next_day;  // names of the types barred the day after
  std::string required_next_day;          // the type that must come the day after, or ""
  std::vector<SkillNeed> skill_needs;
};

// A date whose needs replace those of its day class, type by type; a type it
// does not name keeps its day class's need.
struct SpecialDay {
  struct TypeNeed {
    std::string type;  // CP932
    int need = 0;
    bool operator==(const TypeNeed&) const = default;
  };
  Date date;
  std::vector<TypeNeed> needs;
  bool operator==(const SpecialDay&) const = default;
};

struct WorkConditions {
  // In the order of the file. Entries of names the type list lacks stay here
  // (and in the file) so that a type taken out of the list and put back keeps
  // its conditions; they count for nothing while it is out.
  std::vector<TypeConditions> types;
  int run_limit = kDefaultRunLimit;  // 連続勤務の上限
  std::optional<int> days_off;       // 公休数; none: the period's default
  // Per staff name, in the order of the file; names the staff list lacks stay.
  std::vector<StaffConditions> staff;
  std::vector<SpecialDay> special_days;  // in the order of the file

  // The entry of a name (ignoring Latin letter case), or nullptr.
  const TypeConditions* Find(std::string_view name) const;
  // The entry of a name, added with that name's defaults when missing.
  TypeConditions& Entry(const std::string& name);
};

// The kind a type has while nothing is stated: a day off when its name holds
// "休" (休, 公休, 有給休暇, ...), a work shift otherwise.
TypeKind DefaultKindOf(std::string_view name);

// The defaults of one name: its default kind, no need, nothing barred.
TypeConditions DefaultTypeConditions(const std::string& name);

// The conditions by type position of one type list.
struct ResolvedConditions {
  int type_count = 0;
  std::array<TypeKind, TypeList::kMaxTypes> kind{};
  // Zero for a day-off type whatever the file says.
  std::array<DayClassNeeds, TypeList::kMaxTypes> need{};
  // barred_after[a][b]: type b must not come the day after type a.
  std::array<std::array<bool, TypeList::kMaxTypes>, TypeList::kMaxTypes> barred_after{};
  // required_next[a]: the type that must come the day after work type a, or -1.
  std::array<int, TypeList::kMaxTypes> required_next{};
  int run_limit = kDefaultRunLimit;
  std::optional<int> days_off;
  // Every skill the conditions name, each once: the types' needs first, then
  // the staff's skills.
  std::vector<std::string> skills;
  struct SkillCover {
    int type = 0;
    int skill = 0;  // into `skills`
    DayClassNeeds need{};
  };
  std::vector<SkillCover> skill_cover;
  // The special days' needs by type position; none keeps the day class's.
  struct SpecialNeeds {
    Date date;
    std::array<std::optional<int>, TypeList::kMaxTypes> need{};
  };
  std::vector<SpecialNeeds> special_days;

  // The index of a skill name in `skills`, or -1.
  int SkillIndexOf(std::string_view name) const;
  bool IsWork(int type) const {
    return type >= 0 && type < type_count && kind[type] == TypeKind::kWork;
  }
};

// Every type position takes the entry of its name; a position whose name is
// empty, or that repeats the name of an earlier position (no cell ever counts
// for it), keeps its defaults and needs nothing. A barred name the list lacks
// bars nothing.
ResolvedConditions Resolve(const WorkConditions& conditions, const TypeList& types);

// The names the conditions mention that the type list lacks, each once, in the
// order of the conditions: the types of entries, then the barred and the
// required names.
std::vector<std::string> NamesMissingFromList(const WorkConditions& conditions,
                                              const TypeList& types);

// The staff names with rules of their own that no staff row of `grid` has,
// in the order of the conditions.
std::vector<std::string> StaffNamesMissingFromList(const WorkConditions& conditions,
                                                   const RosterGrid& grid);

// The rules of each staff row (index row - 1), the team's where the person
// states none.
std::vector<StaffRules> ResolveStaff(const WorkConditions& conditions,
                                     const ResolvedConditions& resolved, const RosterGrid& grid,
                                     const TypeList& types);

// The day class of a day column of the period; none outside it or before the
// first month switch.
std::optional<DayClass> DayClassOfColumn(const Roster& roster, int col);

// The staff each type needs on each day column of the period; zero outside it.
// A special day's needs replace its day class's. A skill need is never more
// than the need of its type that day.
struct PeriodNeeds {
  std::array<std::array<int, TypeList::kMaxTypes>, RosterGrid::kLastDayColumn + 1> need{};
  struct SkillNeedOnDay {
    int type = 0;
    int skill = 0;
    int need = 0;
  };
  std::array<std::vector<SkillNeedOnDay>, RosterGrid::kLastDayColumn + 1> skill{};
  int At(int col, int type) const {
    if (col < RosterGrid::kFirstDayColumn || col > RosterGrid::kLastDayColumn) return 0;
    if (type < 0 || type >= TypeList::kMaxTypes) return 0;
    return need[col][type];
  }
};

PeriodNeeds NeedsOfPeriod(const ResolvedConditions& conditions, const Roster& roster);

// The days off of the period when nothing else is stated: its Saturdays,
// Sundays and holidays.
int DefaultDaysOff(const Roster& roster);

// The days off each staff member should have: the stated number, or the default.
int DaysOffToGive(const ResolvedConditions& conditions, const Roster& roster);

// How many of type `type` the day cells of column `col` hold.
int CountOnDay(const Roster& roster, int col, int type);

// How many staff of `type` day column `col` lacks: max(0, need − count).
int MissingOnDay(const Roster& roster, const PeriodNeeds& needs, int col, int type);

// The shortfall of the whole period: the days with any type below its need,
// and the sum of what every day and type lacks.
struct ShortfallSummary {
  int days = 0;
  int staff = 0;
  // Counts one day that lacks `missing` staff over all its types.
  void AddDay(int missing) {
    if (missing > 0) ++days;
    staff += missing;
  }
  bool operator==(const ShortfallSummary&) const = default;
};

ShortfallSummary SummariseShortfall(const Roster& roster, const PeriodNeeds& needs);

// "不足 3日・5人", or "不足なし" (UTF-8).
std::string ShortfallText(const ShortfallSummary& summary);

}  // namespace rotab
