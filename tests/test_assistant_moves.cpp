// The search's moves on small rosters where a move must find what no single
// change finds.
#include <gtest/gtest.h>

#include "assistant/evaluator.h"
#include "assistant/moves.h"
#include "assistant/random.h"
#include "assistant/row_plan.h"

namespace rotab {
namespace {

using assistant::Cost;
using assistant::kHard;
using assistant::kOff;

constexpr int kEarly = 0, kNight = 1;

// One day, an early and a night shift needed. A worked a night the day
// before, which bars the early shift, and asked not to work (level 1); B is
// on the night, so the early shift is short.
assistant::Model TwoPersonChain() {
  assistant::Model m;
  m.days = 1;
  m.types = {{assistant::TypeKind::kWork, 0}, {assistant::TypeKind::kWork, 0}};
  m.barred_next = {{false, false}, {true, false}};
  m.cover = {{{1, 1000, std::nullopt, 0}, {1, 1000, std::nullopt, 0}}};
  for (int s = 0; s < 2; ++s) {
    assistant::Staff staff;
    staff.fixed = {std::nullopt};
    m.staff.push_back(staff);
  }
  m.staff[0].previous_days = {kNight};
  m.staff[0].requests.push_back({0, kOff, false, 100});
  return m;
}

TEST(AssistantMoves, CoverChainMovesTwoPeopleAtOnce) {
  const assistant::Model m = TwoPersonChain();
  assistant::Evaluator e(m);
  e.Set(1, 0, kNight);
  // No single change lowers the cost: A may not take the early shift, and
  // B taking it leaves the night short.
  for (int s = 0; s < 2; ++s) {
    for (int v : {kOff, kEarly, kNight}) {
      EXPECT_FALSE(e.Change(s, 0, v) < Cost{}) << s << " " << v;
    }
  }
  assistant::Random random(1);
  assistant::Moves moves(e, random);
  const Cost before = e.total();
  EXPECT_TRUE(moves.ForEachChain(0, kEarly, 3, [&] { return e.total() < before; }));
  EXPECT_EQ(e.At(0, 0), kNight);
  EXPECT_EQ(e.At(1, 0), kEarly);
  EXPECT_EQ(e.total(), (Cost{0, 100}));
}

TEST(AssistantMoves, UndoPutsEveryCellAndCostBack) {
  const assistant::Model m = TwoPersonChain();
  assistant::Evaluator e(m);
  assistant::Random random(5);
  assistant::Moves moves(e, random);
  const Cost start = e.total();
  for (int i = 0; i < 50; ++i) {
    moves.Forget();
    moves.SwapStaff();
    moves.SetRun();
    moves.PlaceAndMend();
    moves.CoverChain();
    moves.Undo();
    ASSERT_EQ(e.total(), start);
    ASSERT_EQ(e.At(0, 0), kOff);
    ASSERT_EQ(e.At(1, 0), kOff);
  }
}

// One person's row among two others fixed at random, over eight days from a
// Friday: random needs and requests, and hard limits on runs of work and of
// days off, on work in minutes, on weekends and on next-day rules.
assistant::Model RowModel(std::uint64_t seed, bool min_runs_open_at_end) {
  assistant::Random random(seed);
  assistant::Model m;
  m.days = 8;
  m.first_weekday = 4;
  m.min_runs_open_at_end = min_runs_open_at_end;
  m.types = {{assistant::TypeKind::kWork, 480}, {assistant::TypeKind::kWork, 480}};
  m.barred_next = {{false, false}, {random.Below(2) == 0, false}};
  m.cover.assign(m.days, std::vector<assistant::Cover>(2));
  for (auto& day : m.cover) {
    for (auto& c : day) c = {random.Below(3), 1 + random.Below(100), 1, random.Below(5)};
  }
  for (int s = 0; s < 3; ++s) {
    assistant::Staff staff;
    staff.fixed.assign(m.days, std::nullopt);
    staff.day_off.assign(m.days, false);
    staff.day_off[random.Below(m.days)] = s == 0;
    staff.work_in_minutes = true;
    staff.work = {480 * (1 + random.Below(3)), 480 * (4 + random.Below(4))};
    staff.consecutive_work = {1 + random.Below(2), 2 + random.Below(3)};
    staff.consecutive_off = {1 + random.Below(2), std::nullopt};
    staff.weekends = {std::nullopt, random.Below(2)};
    for (int r = 0; r < 3; ++r) {
      staff.requests.push_back(
          {random.Below(m.days), random.Below(2), random.Below(2) == 0, 1 + random.Below(9)});
    }
    m.staff.push_back(staff);
  }
  for (int s = 1; s < 3; ++s) {
    for (int d = 0; d < m.days; ++d) m.staff[s].fixed[d] = random.Below(3) - 1;
  }
  return m;
}

// The planned row costs as little as the best of every row the person may
// be given, counted by the evaluator itself.
TEST(AssistantMoves, RowPlanIsTheCheapestRowOfOnePerson) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const assistant::Model m = RowModel(seed, seed % 2 == 0);
    assistant::Evaluator e(m);
    const std::vector<int>& values = e.state().Candidates(0);
    std::vector<int> free_days;
    for (int d = 0; d < m.days; ++d) {
      if (e.state().IsFree(0, d)) free_days.push_back(d);
    }
    Cost best{1LL << 40, 0};
    std::vector<int> digits(free_days.size(), 0);
    for (bool more = true; more;) {
      for (std::size_t i = 0; i < free_days.size(); ++i) e.Set(0, free_days[i], values[digits[i]]);
      if (e.total() < best) best = e.total();
      more = false;
      for (std::size_t i = 0; i < digits.size() && !more; ++i) {
        more = ++digits[i] < static_cast<int>(values.size());
        if (!more) digits[i] = 0;
      }
    }
    assistant::RowPlanner planner;
    std::vector<int> row;
    ASSERT_TRUE(planner.Plan(e, 0, row));
    for (int d : free_days) e.Set(0, d, row[d]);
    EXPECT_EQ(e.total(), best);
  }
}

}  // namespace
}  // namespace rotab
