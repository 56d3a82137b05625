// The rules of one staff member, stated by name: who the person is, as far as
// the roster goes. A part-timer works 日 only and at most 12 days; a new
// member does no 夜; one person does 夜 four to eight times; a leader holds
// the skill 「リーダー」. Every rule is optional: an entry states only what
// differs from the team's.
//
// Entries are keyed by the staff name, as the type conditions are keyed by
// the type name, so that a reordered staff list keeps them and a name taken
// out of the list keeps its entry until it comes back. ResolveStaff() turns
// them into rules by staff row for the roster shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster_model.h"

namespace rotab {

inline constexpr int kMaxCount = 31;  // a count in a month's period

// A count's lower and upper bound, each optional: 4～8, ～12, 2～.
struct CountRange {
  std::optional<int> min;
  std::optional<int> max;

  bool Empty() const { return !min && !max; }
  bool Holds(int count) const { return (!min || count >= *min) && (!max || count <= *max); }
  bool operator==(const CountRange&) const = default;
};

// How often the person works one type in the period.
struct TypeCountRule {
  std::string type;  // CP932, a name of the type list
  CountRange range;
  bool operator==(const TypeCountRule&) const = default;
};

struct StaffConditions {
  std::string name;                       // CP932, as in the staff list
  std::vector<std::string> barred_types;  // work types the person never works
  std::vector<TypeCountRule> type_counts;
  CountRange work_days;
  std::optional<int> days_off;          // the person's own 公休数
  std::optional<int> run_limit;         // the person's own 連続勤務の上限
  std::optional<int> max_weekends;      // weekends with work at most
  std::optional<int> min_days_off_run;  // days off in a row at least, when off
  std::vector<std::string> skills;      // short labels: 「リーダー」

  // States nothing: the entry can go.
  bool Empty() const;
  const TypeCountRule* CountOf(std::string_view type) const;
  bool operator==(const StaffConditions&) const = default;
};

// The entry of a name (ignoring Latin letter case), or nullptr.
const StaffConditions* FindStaff(const std::vector<StaffConditions>& staff, std::string_view name);

// One staff row's rules by type position, the team's where the person has
// none of their own.
struct StaffRules {
  std::array<bool, TypeList::kMaxTypes> may_work{};  // false for a barred work type
  std::array<CountRange, TypeList::kMaxTypes> type_count{};
  CountRange work_days;
  std::optional<int> days_off;  // the person's own target; none: the team's
  int run_limit = 5;
  std::optional<int> max_weekends;
  std::optional<int> min_days_off_run;
  std::vector<int> skills;  // indices into ResolvedConditions::skills
};

}  // namespace rotab
