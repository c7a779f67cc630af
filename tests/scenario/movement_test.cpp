// The character's movement on the headless desktop: the worker's steps on the virtual
// clock, the pause of a press and of "Stand still", and a standing character.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

const std::string kWalker =
    "[Move]\r\nMode=Hor\r\nSpeed=25\r\nStartPosition=TaskBar\r\nMoveDir=Right\r\n";

class MovementTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    GetPlatform().work_area = ScreenRect{0, 0, 1024, 728};  // a 40-pixel taskbar at the bottom
    runtime::SetWakeHandler([this] { ++handed_over_; });
  }
  void TearDown() override {
    runtime::SetWakeHandler(nullptr);
    ScenarioTest::TearDown();
  }

  // Waits, with the virtual time standing still, until the worker has handed over `n`
  // steps in all, then carries them out.
  void ServeHandOver(int n) {
    for (long round = 0; handed_over_ < n && round < 50'000'000; ++round) std::this_thread::yield();
    ASSERT_GE(handed_over_, n) << "the worker handed nothing over";
    GetPlatform().Pump();
  }
  // Waits until the worker sleeps on the virtual clock.
  void WaitUntilAsleep() {
    for (long round = 0; GetPlatform().GetClock().Sleepers() == 0 && round < 50'000'000; ++round)
      std::this_thread::yield();
    ASSERT_EQ(GetPlatform().GetClock().Sleepers(), 1);
  }
  // One Interval of the walker: it wakes, hands its step over, and the step runs.
  void WalkOneStep() {
    WaitUntilAsleep();
    const int before = handed_over_;
    GetPlatform().AdvanceTime(25);
    ServeHandOver(before + 1);
  }
  // Lets virtual time pass a millisecond at a time until the worker has handed over more
  // than `before` steps, then carries them out: for a worker that may or may not have
  // slept already.
  void NextStep(int before) {
    for (int ms = 0; ms < 100000 && handed_over_ == before; ++ms) {
      GetPlatform().GetClock().Advance(1);
      for (int i = 0; i < 20 && handed_over_ == before; ++i) std::this_thread::yield();
    }
    ServeHandOver(before + 1);
  }
  // Lets a second pass without any step being handed over.
  void ExpectNoStepFor(uint32_t ms) {
    const int before = handed_over_;
    GetPlatform().AdvanceTime(ms);
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    GetPlatform().Pump();
    EXPECT_EQ(handed_over_, before);
  }
  // Starts the walker and carries out its start placement.
  void StartWalker() {
    Start(StillCharacter(kWalker));
    ASSERT_TRUE(Window().visible);
    ServeHandOver(1);
    ASSERT_EQ(Window().bounds.top, 720) << "stands on the taskbar";
  }

  std::atomic<int> handed_over_{0};
};

TEST_F(MovementTest, TheWalkerStandsOnTheTaskbarAndStepsOnePixelPerInterval) {
  StartWalker();
  const int32_t left = Window().bounds.left;
  for (int n = 1; n <= 3; ++n) {
    WalkOneStep();
    EXPECT_EQ(Window().bounds, (WindowBounds{left + n, 720, 8, 8}));
  }
}

TEST_F(MovementTest, AStepHandedOverBeforeAPressStillRunsThenNoneWhileHeld) {
  StartWalker();
  const int32_t left = Window().bounds.left;
  WaitUntilAsleep();
  GetPlatform().GetClock().Advance(25);  // the clock alone: nothing is served meanwhile
  for (long round = 0; handed_over_ < 2 && round < 50'000'000; ++round) std::this_thread::yield();
  ASSERT_EQ(handed_over_, 2);
  ASSERT_EQ(Window().bounds.left, left) << "handed over, not yet run";

  GetPlatform().MoveMouse(left + 2, 722);
  GetPlatform().PressMouse(MouseButton::kLeft);
  GetPlatform().Pump();
  EXPECT_EQ(Window().bounds.left, left + 1) << "the step handed over before the press";
  ExpectNoStepFor(1000);
  EXPECT_EQ(Window().bounds.left, left + 1);

  GetPlatform().ReleaseMouse(MouseButton::kLeft);
  WalkOneStep();
  EXPECT_EQ(Window().bounds.left, left + 2);
}

