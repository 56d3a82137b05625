#include "core/staff_conditions.h"

#include "core/text.h"

namespace rotab {

bool StaffConditions::Empty() const {
  for (const TypeCountRule& count : type_counts) {
    if (!count.range.Empty()) return false;
  }
  return barred_types.empty() && work_days.Empty() && !days_off && !run_limit && !max_weekends &&
         !min_days_off_run && skills.empty();
}

const TypeCountRule* StaffConditions::CountOf(std::string_view type) const {
  for (const TypeCountRule& count : type_counts) {
    if (EqualsIgnoringLatinCase(count.type, type)) return &count;
  }
  return nullptr;
}

const StaffConditions* FindStaff(const std::vector<StaffConditions>& staff, std::string_view name) {
  for (const StaffConditions& entry : staff) {
    if (EqualsIgnoringLatinCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace rotab
