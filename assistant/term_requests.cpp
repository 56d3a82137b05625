#include "assistant/term_requests.h"

namespace rotab::assistant::requests {
namespace {

// A day off that must stay one is a hard wish not to work; the search never
// fills it, but a roster given to Evaluate may.
bool WorksDayOff(const RosterState& state, int s, int d, int v) {
  const std::vector<bool>& day_off = state.model().staff[s].day_off;
  return !day_off.empty() && day_off[d] && state.IsWork(v);
}

Cost CellCost(const RosterState& state, int s, int d, int v) {
  Cost cost{WorksDayOff(state, s, d, v) ? 1 : 0, 0};
  const std::vector<Request>& requests = state.model().staff[s].requests;
  for (int i : state.RequestsOn(s, d)) {
    if (!Granted(state.model(), requests[i], v)) cost += Weighted(1, requests[i].weight);
  }
  return cost;
}

}  // namespace

bool Granted(const Model& model, const Request& request, int v) {
  const bool holds = request.type == kOff ? model.IsWork(v) : v == request.type;
  return holds == request.on;
}

Cost Full(const RosterState& state) {
  Cost cost;
  for (int s = 0; s < state.StaffCount(); ++s) {
    for (const Request& r : state.model().staff[s].requests) {
      if (!Granted(state.model(), r, state.At(s, r.day))) cost += Weighted(1, r.weight);
    }
    for (int d = 0; d < state.Days(); ++d) cost.hard += WorksDayOff(state, s, d, state.At(s, d));
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  return CellCost(state, s, d, v) - CellCost(state, s, d, state.At(s, d));
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  for (int s = 0; s < state.StaffCount(); ++s) {
    for (int d = 0; d < state.Days(); ++d) {
      if (WorksDayOff(state, s, d, state.At(s, d))) {
        unmet.push_back({Rule::kRequestOff, s, d, kOff, -1, 0, 0, true, 1});
      }
    }
    for (const Request& r : state.model().staff[s].requests) {
      if (Granted(state.model(), r, state.At(s, r.day))) continue;
      const Cost cost = Weighted(1, r.weight);
      unmet.push_back({r.on ? Rule::kRequestOn : Rule::kRequestOff, s, r.day, r.type, -1, 0, 0,
                       cost.hard > 0, UnitsOf(cost)});
    }
  }
}

}  // namespace rotab::assistant::requests
