#include "assistant/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "assistant/moves.h"
#include "assistant/random.h"
#include "assistant/row_plan.h"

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

// A row planned during the annealing: the noise on each cell's cost per
// degree, and how many others are planned again after one takes a short need.
constexpr double kRowNoise = 0.2;
constexpr int kRowsAfterCover = 2;
// The most short needs a chain of planned rows passes on.
constexpr int kLongestRowChain = 4;
// Moves of the annealing without a better roster after which it stalls.
constexpr long long kStalledMoves = 200000;

// A unit of cost in the climb's value, room for a tie-break below it.
constexpr long long kTieSteps = 256;

// Late-acceptance hill climbing: a move is kept when the cost it gives is
// no worse than the current one or than the one `history` moves ago (hard
// rules first). The best roster met is kept in `best`.
class Climb {
 public:
  Climb(Evaluator& e, Random& random, std::vector<int>& best, Cost& best_cost,
        long long hard_weight)
      : e_(e),
        random_(random),
        moves_(e, random),
        best_(best),
        best_cost_(best_cost),
        hard_weight_(hard_weight) {
    for (int t = 0; t < e.model().TypeCount(); ++t) {
      if (e.model().IsWork(t)) work_types_.push_back(t);
    }
  }

  void UseAllMoves(bool all) { all_moves_ = all; }

  // Answers the moves tried: `moves`, or fewer when the deadline came.
  long long Run(long long moves, int history_length, const Clock::time_point* deadline,
                bool until_feasible = false) {
    std::vector<long long> history(std::max(1, history_length), Value(e_.total()));
    long long i = 0;
    for (; i < moves; ++i) {
      if (deadline && (i & 255) == 0 && Clock::now() >= *deadline) break;
      if (until_feasible && e_.total().hard == 0) break;
      const long long before = Value(e_.total());
      moves_.Forget();
      if (!OneMove()) continue;
      const long long after = Value(e_.total());
      long long& late = history[i % history.size()];
      if (after <= before || after <= late) {
        if (e_.total() < best_cost_) {
          best_cost_ = e_.total();
          e_.CopyValues(best_);
        }
      } else {
        moves_.Undo();
      }
      late = Value(e_.total());
    }
    return i;
  }

  // Simulated annealing from temperature `hot` down to `cold` between now
  // and `until`: a move that raises the value by x is kept with probability
  // exp(-x / temperature). Floating point and the clock, so only for runs on
  // a time limit, which differ between machines anyway.
  long long Anneal(double hot, double cold, double first_hard, double last_hard,
                   Clock::time_point until, long long moves = 0) {
    first_hard_ = first_hard;
    last_hard_ = last_hard;
    const Clock::time_point start = Clock::now();
    const double span = std::chrono::duration<double>(until - start).count();
    double temperature = hot;
    long long i = 0, last_better = 0;
    for (;; ++i) {
      if ((i & 255) == 0) {
        const double done =
            moves > 0 ? static_cast<double>(i) / static_cast<double>(moves)
                      : std::chrono::duration<double>(Clock::now() - start).count() / span;
        if (done >= 1) break;
        temperature = hot * std::pow(cold / hot, done);
        // A broken hard rule costs little at first and ever more, so that
        // the search ends among the rosters that keep them all.
        hard_weight_ =
            static_cast<long long>(first_hard_ * std::pow(last_hard_ / first_hard_, done));
      }
      const long long before = Value(e_.total());
      moves_.Forget();
      // Rows planned four times as often while the best roster stays
      // the same for long.
      const long long every =
          i - last_better > kStalledMoves ? std::max(1LL, replan_every_ / 4) : replan_every_;
      const bool replan = replan_every_ > 0 && i % every == 0;
      // Half the rows planned anew take a short need, half are drawn near
      // their best, the nearer the cooler.
      const int noise = static_cast<int>(temperature * kRowNoise) + 1;
      if (!(replan ? (random_.Below(2) == 0 ? CoverByRow(kRowsAfterCover) : ReplanRow(-1, noise))
                   : OneMove()))
        continue;
      const double rise = static_cast<double>(Value(e_.total()) - before) / kTieSteps;
      if (rise <= 0 ||
          static_cast<double>(random_.Next() >> 11) * 0x1.0p-53 < std::exp(-rise / temperature)) {
        if (e_.total() < best_cost_) {
          best_cost_ = e_.total();
          e_.CopyValues(best_);
          last_better = i;
        }
      } else {
        moves_.Undo();
      }
    }
    return i;
  }

  // Every so many moves of the annealing, one person's row planned anew.
  void ReplanEvery(long long moves) { replan_every_ = moves; }

