// The path movers ("Gravity", "Circle", "Snowfall"), one step at a time on a screen in
// memory. The workers' threads are never started: the tests call the start placement
// and the steps themselves, as the main thread would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "movement/circle_move.h"
#include "movement/fake_geometry.h"
#include "movement/gravity_move.h"
#include "movement/snowfall_move.h"
#include "runtime/clock.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

using testing::FakeGeometry;
using Moves = std::vector<std::string>;

using testing::kBottom;
using testing::kLeft;
using testing::kMax;
using testing::kMin;
using testing::kRight;
using testing::kTop;
using testing::Taskbar;

// The window is 100 x 80 throughout.
FakeGeometry Screen(const Taskbar& taskbar) {
  return testing::ScreenWith(taskbar, {500, 0, 100, 80});
}

// ---- "Gravity" ----

// A work area 680 high under an 88-pixel taskbar at the top: with the window 80 high the
// floor F is 600, and the window starts at T = 0.
FakeGeometry FloorAt600() {
  FakeGeometry geometry = Screen(kBottom);
  geometry.work_area = {0, 88, 1024, 768};
  return geometry;
}

// The window's top after each of `steps` steps (index 0 is the first step); each step
// sets T once, and nothing else.
std::vector<int32_t> Fall(TGravityMove& mover, FakeGeometry& geometry, int steps) {
  std::vector<int32_t> tops;
  for (int step = 0; step < steps; ++step) {
    geometry.moves.clear();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, Moves{"T=" + std::to_string(geometry.window.top)});
    tops.push_back(geometry.window.top);
  }
  return tops;
}

TEST(GravityMove, FallsBouncesEverLowerAndComesToRestBelowTheFloor) {
  FakeGeometry geometry = FloorAt600();
  TGravityMove mover(geometry);
  EXPECT_EQ(mover.Velocity, 0);
  EXPECT_TRUE(mover.Falling);
  EXPECT_FALSE(mover.Rising);
  const std::vector<int32_t> tops = Fall(mover, geometry, 700);
  auto top_on = [&](int step) { return tops[step - 1]; };  // steps count from 1

  // Falling faster each step: the triangular numbers.
  EXPECT_EQ(std::vector<int32_t>(tops.begin(), tops.begin() + 10),
            (std::vector<int32_t>{0, 1, 3, 6, 10, 15, 21, 28, 36, 45}));
  EXPECT_EQ(top_on(35), 595);
  EXPECT_EQ(top_on(36), 605) << "lands 5 pixels below the floor";
  EXPECT_EQ(top_on(37), 570) << "rises with the landing's speed";

  // The highest point of each bounce (the smallest T between two landings), in order.
  // (A plain value for "none yet": g++ takes an optional here for maybe uninitialized.)
  constexpr int32_t kNoPeak = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> peaks;
  int32_t peak = kNoPeak;
  for (size_t i = 36; i < tops.size(); ++i) {
    if (tops[i] > 600) {
      if (peak != kNoPeak) peaks.push_back(peak);
      peak = kNoPeak;
    } else {
      peak = std::min(peak, tops[i]);
    }
  }
  ASSERT_GE(peaks.size(), 5u);
  EXPECT_EQ(peaks[0], 118);
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_GT(peaks[i], peaks[i - 1]) << "bounce " << i;

  EXPECT_NE(top_on(565), 602);
  for (int step = 566; step <= 700; ++step) ASSERT_EQ(top_on(step), 602) << "step " << step;
  EXPECT_EQ(mover.Velocity, -1);
}

TEST(GravityMove, TheFloorIsTheWorkAreasHeightCountedFromTheTopOfTheScreen) {
  struct Case {
    Taskbar taskbar;
    int32_t floor;
  };
  // With the taskbar at the top the window still lands 40 pixels above the screen's
  // bottom: only the work area's height counts.
  const Case cases[] = {
      {kBottom, 728 - 80},
      {kTop, 728 - 80},
      {kLeft, 768 - 80},
      {kRight, 768 - 80},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(c.taskbar);
    TGravityMove mover(geometry);
    const std::vector<int32_t> tops = Fall(mover, geometry, 1000);
    EXPECT_EQ(*std::max_element(tops.begin(), tops.end()), c.floor + 5)
        << "taskbar " << c.taskbar.edge;
  }
}

