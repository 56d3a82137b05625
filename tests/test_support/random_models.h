// For the engine's tests: random models that use every kind of rule, each
// drawn from a seed.
#pragma once

#include <cstdint>

#include "assistant/model.h"

namespace rotab::testing {

// Staff, days and work types as given (plus a day-off type that the last
// work type requires on the next day when `required_next` is set); every
// rule drawn at random, hard or soft.
assistant::Model RandomModel(std::uint64_t seed, int staff, int days, int work_types,
                             bool required_next = true);

}  // namespace rotab::testing
