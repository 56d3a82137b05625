// The roster under search and its cost, term by term, kept up to date by
// each change of a cell: the one place that knows which terms there are.
#pragma once

#include <vector>

#include "assistant/roster_state.h"
#include "assistant/solve.h"

namespace rotab::assistant {

class Evaluator {
 public:
  explicit Evaluator(const Model& model);

  const RosterState& state() const { return state_; }
  const Model& model() const { return state_.model(); }
  const Cost& total() const { return total_; }
  const TermCosts& costs() const { return costs_; }

  // What changing cell (s, d) to v would change the total by.
  Cost Change(int s, int d, int v) const;
  // Changes the cell and the costs.
  void Set(int s, int d, int v);
  // The same, giving what each term changed by, so that Revert can take it
  // back without counting again.
  void Set(int s, int d, int v, TermCosts& changes);
  void Revert(int s, int d, int old, const TermCosts& changes);
  int At(int s, int d) const { return state_.At(s, d); }

  void CopyValues(std::vector<int>& values) const { state_.CopyValues(values); }
  void Restore(const std::vector<int>& values);

  // Every term counted from scratch, for checks.
  static TermCosts FullCosts(const RosterState& state);
  static std::vector<Unmet> UnmetRules(const RosterState& state);

 private:
  RosterState state_;
  TermCosts costs_{};
  Cost total_;
};

}  // namespace rotab::assistant