TEST(GravityMove, AWindowStartingBelowTheFloorStaysWhereItIs) {
  for (int32_t top : {601, 605, 700, 5000}) {
    FakeGeometry geometry = FloorAt600();
    geometry.window.top = top;
    TGravityMove mover(geometry);
    mover.MoveStep();
    EXPECT_EQ(mover.Velocity, -1);
    EXPECT_TRUE(mover.Rising);
    EXPECT_FALSE(mover.Falling);
    const std::vector<int32_t> tops = Fall(mover, geometry, 20);
    EXPECT_EQ(tops, std::vector<int32_t>(20, top)) << "from " << top;
    EXPECT_EQ(mover.Velocity, -1);
  }
}

TEST(GravityMove, DraggedUpFromRestItFallsAgainFirstOnePixelFurtherUp) {
  FakeGeometry geometry = FloorAt600();
  TGravityMove mover(geometry);
  Fall(mover, geometry, 600);
  ASSERT_EQ(geometry.window.top, 602);
  geometry.window.top = 300;
  EXPECT_EQ(Fall(mover, geometry, 5), (std::vector<int32_t>{299, 299, 300, 302, 305}));
}

TEST(GravityMove, ARiseEndsAtTheTopOfTheScreenAndTheFallKeepsTheSpeed) {
  struct Case {
    int32_t top;  // dragged there while rising at 30 pixels a step
    std::vector<int32_t> tops;
  };
  const Case cases[] = {
      {0, {0, 30, 61}},
      {-50, {-50, -20, 11}},
      {1, {-29, -29, 0}},  // still below the top: rises once more, then falls from there
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = FloorAt600();
    geometry.window.top = c.top;
    TGravityMove mover(geometry);
    mover.Falling = false;
    mover.Rising = true;
    mover.Velocity = 30;
    EXPECT_EQ(Fall(mover, geometry, 3), c.tops) << "from " << c.top;
  }
}

TEST(GravityMove, StartPlacementPutsTheWindowAgainstTheNamedEdge) {
  struct Case {
    const char* start_position;
    Moves moves;
  };
  const Case cases[] = {
      {"Left", {"L=0"}}, {"Right", {"L=924"}}, {"left", {}}, {"TaskBar", {}}, {"Top", {}}, {"", {}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    geometry.window.top = 123;
    TGravityMove mover(geometry);
    mover.StartPosition = c.start_position;
    mover.RunPrologue();
    EXPECT_EQ(geometry.moves, c.moves) << '"' << c.start_position << '"';
  }
}

TEST(GravityMove, HugeWorkAreasAndSpeedsSaturate) {
  FakeGeometry geometry = Screen(kBottom);
  geometry.work_area = {kMin, kMin, kMax, kMax};
  geometry.window = {0, kMax - 10, 1, 1};
  TGravityMove mover(geometry);
  mover.Velocity = kMax;
  mover.MoveStep();
  EXPECT_EQ(geometry.moves, Moves{"T=2147483647"});
  EXPECT_EQ(mover.Velocity, kMax);

  // Landing below a floor beyond the 32-bit range.
  geometry.window.top = kMax - 1;
  mover.Velocity = kMax;
  geometry.moves.clear();
  mover.MoveStep();
  EXPECT_EQ(geometry.moves, Moves{"T=2147483647"});
}

// ---- "Circle" ----

TEST(CircleMove, TheAngleRunsByHalfDegreesAndItsWrapSkipsAHalfStep) {
  struct Case {
    bool clockwise;
    std::optional<double> start;  // none: where SetClockwise puts it
    std::vector<double> angles;
  };
  const Case cases[] = {
      {true, std::nullopt, {359.5, 359, 358.5}},
      {true, 1, {0.5, 0, 359, 358.5}},
      {false, std::nullopt, {-0.5, 0, 0.5, 1}},
      {false, 358, {358.5, 359, 0, 0.5}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TCircleMove mover(geometry);
    mover.Radius = 100;
    mover.SetClockwise(c.clockwise);
    EXPECT_EQ(mover.Clockwise, c.clockwise);
    EXPECT_EQ(mover.Angle, c.clockwise ? 360 : -1);
    if (c.start) mover.Angle = *c.start;
    std::vector<double> angles;
    for (size_t i = 0; i < c.angles.size(); ++i) {
      mover.MoveStep();
      angles.push_back(mover.Angle);
    }
    EXPECT_EQ(angles, c.angles) << (c.clockwise ? "clockwise" : "counter-clockwise");
  }
}

TEST(CircleMove, PlacesTheCornerBelowRightOfAndAboveTheCentre) {
  // The centre is ((1024 - 100) / 2, (768 - 80) / 2). The circle is drawn with 3.14159
  // for pi, so the sine at 90 degrees and the cosine at 180 fall just short of 1 and
  // their truncated offsets are 99, not 100.
  struct Case {
    double angle;
    int32_t left;
    int32_t top;
  };
  const Case cases[] = {
      {0, 462, 344 + 100},
      {90, 462 + 99, 344},
      {180, 462, 344 - 99},
      {270, 462 - 99, 344},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TCircleMove mover(geometry);
    mover.Radius = 100;
    mover.SetClockwise(true);
    mover.Angle = c.angle + 0.5;
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"L=" + std::to_string(c.left), "T=" + std::to_string(c.top)}))
        << c.angle;
  }
}

