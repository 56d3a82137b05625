#include "assistant/solve.h"

#include <stdexcept>
#include <string>

#include "assistant/evaluator.h"
#include "assistant/search.h"
#include "assistant/term_counts.h"
#include "assistant/term_sequences.h"

namespace rotab::assistant {
namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument("roster assistant: " + what);
}

// Why staff member s, not on type t on day d, is not.
CoverReason ReasonFor(const RosterState& state, int s, int d, int t) {
  const Model& m = state.model();
  const int v = state.At(s, d);
  if (!state.IsFree(s, d)) {
    return m.IsWork(v) ? CoverReason::kFixedElsewhere : CoverReason::kDayOff;
  }
  if (!state.Allowed(s, t)) return CoverReason::kNotAllowed;
  if (m.IsWork(v)) return CoverReason::kOnOtherType;
  const int before = state.At(s, d - 1), after = state.At(s, d + 1);
  if (sequences::Barred(m, before, t) || sequences::MissesRequired(m, before, t)) {
    return CoverReason::kBarredByDayBefore;
  }
  if (sequences::Barred(m, t, after) ||
      (after != kOutside && sequences::MissesRequired(m, t, after))) {
    return CoverReason::kBarredByDayAfter;
  }
  if (sequences::Change(state, s, d, t).hard > 0) return CoverReason::kRunLimit;
  if (counts::Change(state, s, d, t).hard > 0) return CoverReason::kCountLimit;
  return CoverReason::kOther;
}

std::vector<ShortCover> ExplainShortCover(const RosterState& state) {
  const Model& m = state.model();
  std::vector<ShortCover> list;
  for (int d = 0; d < m.days; ++d) {
    for (int t = 0; t < m.TypeCount(); ++t) {
      const int on = state.OnDay(d, t);
      if (!m.IsWork(t) || on >= m.cover[d][t].need) continue;
      ShortCover c;
      c.day = d;
      c.type = t;
      c.need = m.cover[d][t].need;
      c.missing = c.need - on;
      for (int s = 0; s < state.StaffCount(); ++s) {
        if (state.At(s, d) == t) {
          ++c.could_take;
          continue;
        }
        if (state.IsFree(s, d) && state.Allowed(s, t)) ++c.could_take;
        ++c.staff_by_reason[static_cast<int>(ReasonFor(state, s, d, t))];
      }
      list.push_back(c);
    }
  }
  return list;
}

std::vector<std::vector<int>> RosterOf(const RosterState& state) {
  std::vector<std::vector<int>> roster(state.StaffCount());
  for (int s = 0; s < state.StaffCount(); ++s) {
    for (int d = 0; d < state.Days(); ++d) roster[s].push_back(state.At(s, d));
  }
  return roster;
}

// A state holding a given roster's every cell.
void Load(Evaluator& e, const std::vector<std::vector<int>>& roster) {
  Check(static_cast<int>(roster.size()) == e.model().StaffCount(),
        "roster has not one row per staff");
  for (int s = 0; s < e.model().StaffCount(); ++s) {
    Check(static_cast<int>(roster[s].size()) == e.model().days,
          "roster row has not one cell per day");
    for (int d = 0; d < e.model().days; ++d) e.Set(s, d, roster[s][d]);
  }
}

}  // namespace

void Validate(const Model& m) {
  const int types = m.TypeCount();
  Check(m.days >= 0, "negative day count");
  Check(m.first_weekday >= 0 && m.first_weekday < 7, "weekday of the first day outside 0-6");
  Check(static_cast<int>(m.cover.size()) == m.days, "cover has not one row per day");
  for (const auto& day : m.cover) {
    Check(static_cast<int>(day.size()) == types, "cover has not one column per type");
    for (const Cover& c : day) Check(c.need >= 0, "negative need");
  }
  Check(static_cast<int>(m.barred_next.size()) == types, "barred_next is not types x types");
  for (const auto& row : m.barred_next) {
    Check(static_cast<int>(row.size()) == types, "barred_next is not types x types");
  }
  Check(m.required_next.empty() || static_cast<int>(m.required_next.size()) == types,
        "required_next has not one entry per type");
  for (int t : m.required_next) Check(t >= -1 && t < types, "required_next names no type");
  for (const SkillCover& sc : m.skill_cover) {
    Check(sc.day >= 0 && sc.day < m.days && sc.type >= 0 && sc.type < types,
          "a skill cover outside the days or types");
  }
  auto valid = [&](int v) { return v == kOff || v == kOtherText || (v >= 0 && v < types); };
  for (const Staff& s : m.staff) {
    Check(static_cast<int>(s.fixed.size()) == m.days,
          "a staff member has not one fixed cell per day");
    for (const auto& f : s.fixed) Check(!f || valid(*f), "a fixed cell holds no valid type");
    Check(s.day_off.empty() || static_cast<int>(s.day_off.size()) == m.days,
          "a staff member has not one day-off flag per day");
    Check(s.allowed.empty() || static_cast<int>(s.allowed.size()) == types,
          "a staff member has not one allowed flag per type");
    Check(s.type_count.empty() || static_cast<int>(s.type_count.size()) == types,
          "a staff member has not one count limit per type");
    for (const Request& r : s.requests) {
      Check(r.day >= 0 && r.day < m.days && (r.type == kOff || (r.type >= 0 && r.type < types)),
            "a request outside the days or types");
    }
    for (int v : s.previous_days) Check(valid(v), "a previous day holds no valid type");
  }
}

Result Solve(const Model& model, const SearchSettings& settings) {
  Validate(model);
  Evaluator e(model);
  Result result;
  result.moves = RunSearch(e, settings);
  result.roster = RosterOf(e.state());
  result.costs = e.costs();
  result.total = e.total();
  result.unmet = Evaluator::UnmetRules(e.state());
  result.short_cover = ExplainShortCover(e.state());
  return result;
}

TermCosts Evaluate(const Model& model, const std::vector<std::vector<int>>& roster) {
  Validate(model);
  Evaluator e(model);
  Load(e, roster);
  return Evaluator::FullCosts(e.state());
}

std::vector<Unmet> ListUnmet(const Model& model, const std::vector<std::vector<int>>& roster) {
  Validate(model);
  Evaluator e(model);
  Load(e, roster);
  return Evaluator::UnmetRules(e.state());
}

}  // namespace rotab::assistant
