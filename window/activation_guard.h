// The activation guard: left presses on the roster are held back from the
// moment the program loses activation until 380 ms after it is active again
// (two timer ticks, 130 ms then 250 ms), so that the click that brings the
// window back edits nothing. The guard is set when the program starts.
//
// States: guarded (timer off) → activation → first tick due (130 ms) →
// second tick due (250 ms) → free (timer off, back at 130 ms). Deactivation
// sets the guard in every state without stopping a running timer, so a
// switch away while the guard clears does not keep it from clearing.
#pragma once

namespace rotab {

class ActivationGuard {
 public:
  static constexpr int kFirstInterval = 130;
  static constexpr int kSecondInterval = 250;

  // What the shell's timer must do after an event.
  struct Timer {
    bool running = false;
    int interval = kFirstInterval;
    bool operator==(const Timer&) const = default;
  };

  bool holds_left_presses() const { return held_; }
  const Timer& timer() const { return timer_; }
  int ticks() const { return ticks_; }

  void Deactivate() { held_ = true; }
  void Activate() {
    if (held_) timer_.running = true;
  }
  void Tick();

 private:
  bool held_ = true;
  Timer timer_;
  int ticks_ = 0;
};

}  // namespace rotab