TEST(CircleMove, FirstStepsInEachDirection) {
  struct Case {
    bool clockwise;
    Moves moves;
  };
  const Case cases[] = {
      // 359.5, 359: from below the centre towards the left, clockwise on the screen.
      {true, {"L=462", "T=443", "L=461", "T=443"}},
      // -0.5, then 0: at (cx, cy + Radius) on the second step.
      {false, {"L=462", "T=443", "L=462", "T=444"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TCircleMove mover(geometry);
    mover.Radius = 100;
    mover.SetClockwise(c.clockwise);
    mover.MoveStep();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << (c.clockwise ? "clockwise" : "counter-clockwise");
  }
}

TEST(CircleMove, TheScreensCentreRoundsHalvesToEven) {
  struct Case {
    int32_t width;
    int32_t height;
    int32_t left;  // Round((1024 - W) / 2)
    int32_t top;   // Round((768 - H) / 2)
  };
  const Case cases[] = {
      {100, 80, 462, 344},   {101, 81, 462, 344},    // 461.5, 343.5
      {99, 79, 462, 344},    {97, 77, 464, 346},     // 462.5, 344.5; 463.5, 345.5
      {1100, 900, -38, -66}, {1101, 901, -38, -66},  // larger than the screen: -38.5, -66.5
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    geometry.window.width = c.width;
    geometry.window.height = c.height;
    TCircleMove mover(geometry);
    mover.Radius = 0;
    mover.SetClockwise(false);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"L=" + std::to_string(c.left), "T=" + std::to_string(c.top)}))
        << c.width << " x " << c.height;
  }
}

