// TTimer: a timer component over the platform's timers. While enabled it calls OnTimer
// on the main thread every Interval milliseconds.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace zephlet {

class TTimer {
 public:
  explicit TTimer(Platform& platform, uint32_t interval = 1000)
      : platform_(platform), interval_(interval) {}
  ~TTimer() { Stop(); }
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled)
      Start();
    else
      Stop();
  }
  uint32_t Interval() const { return interval_; }
  // A new interval starts counting afresh.
  void SetInterval(uint32_t interval) {
    interval_ = interval;
    if (!enabled_) return;
    Stop();
    Start();
  }

  std::function<void()> OnTimer;

 private:
  void Start() {
    timer_ = platform_.StartTimer(interval_, [this] {
      const std::function<void()> handler = OnTimer;
      if (handler) handler();
    });
  }
  void Stop() {
    platform_.StopTimer(timer_);
    timer_ = 0;
  }

  Platform& platform_;
  uint32_t interval_;
  bool enabled_ = false;
  int timer_ = 0;
};

}  // namespace zephlet
