#include "assistant/evaluator.h"

#include "assistant/term_counts.h"
#include "assistant/term_coverage.h"
#include "assistant/term_fairness.h"
#include "assistant/term_requests.h"
#include "assistant/term_sequences.h"

namespace rotab::assistant {
namespace {

constexpr int Index(Term term) { return static_cast<int>(term); }

}  // namespace

Evaluator::Evaluator(const Model& model) : state_(model) {
  costs_ = FullCosts(state_);
  for (const Cost& c : costs_) total_ += c;
}

TermCosts Evaluator::FullCosts(const RosterState& state) {
  TermCosts costs{};
  costs[Index(Term::kCoverage)] = coverage::Full(state);
  costs[Index(Term::kRequests)] = requests::Full(state);
  costs[Index(Term::kSequences)] = sequences::Full(state);
  costs[Index(Term::kCounts)] = counts::Full(state);
  costs[Index(Term::kFairness)] = fairness::Full(state);
  return costs;
}

std::vector<Unmet> Evaluator::UnmetRules(const RosterState& state) {
  std::vector<Unmet> unmet;
  coverage::AddUnmet(state, unmet);
  requests::AddUnmet(state, unmet);
  sequences::AddUnmet(state, unmet);
  counts::AddUnmet(state, unmet);
  fairness::AddUnmet(state, unmet);
  return unmet;
}

Cost Evaluator::Change(int s, int d, int v) const {
  return coverage::Change(state_, s, d, v) + requests::Change(state_, s, d, v) +
         sequences::Change(state_, s, d, v) + counts::Change(state_, s, d, v) +
         fairness::Change(state_, s, d, v);
}

void Evaluator::Set(int s, int d, int v) {
  TermCosts changes;
  Set(s, d, v, changes);
}

void Evaluator::Set(int s, int d, int v, TermCosts& changes) {
  if (state_.At(s, d) == v) {
    changes = TermCosts{};
    return;
  }
  changes = {coverage::Change(state_, s, d, v), requests::Change(state_, s, d, v),
             sequences::Change(state_, s, d, v), counts::Change(state_, s, d, v),
             fairness::Change(state_, s, d, v)};
  for (int i = 0; i < kTermCount; ++i) {
    costs_[i] += changes[i];
    total_ += changes[i];
  }
  state_.Set(s, d, v);
}

void Evaluator::Revert(int s, int d, int old, const TermCosts& changes) {
  for (int i = 0; i < kTermCount; ++i) {
    costs_[i] -= changes[i];
    total_ -= changes[i];
  }
  state_.Set(s, d, old);
}

void Evaluator::Restore(const std::vector<int>& values) {
  const int days = state_.Days();
  for (int c : state_.FreeCells()) Set(c / days, c % days, values[c]);
}

}  // namespace rotab::assistant
