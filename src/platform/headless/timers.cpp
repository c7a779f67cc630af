// Timers on the virtual clock.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

int HeadlessPlatform::StartTimer(uint32_t interval_ms, std::function<void()> on_tick) {
  const int number = next_timer_++;
  // A timer never fires more often than once a millisecond.
  const uint32_t interval = interval_ms == 0 ? 1 : interval_ms;
  timers_[number] = Timer{interval, clock_.Now64() + interval, std::move(on_tick)};
  return number;
}

void HeadlessPlatform::StopTimer(int timer) {
  timers_.erase(timer);
}

void HeadlessPlatform::AdvanceTime(uint32_t ms) {
  const uint64_t end = clock_.Now64() + ms;
  for (;;) {
    Pump();
    // The timer due first; of two due together, the one started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (next == timers_.end() || it->second.due < next->second.due) next = it;
    if (next == timers_.end() || next->second.due > end) break;
    const uint64_t now = clock_.Now64();
    if (next->second.due > now) clock_.Advance(static_cast<uint32_t>(next->second.due - now));
    next->second.due += next->second.interval_ms;
    // A copy: the tick may stop or start timers.
    const std::function<void()> tick = next->second.on_tick;
    if (tick) tick();
  }
  const uint64_t now = clock_.Now64();
  if (end > now) clock_.Advance(static_cast<uint32_t>(end - now));
  Pump();
}

}  // namespace zephlet::headless
