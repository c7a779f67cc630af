/*
 * Sends every clock call through one atomically swapped ClockSource pointer, which is the
 * steady-clock RealClock by default. RealClock sleeps on a condition variable, so WakeSleepers can
 * end SleepMsUnless early once its cancel flag is set. Each free function loads the pointer anew,
 * so SetClockSource takes effect on the next call.
 */
#include "runtime/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zephlet::runtime {
namespace {

class RealClock final : public ClockSource {
 public:
  uint32_t NowMs() override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The value is cut to 32 bits, so it wraps every 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  void SleepMsUnless(uint32_t ms, const std::atomic<bool>& cancel) override {
    std::unique_lock guard(lock_);
    // The predicate is checked before waiting and after every wake, so a flag set beforehand
    // returns at once and a spurious wake does not end the sleep.
    woken_.wait_for(guard, std::chrono::milliseconds(ms), [&] { return cancel.load(); });
  }
  void WakeSleepers() override {
    // Taken so that a sleeper between its look at the flag and its wait is not missed.
    std::lock_guard guard(lock_);
    woken_.notify_all();
  }

 private:
  std::mutex lock_;
  std::condition_variable woken_;
};

RealClock real_clock;
std::atomic<ClockSource*> current{&real_clock};

}  // namespace

uint32_t NowMs() {
  return current.load()->NowMs();
}
void SleepMs(uint32_t ms) {
  current.load()->SleepMs(ms);
}
void SleepMsUnless(uint32_t ms, const std::atomic<bool>& cancel) {
  current.load()->SleepMsUnless(ms, cancel);
}
void WakeSleepers() {
  current.load()->WakeSleepers();
}
void SetClockSource(ClockSource* source) {
  // A nullptr maps to real_clock, so current never holds null.
  current.store(source ? source : &real_clock);
}

}  // namespace zephlet::runtime
