// The movement worker's thread on a virtual clock: its pacing, the counted pause, the
// stop and the shutdown that serves hand-overs. Progress between the threads is waited
// for with yields; no test depends on wall-clock time.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "fake_geometry.h"
#include "movement/move_zephlet.h"
#include "platform/headless/virtual_clock.h"
#include "runtime/clock.h"
#include "runtime/synchronize.h"

namespace zephlet::testing {
namespace {

// A worker that counts its steps.
class CountingMover final : public TMoveZephlet {
 public:
  using TMoveZephlet::TMoveZephlet;
  void MoveStep() override { ++steps; }
  std::atomic<int> steps{0};

 protected:
  bool MakesSteps() const override { return true; }
};

class MoveWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::SetMainThread();
    runtime::SetClockSource(&clock_);
    runtime::SetWakeHandler([this] { ++queued_; });
  }
  void TearDown() override {
    runtime::SetWakeHandler(nullptr);
    runtime::SetClockSource(nullptr);
  }

  // Yields until `done`; fails after a very large number of rounds.
  static bool WaitFor(const std::function<bool()>& done) {
    for (long round = 0; round < 50'000'000; ++round) {
      if (done()) return true;
      std::this_thread::yield();
    }
    ADD_FAILURE() << "the worker did not get there";
    return false;
  }
  // Waits until the worker sleeps on the clock, then lets `ms` pass.
  void SleepThenAdvance(uint32_t ms) {
    WaitFor([this] { return clock_.Sleepers() == 1; });
    clock_.Advance(ms);
  }
  // Waits until the worker has handed a step over (not yet run).
  void WaitForHandOver(int count) {
    WaitFor([this, count] { return queued_.load() >= count; });
  }

  headless::VirtualClock clock_;
  FakeGeometry geometry_;
  std::atomic<int> queued_{0};
};

TEST_F(MoveWorkerTest, StepsComeOneIntervalApartOnceUnpaused) {
  CountingMover mover(geometry_);
  mover.Interval = 40;
  EXPECT_EQ(mover.PauseCount(), 1u);
  EXPECT_FALSE(mover.Started());
  mover.Unpause();
  EXPECT_TRUE(mover.Started());

  SleepThenAdvance(39);
  EXPECT_EQ(clock_.Sleepers(), 1);  // not yet: one Interval after the start
  clock_.Advance(1);
  WaitForHandOver(1);
  EXPECT_EQ(mover.steps, 0);  // the step runs on the main thread only
  runtime::ServeHandOvers();
  EXPECT_EQ(mover.steps, 1);

  SleepThenAdvance(40);
  WaitForHandOver(2);
  runtime::ServeHandOvers();
  EXPECT_EQ(mover.steps, 2);
  mover.Shutdown();
}

TEST_F(MoveWorkerTest, AHandedOverStepStillRunsAfterAPauseThenNoneUntilUnpaused) {
  CountingMover mover(geometry_);
  mover.Interval = 10;
  mover.Unpause();
  SleepThenAdvance(10);
  WaitForHandOver(1);

  mover.Pause();
  runtime::ServeHandOvers();
  EXPECT_EQ(mover.steps, 1);

  // Paused: the worker waits before its next sleep; time passes without a step.
  clock_.Advance(1000);
  for (int i = 0; i < 20; ++i) std::this_thread::yield();
  EXPECT_FALSE(runtime::ServeHandOvers());
  EXPECT_EQ(mover.steps, 1);

  // Two pauses need two unpauses.
  mover.Pause();
  mover.Unpause();
  EXPECT_EQ(mover.PauseCount(), 1u);
  mover.Unpause();
  SleepThenAdvance(10);
  WaitForHandOver(2);
  runtime::ServeHandOvers();
  EXPECT_EQ(mover.steps, 2);
  mover.Shutdown();
}

TEST_F(MoveWorkerTest, ShutdownWhileBlockedInAHandOverRunsThatStepAndEnds) {
  CountingMover mover(geometry_);
  mover.Interval = 10;
  mover.Unpause();
  SleepThenAdvance(10);
  WaitForHandOver(1);
  mover.Shutdown();  // serves the waiting step, then the worker sees the stop
  EXPECT_EQ(mover.steps, 1);
  EXPECT_TRUE(mover.StopRequested());
}

TEST_F(MoveWorkerTest, AStopDuringTheSleepEndsItAndLetsOneMoreStepRun) {
  CountingMover mover(geometry_);
  mover.Interval = 100000;
  mover.Unpause();
  WaitFor([this] { return clock_.Sleepers() == 1; });
  mover.Shutdown();
  EXPECT_EQ(mover.steps, 1);
}

TEST_F(MoveWorkerTest, ShutdownOfAPausedWorkerMakesNoFurtherStep) {
  CountingMover mover(geometry_);
  mover.Interval = 10;
  mover.Unpause();
  WaitFor([this] { return clock_.Sleepers() == 1; });
  mover.Pause();
  clock_.Advance(10);
  mover.Shutdown();
  EXPECT_EQ(mover.steps, 0);
}

TEST_F(MoveWorkerTest, AStandingWorkerMakesNoStepsAndStopsAtOnce) {
  struct Case {
    const char* name;
    bool mover;
    int32_t interval;
  };
  for (const Case& c :
       {Case{"base worker, Interval 50", false, 50}, Case{"base worker, Interval 0", false, 0},
        Case{"mover with a negative Interval", true, -5}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMoveZephlet> worker;
    CountingMover* counting = nullptr;
    if (c.mover) {
      auto mover = std::make_unique<CountingMover>(geometry_);
      counting = mover.get();
      worker = std::move(mover);
    } else {
      worker = std::make_unique<TMoveZephlet>(geometry_);
    }
    worker->Interval = c.interval;
    worker->Unpause();
    clock_.Advance(10000);
    for (int i = 0; i < 20; ++i) std::this_thread::yield();
    EXPECT_EQ(clock_.Sleepers(), 0);  // it does not even sleep
    EXPECT_FALSE(runtime::ServeHandOvers());
    worker->Shutdown();
    if (counting != nullptr) {
      EXPECT_EQ(counting->steps, 0);
    }
  }
  EXPECT_EQ(queued_, 0);
}

TEST_F(MoveWorkerTest, IntervalZeroStepsWithoutSleeping) {
  CountingMover mover(geometry_);
  mover.Unpause();
  for (int n = 1; n <= 5; ++n) {
    WaitForHandOver(n);
    runtime::ServeHandOvers();
  }
  EXPECT_EQ(clock_.Sleepers(), 0);
  mover.Shutdown();
  EXPECT_GE(mover.steps, 5);
}

TEST_F(MoveWorkerTest, AWorkerNeverUnpausedHasNoThread) {
  CountingMover mover(geometry_);
  mover.Pause();
  mover.Unpause();
  EXPECT_FALSE(mover.Started());
  mover.Shutdown();
  EXPECT_EQ(mover.steps, 0);
}

}  // namespace
}  // namespace zephlet::testing
