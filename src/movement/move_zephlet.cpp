/*
 * Implements the worker's counted pause, hold and stop, and its thread loop. Each change to that
 * state is made under lock_ and followed by notify_all on changed_, so a thread waiting in
 * WaitUntilRunning or WaitForStop checks its condition again. The thread is created in Unpause and
 * joined in Shutdown.
 */
#include "movement/move_zephlet.h"

#include "runtime/clock.h"
#include "runtime/synchronize.h"

namespace zephlet {

TMoveZephlet::~TMoveZephlet() {
  Shutdown();
}

void TMoveZephlet::Pause() {
  std::lock_guard guard(lock_);
  ++pause_count_;
}

void TMoveZephlet::Unpause() {
  {
    std::lock_guard guard(lock_);
    if (pause_count_ == 0) return;
    --pause_count_;
    // Only the Unpause that brings the count to 0 starts the thread, and only once. For example, a
    // new worker (count 1) paused again has count 2; the first Unpause makes 1 and starts nothing,
    // and the second makes 0 and starts the thread.
    if (pause_count_ == 0 && !thread_.joinable() && !stop_requested_.load())
      thread_ = std::thread([this] { ThreadBody(); });
  }
  changed_.notify_all();
}

void TMoveZephlet::SetHeld(bool held) {
  {
    std::lock_guard guard(lock_);
    held_.store(held);
  }
  changed_.notify_all();
}

void TMoveZephlet::RequestStop() {
  {
    std::lock_guard guard(lock_);
    stop_requested_.store(true);
  }
  changed_.notify_all();
  runtime::WakeSleepers();
}

uint32_t TMoveZephlet::PauseCount() const {
  std::lock_guard guard(lock_);
  return pause_count_;
}

bool TMoveZephlet::Started() const {
  std::lock_guard guard(lock_);
  return thread_.joinable();
}

void TMoveZephlet::Shutdown() {
  if (!Started()) return;
  RequestStop();
  // The thread may be blocked in HandOver, waiting for the main thread; serving until ended_ lets
  // it finish, so the join that follows cannot wait forever.
  runtime::ServeUntil([this] { return ended_.load(); });
  thread_.join();
}

void TMoveZephlet::ThreadBody() {
  try {
    Run();
  } catch (...) {
    // A step that failed ends the movement, not the program.
  }
  // Set after an exception too, so Shutdown's wait always ends.
  ended_.store(true);
  runtime::NotifyMainThread();
}

void TMoveZephlet::Run() {
  if (!MakesSteps()) {
    WaitForStop();
    return;
  }
  // The flag is looked at before the sleep only: a stop during the sleep ends the sleep
  // and still lets the step after it run, unless the worker is paused.
  while (!StopRequested()) {
    if (!WaitUntilRunning()) return;
    const int32_t interval = Interval.load();
    if (interval < 0) {
      WaitForStop();
      return;
    }
    runtime::SleepMsUnless(static_cast<uint32_t>(interval), stop_requested_);
    if (interval == 0) std::this_thread::yield();
    if (!WaitUntilRunning()) return;
    if (!HandOver([this] {
          if (!Held()) MoveStep();
        }))
      return;
  }
}

bool TMoveZephlet::HandOver(const std::function<void()>& step) {
  return runtime::Synchronize(step);
}

bool TMoveZephlet::WaitUntilRunning() {
  std::unique_lock guard(lock_);
  changed_.wait(guard,
                [this] { return (pause_count_ == 0 && !held_.load()) || stop_requested_.load(); });
  // False only when woken by a stop while still paused or held; an unpaused, unheld worker returns
  // true even after a stop, which allows the one extra step.
  return pause_count_ == 0 && !held_.load();
}

void TMoveZephlet::WaitForStop() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [this] { return stop_requested_.load(); });
}

}  // namespace zephlet
