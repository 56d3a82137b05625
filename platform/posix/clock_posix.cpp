#include <time.h>

#include "platform/system_clock.h"

namespace rotab::platform {

LocalTime SystemLocalTime() {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          local.tm_hour,
          local.tm_min,
          // A leap second shows as the last second of its minute.
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace rotab::platform
