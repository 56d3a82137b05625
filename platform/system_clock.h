// The machine's local date and time, one implementation per operating system.
// Callers use Today() and Now() (clock.h), which let a test fix them.
#pragma once

#include "platform/clock.h"

namespace rotab::platform {

LocalTime SystemLocalTime();

}  // namespace rotab::platform
