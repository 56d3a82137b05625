// The machine's local date, one implementation per operating system. Callers
// use Today() (clock.h), which lets a test fix the date.
#pragma once

#include "platform/clock.h"

namespace rotab::platform {

CalendarDay SystemLocalDate();

}  // namespace rotab::platform
