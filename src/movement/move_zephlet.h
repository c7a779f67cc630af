// TMoveZephlet: the movement worker. Its thread only paces the movement: it sleeps
// Interval milliseconds, then hands one MoveStep to the main thread and waits until the
// step has run. Every worker is made paused; the thread starts at the first Unpause that
// brings the pause count to 0, and makes steps only while the count is 0.
//
// The base worker makes no steps at all: it is the worker of a character that stands
// ("None" or an unknown mode) and waits for its stop without using the processor.
// Movers derive from it, override MoveStep and answer true to MakesSteps.
//
// Stopping: RequestStop ends a sleep early; a worker that is not paused then still makes
// one more step, a paused one makes none. Shutdown (main thread) stops the thread and
// waits for it while it serves hand-overs, so that a worker blocked in one can finish.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "movement/move_geometry.h"

namespace zephlet {

class TMoveZephlet {
 public:
  explicit TMoveZephlet(MoveGeometry& geometry) : geometry_(geometry) {}
  // Call Shutdown before a started worker goes away: its thread calls virtual functions.
  virtual ~TMoveZephlet();
  TMoveZephlet(const TMoveZephlet&) = delete;
  TMoveZephlet& operator=(const TMoveZephlet&) = delete;

  // Milliseconds slept before each step; written by the main thread, read by the worker
  // before each sleep. A negative value: the worker makes no steps.
  std::atomic<int32_t> Interval{0};

  void Pause();
  void Unpause();
  // A hold apart from the counted pause, for a character that is out of sight: while
  // held the thread makes no step and sleeps no interval, and a step it handed over
  // before is skipped. The user's pauses and unpauses neither end it nor are undone by
  // it.
  void SetHeld(bool held);
  bool Held() const { return held_.load(); }
  void RequestStop();
  uint32_t PauseCount() const;
  bool StopRequested() const { return stop_requested_.load(); }
  // Whether the thread has been started (by the first Unpause to 0).
  bool Started() const;

  // One movement step, on the main thread. The base worker's moves nothing.
  virtual void MoveStep() {}

  // Main thread: requests the stop and waits, serving hand-overs, until the thread
  // ended. Nothing when it was never started.
  void Shutdown();

 protected:
  // Whether the worker makes steps; the base worker does not.
  virtual bool MakesSteps() const { return false; }
  // The thread's body. Movers with a prologue override it, run the prologue (through
  // HandOver when it touches the window) and then call TMoveZephlet::Run().
  virtual void Run();
  // Runs `step` on the main thread and waits for it; false once hand-overs are closed.
  bool HandOver(const std::function<void()>& step);

  MoveGeometry& geometry_;

 private:
  void ThreadBody();
  // Waits while paused. False when a stop was requested while paused.
  bool WaitUntilRunning();
  void WaitForStop();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  uint32_t pause_count_ = 1;
  std::atomic<bool> stop_requested_{false};
  std::atomic<bool> held_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace zephlet
