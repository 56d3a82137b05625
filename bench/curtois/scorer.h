// The benchmark's objective and its hard rules, recomputed from a roster and
// the instance alone, sharing no code with the engine's terms: a check that a
// fault in a term cannot hide.
#pragma once

#include <string>
#include <vector>

#include "curtois/instance.h"

namespace rotab::curtois {

struct Score {
  long long objective = 0;
  std::vector<std::string> broken;  // each hard rule broken, one line each
};

// roster[e][d]: the shift index employee e works on day d, or -1 for a day off.
Score ScoreRoster(const Instance& instance, const std::vector<std::vector<int>>& roster);

}  // namespace rotab::curtois
