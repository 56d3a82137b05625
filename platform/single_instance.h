// The single-instance rule: one running program per user, held by a lock with
// a fixed name ("_axgls" for the program).
#pragma once

#include <string>

namespace rotab::platform {

enum class InstanceLock {
  kAcquired,     // this process holds the lock now
  kTakenOver,    // a crashed instance left it; this process holds it now
  kHeldByOther,  // another running instance holds it
  kUnavailable,  // no lock can be made: run without the protection
};

// Takes the named lock for the rest of the process's life (it is never given
// back before the process ends). Asking again for a lock this process holds
// answers kAcquired. A lock whose holder ended, normally or not, is free; an
// instance that ended without its normal exit is told apart as kTakenOver.
// Windows tells that only to a process that had asked for the lock while the
// holder still ran (a named mutex lives only while someone has it open), so
// callers must treat kTakenOver and kAcquired alike.
InstanceLock AcquireInstanceLock(const std::string& name);

}  // namespace rotab::platform
