#include "assistant/term_requests.h"

namespace rotab::assistant::requests {
namespace {

Cost CellCost(const RosterState& state, int s, int d, int v) {
  Cost cost;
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
  }
  return cost;
}

Cost Change(const RosterState& state, int s, int d, int v) {
  if (state.RequestsOn(s, d).empty()) return {};
  return CellCost(state, s, d, v) - CellCost(state, s, d, state.At(s, d));
}

void AddUnmet(const RosterState& state, std::vector<Unmet>& unmet) {
  for (int s = 0; s < state.StaffCount(); ++s) {
    for (const Request& r : state.model().staff[s].requests) {
      if (Granted(state.model(), r, state.At(s, r.day))) continue;
      const Cost cost = Weighted(1, r.weight);
      unmet.push_back({r.on ? Rule::kRequestOn : Rule::kRequestOff, s, r.day, r.type, -1, 0, 0,
                       cost.hard > 0, UnitsOf(cost)});
    }
  }
}

}  // namespace rotab::assistant::requests
