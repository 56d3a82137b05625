#include "window/activation_guard.h"

namespace rotab {

void ActivationGuard::Tick() {
  if (!timer_.running) return;
  timer_.interval = timer_.interval == kFirstInterval ? kSecondInterval : kFirstInterval;
  if (++ticks_ == 2) {
    ticks_ = 0;
    timer_.running = false;
    held_ = false;
  }
}

}  // namespace rotab
