#include "gif/painter/wake_event.h"

#include "runtime/clock.h"

namespace zephlet {

void WakeEvent::Signal() {
  {
    std::lock_guard guard(lock_);
    set_.store(true);
  }
  signalled_.notify_all();
  // A timed wait sleeps on the program's clock (which tests replace), not on our
  // condition variable: wake it there.
  runtime::WakeSleepers();
}

bool WakeEvent::Wait(int32_t timeout_ms) {
  if (timeout_ms < 0) {
    std::unique_lock guard(lock_);
    signalled_.wait(guard, [this] { return set_.load(); });
    set_.store(false);
    return true;
  }
  const uint32_t start = runtime::NowMs();
  for (;;) {
    if (set_.exchange(false)) return true;
    const uint32_t elapsed = runtime::NowMs() - start;
    if (elapsed >= static_cast<uint32_t>(timeout_ms)) return false;
    runtime::SleepMsUnless(static_cast<uint32_t>(timeout_ms) - elapsed, set_);
  }
}

}  // namespace zephlet
