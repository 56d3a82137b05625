// The search's moves on small rosters where a move must find what no single
// change finds.
#include <gtest/gtest.h>

#include "assistant/evaluator.h"
#include "assistant/moves.h"
#include "assistant/random.h"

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

}  // namespace
}  // namespace rotab
