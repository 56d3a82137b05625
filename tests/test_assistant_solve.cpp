// The engine never breaks a hard rule to cover a need: small months where
// covering every need would take breaking one, a table of one rule each.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assistant/solve.h"

namespace rotab {
namespace {

using assistant::kHard;
using assistant::kOff;
using assistant::Model;

constexpr int kDay = 0, kNight = 1, kAfterNight = 2;

// Two people, a week from a Monday, a day shift, a night shift and a
// day-off type; a day shift needed every day and a night on days 2 and 5,
// each missing person costing far more than anything else.
Model Week() {
  Model m;
  m.days = 7;
  m.types = {{assistant::TypeKind::kWork, 480},
             {assistant::TypeKind::kWork, 600},
             {assistant::TypeKind::kDayOff, 0}};
  m.barred_next.assign(3, std::vector<bool>(3, false));
  m.cover.assign(7, std::vector<assistant::Cover>(3));
  for (int d = 0; d < 7; ++d) m.cover[d][kDay] = {1, 1000, std::nullopt, 0};
  m.cover[2][kNight] = {1, 1000, std::nullopt, 0};
  m.cover[5][kNight] = {1, 1000, std::nullopt, 0};
  for (int s = 0; s < 2; ++s) {
    assistant::Staff staff;
    staff.fixed.assign(7, std::nullopt);
    m.staff.push_back(staff);
  }
  return m;
}

TEST(AssistantSolve, NeverBreaksAHardRuleToCoverANeed) {
  const struct {
    const char* rule;
    std::function<void(Model&)> add;
    bool leaves_short;  // the rule keeps some need from being covered
  } cases[] = {
      {"types allowed",
       [](Model& m) {
         m.staff[0].allowed = m.staff[1].allowed = {true, false, true};
       },
       true},
      {"days off",
       [](Model& m) {
         m.staff[0].day_off.assign(7, false);
         m.staff[1].day_off.assign(7, false);
         m.staff[0].day_off[3] = m.staff[1].day_off[3] = true;
       },
       true},
      {"count of a type",
       [](Model& m) {
         for (auto& s : m.staff) {
           s.type_count.resize(3);
           s.type_count[kDay].max = 3;
         }
       },
       true},
      {"work in minutes",
       [](Model& m) {
         for (auto& s : m.staff) {
           s.work_in_minutes = true;
           s.work.max = 480 * 4;
         }
       },
       true},
      {"longest run",
       [](Model& m) { m.staff[0].consecutive_work.max = m.staff[1].consecutive_work.max = 1; },
       true},
      {"shortest run",
       [](Model& m) {
         // One day shift on day 3 only, two days of work at most: a run of
         // three cannot be, and a lone day is too short.
         m.min_runs_open_at_end = false;
         for (auto& day : m.cover) day[kDay].need = day[kNight].need = 0;
         m.cover[3][kDay].need = 1;
         for (auto& s : m.staff) {
           s.consecutive_work.min = 3;
           s.work.max = 2;
         }
       },
       true},
      {"shortest run of days off",
       [](Model& m) {
         m.min_runs_open_at_end = false;
         for (auto& s : m.staff) s.consecutive_off.min = 3;
       },
       false},
      {"weekends", [](Model& m) { m.staff[0].weekends.max = m.staff[1].weekends.max = 0; }, true},
      {"barred next day", [](Model& m) { m.barred_next[kNight][kDay] = true; }, false},
      {"required next day",
       [](Model& m) {
         m.required_next = {-1, kAfterNight, -1};
         m.staff[0].previous_days = {kNight};
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    Model m = Week();
    c.add(m);
    const assistant::Result result = assistant::Solve(m);
    EXPECT_EQ(result.total.hard, 0);
    for (const assistant::Unmet& u : assistant::ListUnmet(m, result.roster)) {
      EXPECT_FALSE(u.hard) << "rule " << static_cast<int>(u.rule) << " staff " << u.staff << " day "
                           << u.day;
    }
    // Where the needs are more than the rule allows, some stay short and
    // the result says which; elsewhere all are covered.
    EXPECT_EQ(result.costs[static_cast<int>(assistant::Term::kCoverage)].soft > 0, c.leaves_short);
    EXPECT_EQ(result.short_cover.empty(), !c.leaves_short);
  }
}

}  // namespace
}  // namespace rotab
