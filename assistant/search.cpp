#include "assistant/search.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "assistant/moves.h"
#include "assistant/random.h"

namespace rotab::assistant {
namespace {

using Clock = std::chrono::steady_clock;

// Day by day and type by type, each missing place goes to whoever lowers
// the cost most by taking it (the first such in staff order).
void Construct(Evaluator& e) {
  const Model& m = e.model();
  const RosterState& state = e.state();
  for (int d = 0; d < m.days; ++d) {
    for (int t = 0; t < m.TypeCount(); ++t) {
      if (!m.IsWork(t)) continue;
      while (state.OnDay(d, t) < m.cover[d][t].need) {
        int best = -1;
        Cost best_change;
        for (int s = 0; s < state.StaffCount(); ++s) {
          if (!state.IsFree(s, d) || state.At(s, d) != kOff || !state.Allowed(s, t)) continue;
          const Cost change = e.Change(s, d, t);
          if (change < best_change) {
            best = s;
            best_change = change;
          }
        }
        if (best < 0) break;
        e.Set(best, d, t);
      }
    }
  }
}

// Late-acceptance hill climbing: a move is kept when the cost it gives is
// no worse than the current one or than the one `history` moves ago (hard
// rules first). The best roster met is kept in `best`.
class Climb {
 public:
  Climb(Evaluator& e, Random& random, std::vector<int>& best, Cost& best_cost)
      : e_(e), random_(random), moves_(e, random), best_(best), best_cost_(best_cost) {}

  // Answers the moves tried: `moves`, or fewer when the deadline came.
  long long Run(long long moves, int history_length, const Clock::time_point* deadline) {
    std::vector<Cost> history(std::max(1, history_length), e_.total());
    long long i = 0;
    for (; i < moves; ++i) {
      if (deadline && (i & 255) == 0 && Clock::now() >= *deadline) break;
      const Cost before = e_.total();
      moves_.Forget();
      if (!OneMove()) continue;
      const Cost after = e_.total();
      Cost& late = history[i % history.size()];
      if (after <= before || after <= late) {
        if (after < best_cost_) {
          best_cost_ = after;
          e_.CopyValues(best_);
        }
      } else {
        moves_.Undo();
      }
      late = e_.total();
    }
    return i;
  }

 private:
  bool OneMove() {
    switch (random_.Below(9)) {
      case 0:
        return moves_.ChangeCell();
      case 1:
      case 8:
        return moves_.PlaceAndMend();
      case 2:
      case 3:
        return moves_.SwapStaff();
      case 4:
        return moves_.SwapDays();
      case 5:
        return moves_.SetRun();
      case 6:
        return moves_.ShiftToFewest();
      default:
        return moves_.CoverChain();
    }
  }

  Evaluator& e_;
  Random& random_;
  Moves moves_;
  std::vector<int>& best_;
  Cost& best_cost_;
};

// Until no single change, no swap of two people's cells on a day and no
// cover chain lowers the cost, in a fixed order: the result is a local
// optimum of these whatever the climb before it did.
void Descend(Evaluator& e, Random& random, const Clock::time_point* deadline) {
  Moves moves(e, random);
  const RosterState& state = e.state();
  const Model& m = e.model();
  const int days = state.Days();
  for (bool improved = true; improved;) {
    improved = false;
    if (deadline && Clock::now() >= *deadline) return;
    for (int cell : state.FreeCells()) {
      const int s = cell / days, d = cell % days;
      for (int v : state.Candidates(s)) {
        if (v != state.At(s, d) && e.Change(s, d, v) < Cost{}) {
          e.Set(s, d, v);
          improved = true;
        }
      }
    }
    for (int d = 0; d < days; ++d) {
      for (int a = 0; a < state.StaffCount(); ++a) {
        for (int b = a + 1; b < state.StaffCount(); ++b) {
          if (!state.IsFree(a, d) || !state.IsFree(b, d)) continue;
          const int va = state.At(a, d), vb = state.At(b, d);
          if (va == vb) continue;
          const Cost before = e.total();
          moves.Forget();
          moves.Set(a, d, vb);
          moves.Set(b, d, va);
          if (e.total() < before) {
            improved = true;
          } else {
            moves.Undo();
          }
        }
      }
    }
    for (int d = 0; d < days; ++d) {
      for (int t = 0; t < m.TypeCount(); ++t) {
        if (!m.IsWork(t) || state.OnDay(d, t) >= m.cover[d][t].need) continue;
        const Cost before = e.total();
        moves.Forget();
        if (moves.ForEachChain(d, t, 3, [&] { return e.total() < before; })) improved = true;
      }
    }
  }
}

}  // namespace

long long DefaultMoveBudget(const Evaluator& evaluator) {
  const long long cells = static_cast<long long>(evaluator.state().FreeCells().size());
  return cells == 0 ? 0 : 100000 + 400 * cells;
}

long long RunSearch(Evaluator& e, const SearchSettings& settings) {
  Random random(settings.seed);
  Construct(e);
  if (e.state().FreeCells().empty()) return 0;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::microseconds(static_cast<long long>(settings.seconds * 1e6));
  const Clock::time_point* limit = settings.seconds > 0 ? &deadline : nullptr;
  long long budget = settings.move_budget > 0 ? settings.move_budget : DefaultMoveBudget(e);
  if (settings.move_budget == 0 && limit) budget = 0;  // until the time is up
  std::vector<int> best;
  e.CopyValues(best);
  Cost best_cost = e.total();
  Climb climb(e, random, best, best_cost);
  long long tried = 0;
  if (budget > 0) {
    // A long history first, which lets the search wander far enough to move
    // a shortfall or a worked day off across the month, then a short one
    // from the best roster met, which settles the rest.
    tried += climb.Run(budget / 2, 500, limit);
    e.Restore(best);
    tried += climb.Run(budget - budget / 2, 20, limit);
    e.Restore(best);
  } else {
    // On a time limit: rounds of the same from the best roster met, each
    // round twice as long as the last.
    for (long long round = 200000; Clock::now() < deadline; round *= 2) {
      tried += climb.Run(round, 2000, limit);
      e.Restore(best);
      tried += climb.Run(round / 4, 50, limit);
      e.Restore(best);
    }
  }
  Descend(e, random, limit);
  return tried;
}

}  // namespace rotab::assistant
