// The program's clock: milliseconds since an arbitrary start, and sleeping.
// Tests replace the source with a virtual clock so that no test waits for wall time.
#pragma once

#include <atomic>
#include <cstdint>

namespace zephlet::runtime {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit tick counter.
  virtual uint32_t NowMs() = 0;
  // Blocks the calling thread for `ms` milliseconds of this clock's time.
  virtual void SleepMs(uint32_t ms) = 0;
  // Like SleepMs, but ends early once `cancel` is set and WakeSleepers is called. A
  // clock that cannot be woken sleeps the whole time unless `cancel` is set already.
  virtual void SleepMsUnless(uint32_t ms, const std::atomic<bool>& cancel) {
    if (!cancel.load()) SleepMs(ms);
  }
  // Wakes the threads in SleepMsUnless so that they look at their flags again.
  virtual void WakeSleepers() {}
};

uint32_t NowMs();
void SleepMs(uint32_t ms);
void SleepMsUnless(uint32_t ms, const std::atomic<bool>& cancel);
void WakeSleepers();

// Installs `source` as the program's clock; nullptr restores the real clock.
// The caller keeps ownership and must outlive its use.
void SetClockSource(ClockSource* source);

}  // namespace zephlet::runtime
