// Each score term's change for one cell against its full count, on random
// rosters of random models that use every kind of rule.
#include <gtest/gtest.h>

#include "assistant/evaluator.h"
#include "assistant/random.h"
#include "test_support/random_models.h"

namespace rotab {
namespace {

using assistant::Evaluator;

TEST(AssistantTerms, ChangeForACellAgreesWithTheFullCount) {
  struct Shape {
    int staff, days, work_types;
  };
  const Shape shapes[] = {{1, 7, 1}, {4, 14, 2}, {8, 28, 3}, {12, 31, 4}};
  for (int i = 0; i < 24; ++i) {
    const Shape& shape = shapes[i % 4];
    SCOPED_TRACE(i);
    const assistant::Model model =
        testing::RandomModel(700 + i, shape.staff, shape.days, shape.work_types, i % 3 != 0);
    Evaluator e(model);
    ASSERT_EQ(e.costs(), Evaluator::FullCosts(e.state()));
    assistant::Random random(i);
    const auto& cells = e.state().FreeCells();
    if (cells.empty()) continue;
    for (int step = 0; step < 400; ++step) {
      const int cell = cells[random.Below(static_cast<int>(cells.size()))];
      const int s = cell / model.days, d = cell % model.days;
      const auto& values = e.state().Candidates(s);
      const int v = values[random.Below(static_cast<int>(values.size()))];
      const assistant::Cost change = e.Change(s, d, v);
      const assistant::Cost before = e.total();
      e.Set(s, d, v);
      ASSERT_EQ(e.total(), before + change);
      const assistant::TermCosts full = Evaluator::FullCosts(e.state());
      for (int t = 0; t < assistant::kTermCount; ++t) {
        ASSERT_EQ(e.costs()[t], full[t]) << "term " << t << " after step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace rotab