TEST_F(MovementTest, ThePointerPassingOverTheWalkerWithoutAPressLeavesItWalking) {
  StartWalker();
  const WindowBounds start = Window().bounds;
  GetPlatform().MoveMouse(start.left + 2, start.top + 2);  // enters
  GetPlatform().MoveMouse(0, 0);                           // leaves: an unpause of a runner
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 0u);
  WalkOneStep();
  EXPECT_EQ(Window().bounds.left, start.left + 1);
}

TEST_F(MovementTest, HideAndSeekStartsBeyondTheLeftEdgeEvenWhenPlacedInTheCentre) {
  // The window is placed before the mover is made, whose making hides it at the left.
  Start(StillCharacter("[Move]\r\nMode=Hide-and-Seek\r\nSpeed=500\r\nStartPosition=Center\r\n"));
  ASSERT_TRUE(Window().visible);
  EXPECT_EQ(Window().bounds.left, -8);
  EXPECT_GE(Window().bounds.top, 0);
  EXPECT_LT(Window().bounds.top, 768 - 8);
}

TEST_F(MovementTest, ADragWhileStandingStillLeavesTheCharacterStanding) {
  StartWalker();
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_FALSE(form_->MoveWorker.MoveEnabled);
  const WindowBounds start = Window().bounds;
  GetPlatform().MoveMouse(start.left + 2, start.top + 2);
  GetPlatform().PressMouse(MouseButton::kLeft);
  GetPlatform().MoveMouse(start.left + 102, start.top - 298);
  GetPlatform().ReleaseMouse(MouseButton::kLeft);
  const WindowBounds dropped{start.left + 100, start.top - 300, 8, 8};
  EXPECT_EQ(Window().bounds, dropped);
  ExpectNoStepFor(2000);
  EXPECT_EQ(Window().bounds, dropped);

  // The switch takes its own pause away; the drag's stays until the pointer leaves.
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_FALSE(form_->MnuZephletMoveSwitch.Checked);
  ExpectNoStepFor(2000);
  EXPECT_EQ(Window().bounds, dropped);
  const int before = handed_over_;
  GetPlatform().MoveMouse(0, 0);
  NextStep(before);  // the worker may have slept before the pause: then it steps at once
  EXPECT_EQ(Window().bounds.left, dropped.left + 1);
}

TEST_F(MovementTest, TwoClicksOnStandStillLeaveTheCharacterMoving) {
  StartWalker();
  const int32_t left = Window().bounds.left;
  form_->MnuZephletMoveSwitch.Click();
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_FALSE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_TRUE(form_->MoveWorker.MoveEnabled);
  WalkOneStep();
  EXPECT_EQ(Window().bounds.left, left + 1);
}

TEST_F(MovementTest, AStandingCharacterMakesNoStepsAndItsFirstClickChecksTheItem) {
  for (const char* mode : {"None", "hor", "Walk"}) {
    SCOPED_TRACE(mode);
    Start(StillCharacter(std::string("[Move]\r\nMode=") + mode + "\r\nStartPosition=Center\r\n"));
    ASSERT_TRUE(Window().visible);
    ExpectNoStepFor(10000);
    EXPECT_EQ(Window().bounds, (WindowBounds{508, 380, 8, 8}));
    EXPECT_EQ(GetPlatform().GetClock().Sleepers(), 0) << "no worker sleeps: it waits for its stop";
    const bool none = std::string(mode) == "None";
    EXPECT_EQ(form_->MoveWorker.MoveEnabled, !none);
    form_->MnuZephletMoveSwitch.Click();
    EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
    EXPECT_EQ(form_->MoveWorker.MoveEnabled, none);
    Stop();
  }
}

}  // namespace
}  // namespace zephlet::testing
