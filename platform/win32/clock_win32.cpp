#include "platform/system_clock.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {

CalendarDay SystemLocalDate() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace rotab::platform
