#include "platform/single_instance.h"
#include "platform/win32/windows_api.h"

namespace rotab::platform {

InstanceLock AcquireInstanceLock(const std::string& name) {
  // The handle is never closed: the process owns the mutex until it ends, and
  // the system then marks it abandoned for the next instance.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return InstanceLock::kUnavailable;
  switch (WaitForSingleObject(mutex, 0)) {
    case WAIT_OBJECT_0:
      return InstanceLock::kAcquired;
    case WAIT_ABANDONED:
      return InstanceLock::kTakenOver;
    case WAIT_TIMEOUT:
      return InstanceLock::kHeldByOther;
    default:
      return InstanceLock::kUnavailable;
  }
}

}  // namespace rotab::platform
