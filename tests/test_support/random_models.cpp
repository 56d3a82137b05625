#include "test_support/random_models.h"

#include "assistant/random.h"

namespace rotab::testing {

using assistant::kHard;
using assistant::Limit;

assistant::Model RandomModel(std::uint64_t seed, int staff_count, int days, int work_types,
                             bool required_next) {
  assistant::Random random(seed);
  auto chance = [&](int percent) { return random.Below(100) < percent; };
  auto weight = [&]() -> long long { return chance(40) ? kHard : 1 + random.Below(20); };
  assistant::Model m;
  m.days = days;
  m.first_weekday = random.Below(7);
  m.min_runs_open_at_end = chance(50);
  const int types = work_types + 1;
  for (int t = 0; t < work_types; ++t) {
    m.types.push_back({assistant::TypeKind::kWork, 240 + 60 * random.Below(6)});
  }
  m.types.push_back({assistant::TypeKind::kDayOff, 0});
  const int rest = work_types;  // the day-off type
  m.barred_next.assign(types, std::vector<bool>(types, false));
  for (int a = 0; a < work_types; ++a) {
    for (int b = 0; b < types; ++b) m.barred_next[a][b] = chance(15) && b != rest;
  }
  m.required_next.assign(types, -1);
  if (required_next) m.required_next[work_types - 1] = rest;
  m.cover.assign(days, std::vector<assistant::Cover>(types));
  for (int d = 0; d < days; ++d) {
    for (int t = 0; t < work_types; ++t) {
      assistant::Cover& c = m.cover[d][t];
      c.need = random.Below(staff_count / work_types + 2);
      c.under_weight = 10 + random.Below(100);
      if (chance(50)) {
        c.max = c.need + random.Below(2);
        c.over_weight = 1 + random.Below(5);
      }
    }
  }
  for (int i = 0; i < days; ++i) {
    if (chance(50)) {
      m.skill_cover.push_back({random.Below(work_types), random.Below(2), random.Below(days), 1,
                               chance(30) ? kHard : 5 + random.Below(50)});
    }
  }
  m.weights.days_off_gap = chance(50) ? 1 + random.Below(10) : 0;
  m.weights.fairness = chance(50) ? 1 + random.Below(3) : 0;
  for (int s = 0; s < staff_count; ++s) {
    assistant::Staff st;
    st.fixed.assign(days, std::nullopt);
    st.day_off.assign(days, false);
    for (int d = 0; d < days; ++d) {
      if (chance(5)) st.fixed[d] = chance(20) ? assistant::kOtherText : random.Below(types);
      if (!st.fixed[d] && chance(5)) st.day_off[d] = true;
    }
    if (chance(50)) {
      st.allowed.assign(types, true);
      st.allowed[random.Below(work_types)] = false;
    }
    if (chance(50)) {
      st.type_count.resize(types);
      for (int t = 0; t < work_types; ++t) {
        if (chance(50)) {
          st.type_count[t].max = random.Below(days / 2 + 1);
          st.type_count[t].max_weight = weight();
        }
        if (chance(30)) {
          st.type_count[t].min = random.Below(3);
          st.type_count[t].min_weight = weight();
        }
      }
    }
    st.work_in_minutes = chance(50);
    const int unit = st.work_in_minutes ? 480 : 1;
    if (chance(70)) {
      st.work.min = unit * (days / 3);
      st.work.min_weight = weight();
      st.work.max = unit * (days * 3 / 4);
      st.work.max_weight = weight();
    }
    if (chance(70)) {
      st.consecutive_work.max = 3 + random.Below(3);
      st.consecutive_work.max_weight = weight();
    }
    if (chance(50)) {
      st.consecutive_work.min = 2;
      st.consecutive_work.min_weight = weight();
    }
    if (chance(50)) {
      st.consecutive_off.min = 2;
      st.consecutive_off.min_weight = weight();
    }
    if (chance(50)) {
      st.weekends.max = random.Below(3);
      st.weekends.max_weight = weight();
    }
    if (chance(50)) st.days_off_target = days / 3;
    for (int i = 0; i < days / 3; ++i) {
      st.requests.push_back({random.Below(days),
                             chance(30) ? assistant::kOff : random.Below(work_types), chance(50),
                             1 + random.Below(5)});
    }
    if (chance(50)) st.skills.push_back(random.Below(2));
    if (chance(60)) {
      for (int i = 0; i < 1 + random.Below(4); ++i) {
        st.previous_days.push_back(chance(40) ? assistant::kOff : random.Below(types));
      }
    }
    m.staff.push_back(std::move(st));
  }
  return m;
}

}  // namespace rotab::testing
