/*
 * Provides a time source that moves only by explicit steps, with one mutex guarding the time and
 * the count of sleepers. The main thread moves time forward, either with Advance or by sleeping.
 * Other threads block on a condition variable until the time reaches their target or their cancel
 * flag is set. A test can read Sleepers to know that threads are waiting before it advances the
 * clock.
 */
#include "platform/headless/virtual_clock.h"

#include "runtime/synchronize.h"

namespace zephlet::headless {

uint32_t VirtualClock::NowMs() {
  std::lock_guard guard(lock_);
  // The 64-bit time is cut to 32 bits, so this value wraps after 2^32 ms.
  return static_cast<uint32_t>(now_);
}

uint64_t VirtualClock::Now64() {
  std::lock_guard guard(lock_);
  return now_;
}

void VirtualClock::SleepMs(uint32_t ms) {
  // A flag that is never set turns this into a plain sleep.
  const std::atomic<bool> never{false};
  SleepMsUnless(ms, never);
}

void VirtualClock::SleepMsUnless(uint32_t ms, const std::atomic<bool>& cancel) {
  // The main thread is the one that lets time pass: its own sleep moves the clock on.
  if (runtime::IsMainThread()) {
    // A main-thread sleep that is already cancelled leaves the time unchanged.
    if (!cancel.load()) Advance(ms);
    return;
  }
  std::unique_lock guard(lock_);
  const uint64_t until = now_ + ms;
  ++sleepers_;
  changed_.notify_all();
  changed_.wait(guard, [&] { return now_ >= until || cancel.load(); });
  // The count drops after the wait ends, whether time reached the target or the sleep was
  // cancelled.
  --sleepers_;
}

// Setting a cancel flag does not notify the waiters by itself. This wakes them so they check the
// flag again.
void VirtualClock::WakeSleepers() {
  std::lock_guard guard(lock_);
  changed_.notify_all();
}

void VirtualClock::Advance(uint32_t ms) {
  {
    std::lock_guard guard(lock_);
    now_ += ms;
  }
  // Every sleeper re-checks its own target, and only those whose time has come return.
  changed_.notify_all();
}

int VirtualClock::Sleepers() {
  std::lock_guard guard(lock_);
  return sleepers_;
}

}  // namespace zephlet::headless