  // Each person's best row in turn, kept where it lowers the cost, until a
  // whole round lowers it no more or the deadline comes.
  void DescendRows(Clock::time_point until) {
    const int staff = e_.state().StaffCount();
    for (int quiet = 0, s = 0; quiet < staff && Clock::now() < until; s = (s + 1) % staff) {
      const Cost before = e_.total();
      moves_.Forget();
      if (ReplanRow(s) && e_.total() < before) {
        quiet = 0;
        if (e_.total() < best_cost_) {
          best_cost_ = e_.total();
          e_.CopyValues(best_);
        }
      } else {
        moves_.Undo();
        ++quiet;
      }
    }
  }

  // From the best roster met, until `until`: chains of short needs each
  // given to someone whose row is planned around it, the need that row
  // leaves short next, kept where the chain ends cheaper than it began.
  void ChainRows(Clock::time_point until) {
    e_.Restore(best_);
    for (long long i = 0;; ++i) {
      if ((i & 15) == 0 && Clock::now() >= until) break;
      const Cost before = e_.total();
      moves_.Forget();
      const int steps = 1 + random_.Below(kLongestRowChain);
      bool better = false;
      for (int k = 0; k < steps && !better; ++k) {
        if (!CoverByRow(0)) break;
        better = e_.total() < before;
      }
      if (better) {
        if (e_.total() < best_cost_) {
          best_cost_ = e_.total();
          e_.CopyValues(best_);
        }
      } else {
        moves_.Undo();
      }
    }
  }

  // A short need given to someone whose row is planned around it, then
  // `others` people's rows planned again.
  bool CoverByRow(int others) {
    const int staff = e_.state().StaffCount();
    int d = 0, t = 0;
    if (!moves_.FindShort(d, t)) return ReplanRow();
    int s = -1;
    for (int k = 0, from = random_.Below(staff); k < staff && s < 0; ++k) {
      const int o = (from + k) % staff;
      if (e_.state().IsFree(o, d) && e_.state().At(o, d) != t && e_.state().Allowed(o, t)) s = o;
    }
    if (s < 0 || !planner_.Plan(e_, s, row_, nullptr, 0, d, t)) return false;
    for (int e = 0; e < e_.state().Days(); ++e) {
      if (e_.state().IsFree(s, e)) moves_.Set(s, e, row_[e]);
    }
    for (int k = 0; k < others; ++k) {
      const int o = random_.Below(staff);
      if (o != s) ReplanRow(o);
    }
    return !moves_.Empty();
  }

  // One person's best row with the others kept (row_plan.h).
  bool ReplanRow(int s = -1, int noise = 0) {
    if (s < 0) s = random_.Below(e_.state().StaffCount());
    if (!planner_.Plan(e_, s, row_, noise > 0 ? &random_ : nullptr, noise)) return false;
    for (int d = 0; d < e_.state().Days(); ++d) {
      if (e_.state().IsFree(s, d)) moves_.Set(s, d, row_[d]);
    }
    return !moves_.Empty();
  }

 private:
  // The window's months need the first nine kinds; a model whose rules
  // fence the rosters in (runs with a minimum, weekends, work in minutes)
  // needs the others too.
  bool OneMove() {
    // Now and then a stretch of the roster reshaped whole.
    if (random_.Below(32) == 0) return moves_.RuinAndRefill();
    switch (random_.Below(all_moves_ ? 12 : 9)) {
      case 0:
        return moves_.ChangeCell();
      case 1:
      case 2:
        return moves_.PlaceAndMend();
      case 3:
      case 4:
        return moves_.SwapStaff();
      case 5:
        return moves_.SwapDays();
      case 6:
        return moves_.SetRun();
      case 7:
        return moves_.ShiftToFewest();
      case 8:
        return moves_.CoverChain();
      case 9:
        return moves_.SlideRun();
      case 10:
        return moves_.CoverFromOwnDay();
      default:
        return moves_.SwapWeekend();
    }
  }

  // The value the climb compares: a hard unit weighs hard_weight_.
  // Where fairness counts, ties go to the roster with fewer people at the
  // most and at the fewest of each type: one step nearer to narrowing the
  // spread, which no single move may narrow when several share the most.
  long long Value(const Cost& c) const {
    long long value = (c.hard * hard_weight_ + c.soft) * kTieSteps;
    if (e_.model().weights.fairness == 0) return value;
    const RosterState& state = e_.state();
    for (int t : work_types_) {
      if (state.Most(t) > state.Fewest(t)) {
        value += state.AtCount(t, state.Most(t)) + state.AtCount(t, state.Fewest(t));
      }
    }
    return value;
  }

  Evaluator& e_;
  Random& random_;
  Moves moves_;
  std::vector<int>& best_;
  Cost& best_cost_;
  long long hard_weight_;
  std::vector<int> work_types_;
  bool all_moves_ = true;
  RowPlanner planner_;
  std::vector<int> row_;
  long long replan_every_ = 0;