TEST(CircleMove, WithTrackMouseThePointerIsTheCentreAtEachStep) {
  struct Case {
    int32_t radius;
    Moves moves;
  };
  const Case cases[] = {
      {0, {"L=300", "T=200", "L=50", "T=60", "L=-20", "T=900"}},
      // Angles -0.5, 0, 0.5.
      {100, {"L=300", "T=299", "L=50", "T=160", "L=-20", "T=999"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TCircleMove mover(geometry);
    mover.Radius = c.radius;
    mover.TrackMouse = true;
    mover.SetClockwise(false);
    for (ScreenPoint cursor : {ScreenPoint{300, 200}, ScreenPoint{50, 60}, ScreenPoint{-20, 900}}) {
      geometry.cursor = cursor;
      mover.MoveStep();
    }
    EXPECT_EQ(geometry.moves, c.moves) << "radius " << c.radius;
  }
}

TEST(CircleMove, HugeRadiiSaturate) {
  struct Case {
    int32_t radius;
    ScreenPoint cursor;
    Moves moves;
  };
  const Case cases[] = {
      {kMax, {kMax, kMax}, {"L=2147483647", "T=2147483647"}},
      {kMin, {0, kMin}, {"L=0", "T=-2147483648"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    geometry.cursor = c.cursor;
    TCircleMove mover(geometry);
    mover.Radius = c.radius;
    mover.TrackMouse = true;
    mover.SetClockwise(true);
    mover.Angle = 0.5;  // the step goes to 0
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << c.radius;
  }
}

// ---- "Snowfall" ----

// A clock that stands at one time, so that the seed the constructor takes is known.
class StoppedClock final : public runtime::ClockSource {
 public:
  explicit StoppedClock(uint32_t now) : now_(now) { runtime::SetClockSource(this); }
  ~StoppedClock() override { runtime::SetClockSource(nullptr); }
  uint32_t NowMs() override { return now_; }
  void SleepMs(uint32_t) override {}

 private:
  uint32_t now_;
};

TEST(SnowfallMove, ConstructionReseedsAndDrawsTheFirstFallInOrder) {
  for (uint32_t now : {4242u, 90000u}) {
    FakeGeometry geometry = Screen(kBottom);
    runtime::SetRandSeed(1);
    std::optional<TSnowfallMove> mover;
    {
      StoppedClock clock(now);
      mover.emplace(geometry);
    }
    runtime::SetRandSeed(now);
    const double phase_step = runtime::RandomReal() / 10 + 0.02;
    const double fall_speed = runtime::RandomReal() + 0.7;
    const double pos_x = runtime::Random(1024 - 50);
    const double pos_y = runtime::Random(768);
    EXPECT_EQ(mover->PhaseStep, phase_step) << now;
    EXPECT_EQ(mover->FallSpeed, fall_speed);
    EXPECT_EQ(mover->PosX, pos_x);
    EXPECT_EQ(mover->PosY, pos_y);
    EXPECT_EQ(mover->Phase, 0);
    EXPECT_TRUE(geometry.moves.empty()) << "the window waits for the first step";
  }
}

TEST(SnowfallMove, AStepFallsAndSwaysRoundingHalvesToEven) {
  constexpr double kQuarter = std::numbers::pi / 2;
  struct Case {
    double pos_y;
    double fall_speed;
    double pos_x;
    double phase;
    double phase_step;
    int32_t am;
    Moves moves;  // T first, then L
  };
  const Case cases[] = {
      {100, 0.5, 300, 0, 0.05, 0, {"T=100", "L=300"}},    // 100.5; no sway with Am 0
      {100, 1.5, 300.5, 0, 0.05, 0, {"T=102", "L=300"}},  // 101.5; 300.5
      {100, 1, 301.5, 0, 0.05, 0, {"T=101", "L=302"}},
      {100, 1, 300, 0, kQuarter, 20, {"T=101", "L=320"}},  // sin 1: Am to the right
      {100, 1, 300, kQuarter * 2, kQuarter, 20, {"T=101", "L=280"}},
      {767, 1, 300, 0, kQuarter, 20, {"T=768", "L=320"}},  // at SH, not past it
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TSnowfallMove mover(geometry);
    mover.PosY = c.pos_y;
    mover.FallSpeed = c.fall_speed;
    mover.PosX = c.pos_x;
    mover.Phase = c.phase;
    mover.PhaseStep = c.phase_step;
    mover.Am = c.am;
    runtime::SetRandSeed(3);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << c.pos_y << " + " << c.fall_speed;
    EXPECT_EQ(mover.PosY, c.pos_y + c.fall_speed);
    EXPECT_EQ(mover.Phase, c.phase + c.phase_step);
    EXPECT_EQ(mover.PosX, c.pos_x);
    EXPECT_EQ(runtime::RandSeed(), 3u) << "no draw within a fall";
  }
}

TEST(SnowfallMove, PastTheBottomAFallRestartsAboveTheTopWithNewDraws) {
  struct Case {
    double pos_y;
    int32_t am;
    int32_t height;
    int32_t span;  // SW - Am - 30, clamped
  };
  const Case cases[] = {
      {767.5, 0, 80, 1024 - 30},
      {767.5, 20, 80, 1024 - 20 - 30},
      {5000, 20, 200, 1024 - 20 - 30},      // dragged far below
      {767.5, 2000, 80, 1024 - 2000 - 30},  // no span: the left edge
      {767.5, kMin, 80, kMax},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    geometry.window.height = c.height;
    TSnowfallMove mover(geometry);
    mover.PosY = c.pos_y;
    mover.FallSpeed = 0.6;
    // With the new phase step the sine is close to -1: the sway is -Am.
    mover.Phase = 1.5 * std::numbers::pi - 0.07;
    const double phase = mover.Phase;
    mover.Am = c.am;
    runtime::SetRandSeed(99);
    mover.MoveStep();

    runtime::SetRandSeed(99);
    const double pos_x = runtime::Random(c.span);
    const double phase_step = runtime::RandomReal() / 10 + 0.02;
    const double fall_speed = runtime::RandomReal() + 0.7;
    EXPECT_EQ(mover.PosX, pos_x) << c.pos_y << ", Am " << c.am;
    EXPECT_EQ(mover.PhaseStep, phase_step);
    EXPECT_EQ(mover.FallSpeed, fall_speed);
    EXPECT_EQ(mover.PosY, -c.height);
    EXPECT_EQ(mover.Phase, phase + phase_step) << "the phase goes on";
    ASSERT_EQ(geometry.moves.size(), 2u);
    EXPECT_EQ(geometry.moves[0], "T=" + std::to_string(-c.height));
    // The sway about the new column, saturated when it leaves the 32-bit range.
    const double sway = std::sin(mover.Phase) * c.am;
    std::string left = "L=" + std::to_string(std::lround(sway + pos_x));
    if (c.am == kMin) {
      ASSERT_GT(sway + pos_x, kMax);
      left = "L=2147483647";
    }
    EXPECT_EQ(geometry.moves[1], left);
  }
}

TEST(SnowfallMove, FallsEndlesslyEachWithItsOwnSpeedAndSway) {
  FakeGeometry geometry = Screen(kBottom);
  std::optional<TSnowfallMove> made;
  {
    StoppedClock clock(31337);
    made.emplace(geometry);
  }
  TSnowfallMove& mover = *made;
  mover.Am = 20;
  runtime::SetRandSeed(5);
  int restarts = 0;
  double phase = mover.Phase;
  for (int step = 0; step < 20000; ++step) {
    const int32_t top = geometry.window.top;
    mover.MoveStep();
    ASSERT_GT(mover.Phase, phase) << "never reset";
    phase = mover.Phase;
    if (geometry.window.top == -80) {
      ++restarts;
      ASSERT_GE(mover.FallSpeed, 0.7);
      ASSERT_LT(mover.FallSpeed, 1.7);
      ASSERT_GE(mover.PhaseStep, 0.02);
      ASSERT_LT(mover.PhaseStep, 0.12);
      ASSERT_GE(mover.PosX, 0);
      ASSERT_LT(mover.PosX, 1024 - 20 - 30);
    } else if (step > 0) {
      ASSERT_GE(geometry.window.top - top, 0);
      ASSERT_LE(geometry.window.top - top, 2);
      ASSERT_LE(geometry.window.top, 768 + 2);
    }
    ASSERT_LE(std::abs(geometry.window.left - mover.PosX), 20.5);
  }
  EXPECT_GT(restarts, 10);
}

}  // namespace
}  // namespace zephlet
