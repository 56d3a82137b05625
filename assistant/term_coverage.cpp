#include "assistant/term_coverage.h"

#include <algorithm>

namespace rotab::assistant::coverage {
namespace {

bool Holds(const Staff& staff, int skill) {
  return std::find(staff.skills.begin(), staff.skills.end(), skill) != staff.skills.end();
}

int Holders(const RosterState& state, const SkillCover& sc) {
  int count = 0;
  for (int s = 0; s < state.StaffCount(); ++s) {
    count += state.At(s, sc.day) == sc.type && Holds(state.model().staff[s], sc.skill);
  }
  return count;
}

Cost SkillCost(const SkillCover& sc, int holders) { return Weighted(sc.need - holders, sc.weight); }

}  // namespace

Cost CoverCost(const Cover& cover, int count) {
  Cost cost = Weighted(cover.need - count, cover.under_weight);
  if (cover.max) cost += Weighted(count - *cover.max, cover.over_weight);
  return cost;
}

Cost Full(const RosterState& state) {
  const Model& m = state.model();
  Cost cost;
  for (int d = 0; d < m.days; ++d) {
    for (int t = 0; t < m.TypeCount(); ++t) cost += CoverCost(m.cover[d][t], state.OnDay(d, t));
  }
  for (const SkillCover& sc : m.skill_cover) cost += SkillCost(sc, Holders(state, sc));
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  const Model& m = state.model();
  const int old = state.At(s, d);
  if (old == v) return {};
  Cost change;
  const std::vector<Cover>& day = m.cover[d];
  if (old >= 0) {
    const int n = state.OnDay(d, old);
    change += CoverCost(day[old], n - 1) - CoverCost(day[old], n);
  }
  if (v >= 0) {
    const int n = state.OnDay(d, v);
    change += CoverCost(day[v], n + 1) - CoverCost(day[v], n);
  }
  for (const SkillCover& sc : m.skill_cover) {
    if (sc.day != d || (sc.type != old && sc.type != v) || !Holds(m.staff[s], sc.skill)) continue;
    const int n = Holders(state, sc);
    change += SkillCost(sc, sc.type == v ? n + 1 : n - 1) - SkillCost(sc, n);
  }
  return change;
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  const Model& m = state.model();
  for (int d = 0; d < m.days; ++d) {
    for (int t = 0; t < m.TypeCount(); ++t) {
      const Cover& cover = m.cover[d][t];
      const int n = state.OnDay(d, t);
      if (n < cover.need) {
        const Cost cost = Weighted(cover.need - n, cover.under_weight);
        unmet.push_back(
            {Rule::kCoverUnder, -1, d, t, -1, n, cover.need, cost.hard > 0, UnitsOf(cost)});
      }
      if (cover.max && n > *cover.max) {
        const Cost cost = Weighted(n - *cover.max, cover.over_weight);
        unmet.push_back(
            {Rule::kCoverOver, -1, d, t, -1, n, *cover.max, cost.hard > 0, UnitsOf(cost)});
      }
    }
  }
  for (const SkillCover& sc : m.skill_cover) {
    const int n = Holders(state, sc);
    if (n >= sc.need) continue;
    const Cost cost = SkillCost(sc, n);
    unmet.push_back({Rule::kSkillCover, -1, sc.day, sc.type, sc.skill, n, sc.need, cost.hard > 0,
                     UnitsOf(cost)});
  }
}

}  // namespace rotab::assistant::coverage