  double first_hard_ = 0, last_hard_ = 0;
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
          // Each takes the other's cell only where they may work its type.
          const auto may_take = [&](int s, int v) {
            const std::vector<int>& values = state.Candidates(s);
            return std::find(values.begin(), values.end(), v) != values.end();
          };
          if (!may_take(a, vb) || !may_take(b, va)) continue;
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
        auto better = [&] { return e.total() < before; };
        if (moves.ForEachChain(d, t, 3, better)) improved = true;
      }
    }
  }
}

// A hard unit's weight where hard rules come first, and where they do not
// at first.
constexpr long long kLexicographic = 1LL << 36;
// The annealing's temperatures, first and last, and a hard unit's weight.
constexpr double kHot = 100, kCold = 0.5;
constexpr long long kFirstHardWeight = 300, kLastHardWeight = 10000;
// On a time limit, one row in so many moves is planned whole, and the
// annealing's share of the time (percent) before the chains of rows.
constexpr long long kReplanEvery = 2000;
constexpr int kAnnealShare = 90;

// On a time limit: annealing with whole rows planned now and then, chains
// of planned rows around the needs left short until `until`, and a descent
// over whole rows from the best roster met.
long long AnnealWithRows(Evaluator& e, Random& random, std::vector<int>& best, Cost& best_cost,
                         Clock::time_point until, Clock::time_point deadline) {
  Climb anneal(e, random, best, best_cost, kFirstHardWeight);
  anneal.ReplanEvery(kReplanEvery);
  const Clock::time_point now = Clock::now();
  const Clock::time_point chains = now + (until - now) * kAnnealShare / 100;
  const long long tried = anneal.Anneal(kHot, kCold, kFirstHardWeight, kLastHardWeight, chains);
  anneal.ChainRows(until);
  e.Restore(best);
  anneal.DescendRows(deadline);
  e.Restore(best);
  return tried;
}

}  // namespace

long long DefaultMoveBudget(const Evaluator& evaluator) {
  const long long cells = static_cast<long long>(evaluator.state().FreeCells().size());
  return cells == 0 ? 0 : std::max(300000LL, 100000 + 300 * cells);
}

long long RunSearch(Evaluator& e, const SearchSettings& settings) {
  Random random(settings.seed);
  Construct(e);
  if (e.state().FreeCells().empty()) return 0;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      start + std::chrono::microseconds(static_cast<long long>(settings.seconds * 1e6));
  const Clock::time_point* limit = settings.seconds > 0 ? &deadline : nullptr;
  const bool on_time = settings.move_budget == 0 && limit;
  const long long budget = settings.move_budget > 0 ? settings.move_budget : DefaultMoveBudget(e);
  std::vector<int> best;
  e.CopyValues(best);
  Cost best_cost = e.total();
  long long tried = 0;
  if (settings.anneal || on_time) {
    // A hard unit weighs little at first, so that the search may pass
    // through rosters that break a rule on the way to better ones, and ever
    // more; a short climb with hard rules first then settles the best.
    // First a roster that keeps every hard rule, where the climb finds one
    // within a fifth of the budget.
    Climb repair(e, random, best, best_cost, kLexicographic);
    const Clock::time_point fifth = start + (deadline - start) / 5;
    const long long repaired = repair.Run(budget / 5, 50, on_time ? &fifth : limit, true);
    tried += repaired;
    if (on_time) {
      tried += AnnealWithRows(e, random, best, best_cost, start + (deadline - start) * 95 / 100,
                              deadline);
      Climb settle(e, random, best, best_cost, kLexicographic);
      tried += settle.Run(std::numeric_limits<long long>::max(), 50, limit);
      e.Restore(best);
      Descend(e, random, limit);
      return tried;
    }
    Climb anneal(e, random, best, best_cost, kFirstHardWeight);
    const long long anneal_moves = std::max(1LL, budget - budget / 20 - repaired);
    tried += anneal.Anneal(kHot, kCold, kFirstHardWeight, kLastHardWeight,
                           start + (deadline - start) * 95 / 100, anneal_moves);
    e.Restore(best);
    Climb settle(e, random, best, best_cost, kLexicographic);
    tried += settle.Run(budget / 20, 50, limit);
    e.Restore(best);
  } else {
    // Hard rules first: the window's fill never trades one away.
    Climb climb(e, random, best, best_cost, kLexicographic);
    climb.UseAllMoves(false);
    // A long history first, which lets the search wander far enough to move
    // a shortfall or a worked day off across the month, then a short one
    // from the best roster met, which settles the rest.
    tried += climb.Run(budget / 2, 500, limit);
    e.Restore(best);
    tried += climb.Run(budget - budget / 2, 20, limit);
    e.Restore(best);
  }
  Descend(e, random, limit);
  return tried;
}

}  // namespace rotab::assistant
