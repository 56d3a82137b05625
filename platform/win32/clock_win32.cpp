#include "platform/system_clock.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {

LocalTime SystemLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {{now.wYear, now.wMonth, now.wDay}, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace rotab::platform
