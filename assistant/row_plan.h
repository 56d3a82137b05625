// One person's best row with everyone else's kept: what each cell would cost
// in cover and requests is known day by day (the others' cells fixed), so the
// row that costs least under the person's own hard rules (runs of work and of
// days off, next-day rules, work in the period, weekends) is a shortest path
// over the days, found by dynamic programming. Counts per type are left to
// the score: a row that breaks one is priced there.
#pragma once

#include <vector>

#include "assistant/evaluator.h"
#include "assistant/random.h"

namespace rotab::assistant {

class RowPlanner {
 public:
  // Writes into `row` (one value per day) the best row of staff s; false
  // where the person's rules fall outside what the planner knows (days of
  // the previous month, work in minutes of types of different lengths, a
  // hard maximum on runs of days off).
  // With `random`, each cell's cost gets a random part below `noise`, which
  // draws a row near the best instead.
  // With `forced_day` >= 0, the row holds `forced_value` on that day.
  bool Plan(const Evaluator& e, int s, std::vector<int>& row, Random* random = nullptr,
            int noise = 0, int forced_day = -1, int forced_value = kOff);

 private:
  std::vector<long long> cost_, next_cost_;
  std::vector<int> parent_;  // [day * states + state]: the state the day before
  std::vector<int> values_;
  std::vector<long long> cell_;  // [day * values + value]; kNone where barred
};

}  // namespace rotab::assistant
