// A ward of 20 over December 2026 with every rule of the work conditions in
// use, for the fill's test and its benchmark.
#pragma once

#include <string>
#include <vector>

#include "core/day_headers.h"
#include "core/work_conditions.h"
#include "platform/cp932.h"
#include "test_support/roster_builder.h"

namespace rotab::testing {

// A ward of 20 with every rule of the work conditions in use: 日 早 遅 夜 明 休,
// 明 after every 夜, a leader on every 夜 and every 日, three part-timers
// (日 only, at most 12 days), two new members without 夜, night limits,
// weekends, 連休 and run limits of their own, an event day, leave marks.
struct WardMonth {
  Roster roster;
  WorkConditions conditions;
};

inline WardMonth FullWard() {
  using platform::Utf8ToCp932;
  WardMonth ward;
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("staff" + std::to_string(i));
  std::vector<std::string> types;
  for (const char* type : {"日", "早", "遅", "夜", "明", "休"}) types.push_back(Utf8ToCp932(type));
  ward.roster = MakeRoster(names, types);
  ward.roster.target_month = Date{2026, 12, 1};
  ward.roster.closing_rule = ClosingRule::kMonthEnd;
  WriteDayHeaders(ward.roster);
  WorkConditions& c = ward.conditions;
  const std::string leader = Utf8ToCp932("リーダー");
  c.Entry(types[0]).need = {4, 3, 3};
  c.Entry(types[0]).skill_needs = {{leader, {1, 1, 1}}};
  c.Entry(types[1]).need = {2, 2, 2};
  c.Entry(types[2]).need = {2, 2, 2};
  TypeConditions& night = c.Entry(types[3]);
  night.need = {2, 2, 2};
  night.required_next_day = types[4];
  night.skill_needs = {{leader, {1, 1, 1}}};
  c.Entry(types[4]).kind = TypeKind::kDayOff;
  c.Entry(types[5]);
  for (int i = 0; i < 20; ++i) {
    StaffConditions person;
    person.name = names[i];
    if (i < 6) person.skills = {leader};
    if (i >= 17) {  // part-timers
      person.barred_types = {types[1], types[2], types[3]};
      person.work_days = {std::nullopt, 12};
    } else if (i >= 15) {  // new members
      person.barred_types = {types[3]};
    } else if (i % 3 == 0) {
      person.type_counts = {{types[3], {3, 8}}};
    }
    if (i % 4 == 1) person.max_weekends = 3;
    if (i % 5 == 2) person.min_days_off_run = 2;
    if (i % 7 == 3) person.run_limit = 4;
    c.staff.push_back(person);
  }
  c.special_days = {{{2026, 12, 24}, {{types[0], 5}}}};
  // Leave marks on about one cell in seven, a few of them level 2.
  for (int row = 1; row <= 20; ++row) {
    for (int col = 1; col <= 31; ++col) {
      if ((row * 31 + col) % 7 == 0)
        ward.roster.grid.SetMark(col, row, (row + col) % 3 == 0 ? 2 : 1);
    }
  }
  return ward;
}

}  // namespace rotab::testing
