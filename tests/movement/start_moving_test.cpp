// The choice of the worker by the mode: the class, the fields copied from the settings,
// the interval with its remaps, and the stand-still flag. StartMoving starts the chosen
// worker's thread; the release at the end of each case stops it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "fake_geometry.h"
#include "movement/circle_move.h"
#include "movement/gravity_move.h"
#include "movement/hide_seek.h"
#include "movement/hor_move.h"
#include "movement/movement.h"
#include "movement/ping_pong_move.h"
#include "movement/random_appear.h"
#include "movement/random_move.h"
#include "movement/snowfall_move.h"
#include "movement/track_mouse.h"
#include "movement/vert_move.h"
#include "runtime/synchronize.h"

namespace zephlet::testing {
namespace {

// Modes 3 and 9 remap the speeds listed here and pass every other speed through unchanged,
// including 30, 5, 0 and negatives. For example, speed 25 becomes 250 for mode 3 and 12 for mode
// 9.
TEST(MoveInterval, SpeedIsTheIntervalExceptForTheTwoRemappedModes) {
  constexpr int kRndAppear = 3;
  constexpr int kHideSeek = 9;
  struct Case {
    int32_t speed, rnd_appear, hide_seek;
  };
  // Each row gives the speed, then the interval expected for mode 3 and the interval expected for
  // mode 9.
  for (const Case& c : {Case{10, 100, 4},
                        {25, 250, 12},
                        {50, 500, 50},
                        {100, 1000, 100},
                        {250, 2000, 250},
                        {500, 3000, 500},
                        {1000, 5000, 1000},
                        {30, 30, 30},
                        {5, 5, 5},
                        {0, 0, 0},
                        {-25, -25, -25}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(MoveInterval(kRndAppear, c.speed), c.rnd_appear);
    EXPECT_EQ(MoveInterval(kHideSeek, c.speed), c.hide_seek);
    // Every other mode number tried from 0 to 8 gets the speed itself as its interval.
    for (int other : {0, 1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(MoveInterval(other, c.speed), c.speed);
  }
}

// SetUp gives each setting a distinct value, so a field copied into a mover can be recognised.
// Speed 25 also exercises the remaps: RndAppear expects 250 and Hide-and-Seek expects 12.
class StartMovingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::SetMainThread();
    settings_.Speed = 25;
    settings_.Am = 7;
    settings_.Radius = 33;
    settings_.FullScreen = true;
    settings_.Bound = true;
    settings_.TrackMouse = true;
    settings_.Clockwise = true;
    settings_.MoveDir = "Left";
    settings_.StartPosition = "Top";
  }

  // Starts `mode` and hands the worker to `check` before it is released.
  template <typename Check>
  void StartAndCheck(const std::string& mode, Check check) {
    FakeGeometry geometry;
    Movement movement(geometry);
    // CreateWorker comes before StartMoving, which then replaces the worker according to
    // settings_.Mode.
    movement.CreateWorker();
    settings_.Mode = mode;
    movement.StartMoving(settings_);
    // Starting a mode must leave no pause pending.
    EXPECT_EQ(movement.PauseCount(), 0u);
    check(movement, geometry);
    movement.Release();
  }

  // A failed dynamic_cast throws with a message instead of handing back null, so a wrong class
  // fails the case without a null dereference.
  template <typename Mover>
  static Mover& As(Movement& movement) {
    auto* mover = dynamic_cast<Mover*>(movement.Worker());
    if (mover == nullptr) throw std::runtime_error("another class of worker");
    return *mover;
  }

  MoveSettings settings_;
};

// Each check reads only the fields that its mode's mover takes from the settings, besides its
// class.
TEST_F(StartMovingTest, EachModeMakesItsMoverWithTheSettingsItUses) {
  StartAndCheck("Hor", [](Movement& m, FakeGeometry&) {
    auto& mover = As<THorMove>(m);
    EXPECT_EQ(mover.MoveDir, "Left");
    EXPECT_EQ(mover.CurrentDir, "Left");
    EXPECT_TRUE(mover.FullScreen);
    EXPECT_EQ(mover.StartPosition, "Top");
    EXPECT_TRUE(mover.Bound);
    EXPECT_EQ(mover.Interval, 25);
    // MoveEnabled stays set for a real mode, unlike "None".
    EXPECT_TRUE(m.MoveEnabled);
  });
  StartAndCheck("Vert", [](Movement& m, FakeGeometry&) {
    auto& mover = As<TVertMove>(m);
    EXPECT_EQ(mover.CurrentDir, "Left");
    EXPECT_TRUE(mover.Bound);
  });
  StartAndCheck("Snowfall",
                [](Movement& m, FakeGeometry&) { EXPECT_EQ(As<TSnowfallMove>(m).Am, 7); });
  StartAndCheck("RndAppear",
                [](Movement& m, FakeGeometry&) { EXPECT_EQ(As<TRandomAppear>(m).Interval, 250); });
  StartAndCheck("PingPong", [](Movement& m, FakeGeometry&) {
    auto& mover = As<TPingPongMove>(m);
    EXPECT_EQ(mover.StepSize, 1);
    EXPECT_TRUE(mover.FullScreen);
  });
  StartAndCheck("Gravity", [](Movement& m, FakeGeometry&) {
    EXPECT_EQ(As<TGravityMove>(m).StartPosition, "Top");
  });
  StartAndCheck("Circle", [](Movement& m, FakeGeometry&) {
    auto& mover = As<TCircleMove>(m);
    EXPECT_EQ(mover.Radius, 33);
    EXPECT_TRUE(mover.Clockwise);
    // Angle starts at 360.0 and is not taken from any setting.
    EXPECT_EQ(mover.Angle, 360.0);
    EXPECT_TRUE(mover.TrackMouse);
  });
  StartAndCheck("Shake", [](Movement& m, FakeGeometry&) { EXPECT_EQ(As<TRandomMove>(m).Am, 7); });
  StartAndCheck("TrackMouse",
                [](Movement& m, FakeGeometry&) { EXPECT_EQ(As<TTrackMouse>(m).Interval, 25); });
  StartAndCheck("Hide-and-Seek", [](Movement& m, FakeGeometry& geometry) {
    // 12 is speed 25 remapped for Hide-and-Seek, the same value the MoveInterval table gives.
    EXPECT_EQ(As<THideSeek>(m).Interval, 12);
    // Building a THideSeek already moves the window to left = -width, so this move is recorded
    // before any step.
    EXPECT_EQ(geometry.window.left, -geometry.window.width) << "made just out of sight";
  });
}

// Only the exact string "None" gives interval 50 and disables moving. A different case, an empty
// string or a trailing space all keep the base worker with interval 0 and moving enabled.
TEST_F(StartMovingTest, NoneAndUnknownModesKeepTheBaseWorker) {
  struct Case {
    const char* mode;
    int32_t interval;
    bool move_enabled;
  };
  for (const Case& c : {Case{"None", 50, false},
                        {"hor", 0, true},
                        {"", 0, true},
                        {"Hide-and-seek", 0, true},
                        {"Hor ", 0, true}}) {
    SCOPED_TRACE(c.mode);
    StartAndCheck(c.mode, [&](Movement& m, FakeGeometry& geometry) {
      const TMoveZephlet& worker = *m.Worker();
      // typeid on a reference to a polymorphic object compares the dynamic type, so a subclass
      // fails here where dynamic_cast would accept it.
      EXPECT_EQ(typeid(worker), typeid(TMoveZephlet));
      EXPECT_EQ(m.Worker()->Interval, c.interval);
      EXPECT_EQ(m.MoveEnabled, c.move_enabled);
      // No mover was built, so nothing touched the window.
      EXPECT_TRUE(geometry.moves.empty());
    });
  }
}

}  // namespace
}  // namespace zephlet::testing
