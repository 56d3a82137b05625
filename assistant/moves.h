// The search's moves. Each changes a few free cells through a journal, so
// that the search can take the move back; none knows how the cost counts.
//
//  - ChangeCell: one free cell to another value it may take;
//  - SwapStaff: two people's cells on one day, or on a few days in a row
//    (a night and the day after it go over to the other together);
//  - SwapWeekend: the same for a Saturday and the Sunday after it, which
//    moves a weekend worked from one person to the other;
//  - SwapDays: two days of one person;
//  - SetRun: a few days in a row of one person to one value (a run of work
//    or of days off, which minimum runs need);
//  - PlaceAndMend: one cell to a work type with its row put right around
//    it: the days before and after that the next-day rules bar become days
//    off (or the type required next), and one day of a run it makes too
//    long a day off. This carries a shortfall from one day to another;
//  - SlideRun: a run of work days moved a day earlier or later whole, which
//    keeps its length and the work it holds;
//  - CoverFromOwnDay: a short need taken by someone who is off that day, who
//    gives up a day of their own work for it (their work stays as much);
//  - RuinAndRefill: one or two people's few days in a row emptied and the
//    needs of those days given again, each to whoever takes it at the least
//    cost, as the construction does; it reshapes a stretch of the roster
//    that single changes cannot cross;
//  - ShiftToFewest: a day of a type from one who has the most of it to one
//    who has the fewest;
//  - CoverChain: a short need taken by someone whose own type then goes to
//    another, and so on: an augmenting path of the day's people and needs.
#pragma once

#include <vector>

#include "assistant/evaluator.h"
#include "assistant/random.h"

namespace rotab::assistant {

class Moves {
 public:
  Moves(Evaluator& evaluator, Random& random);

  // Each tries one random move; false when it changed nothing.
  bool ChangeCell();
  bool SwapStaff();
  bool SwapWeekend();
  bool SwapDays();
  bool SetRun();
  bool PlaceAndMend();
  bool SlideRun();
  bool CoverFromOwnDay();
  bool RuinAndRefill();
  bool ShiftToFewest();
  bool CoverChain();

  // Takes back every change since the last Forget().
  void Undo();
  void Forget() { journal_.clear(); }
  bool Empty() const { return journal_.empty(); }

  // Sets a free cell, in the journal.
  void Set(int s, int d, int v);

  // Every chain of up to `depth` people that would give short need (d, t)
  // one more person: calls `try_chain()` with each chain set (the journal
  // holds it); when it answers true the chain is kept and the search stops.
  template <typename Try>
  bool ForEachChain(int d, int t, int depth, Try try_chain);

  // A need short on some day, picked at random, or false.
  bool FindShort(int& d, int& t);

 private:
  bool CanTake(int s, int d, int t) const;
  bool SwapBlock(bool weekend);

  struct Change {
    int s, d, old;
    TermCosts costs;
  };
  Evaluator& e_;
  Random& random_;
  const int staff_, days_;
  std::vector<int> work_types_;
  std::vector<Change> journal_;
  std::vector<bool> in_chain_;
};

template <typename Try>
bool Moves::ForEachChain(int d, int t, int depth, Try try_chain) {
  const RosterState& state = e_.state();
  for (int s = 0; s < staff_; ++s) {
    if (in_chain_[s] || !CanTake(s, d, t)) continue;
    const int u = state.At(s, d);
    const std::size_t mark = journal_.size();
    Set(s, d, t);
    in_chain_[s] = true;
    bool done = try_chain();
    if (!done && depth > 1 && state.IsWork(u) && state.OnDay(d, u) < e_.model().cover[d][u].need) {
      done = ForEachChain(d, u, depth - 1, try_chain);
    }
    in_chain_[s] = false;
    if (done) return true;
    while (journal_.size() > mark) {
      const Change& c = journal_.back();
      e_.Revert(c.s, c.d, c.old, c.costs);
      journal_.pop_back();
    }
  }
  return false;
}

}  // namespace rotab::assistant
