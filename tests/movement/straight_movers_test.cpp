// The straight-line movers ("Hor", "Vert", "PingPong"), one step at a time on a screen
// in memory. The workers' threads are never started: the tests call the start placement
// and the steps themselves, as the main thread would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "movement/fake_geometry.h"
#include "movement/hor_move.h"
#include "movement/ping_pong_move.h"
#include "movement/vert_move.h"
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

// The window is 100 x 80 throughout, and starts in the middle of the screen.
FakeGeometry Screen(const Taskbar& taskbar) {
  return testing::ScreenWith(taskbar, {500, 300, 100, 80});
}

// Steps a bounded walker until its direction changes and answers the coordinate it was
// put at on that step; then checks that the turn shows only on the next step.
template <typename Mover>
std::optional<int32_t> StepUntilTurn(Mover& mover, FakeGeometry& geometry,
                                     int32_t WindowBounds::*coordinate) {
  const std::string before = mover.CurrentDir;
  for (int step = 0; step < 3000; ++step) {
    const int32_t from = geometry.window.*coordinate;
    mover.MoveStep();
    const int32_t to = geometry.window.*coordinate;
    EXPECT_EQ(std::abs(to - from), 1);
    if (mover.CurrentDir != before) {
      const int32_t turned_at = to;
      mover.MoveStep();
      EXPECT_EQ(std::abs(geometry.window.*coordinate - turned_at), 1);
      EXPECT_NE(geometry.window.*coordinate - turned_at, to - from) << "turns on the next step";
      return turned_at;
    }
  }
  return std::nullopt;
}

// ---- "Hor" ----

TEST(HorMove, StartsWithMoveDirAndWalksLeftOnlyForLeft) {
  struct Case {
    const char* dir;
    int32_t left_after;
  };
  const Case cases[] = {
      {"", 501}, {"Right", 501}, {"left", 501}, {"LEFT", 501}, {"Up", 501}, {"Left", 499},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    THorMove mover(geometry);
    mover.SetMoveDir(c.dir);
    EXPECT_EQ(mover.MoveDir, c.dir);
    EXPECT_EQ(mover.CurrentDir, c.dir);
    mover.MoveStep();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"L=" + std::to_string(c.left_after),
                                     "L=" + std::to_string(2 * c.left_after - 500)}))
        << '"' << c.dir << '"';
    EXPECT_EQ(mover.CurrentDir, c.dir);
  }
}

TEST(HorMove, StartPlacementSetsTheLineByStartPosition) {
  struct Case {
    const char* start_position;
    Taskbar taskbar;
    std::optional<int32_t> top;  // none: the window is not moved
  };
  const Case cases[] = {
      {"Top", kBottom, 0},
      {"Bottom", kBottom, 768 - 80},
      {"Bottom", kTop, 768 - 80},
      {"TaskBar", kBottom, 728 - 80},  // standing on the taskbar
      {"TaskBar", kTop, 40},           // just below it
      {"TaskBar", kLeft, 768 - 80},    // at a side: on the bottom of the screen
      {"TaskBar", kRight, 768 - 80},
      {"Random", kBottom, std::nullopt},
      {"taskbar", kBottom, std::nullopt},
      {"Left", kBottom, std::nullopt},
      {"", kTop, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(c.taskbar);
    THorMove mover(geometry);
    mover.StartPosition = c.start_position;
    mover.RunPrologue();
    const Moves expected = c.top ? Moves{"T=" + std::to_string(*c.top)} : Moves{};
    EXPECT_EQ(geometry.moves, expected) << c.start_position << ", taskbar " << c.taskbar.edge;
  }
}

TEST(HorMove, WithoutBoundLeavesTheScreenAndComesBackOnTheOtherSide) {
  struct Case {
    const char* dir;
    int32_t left;
    Taskbar taskbar;
    Moves moves;
  };
  const Case cases[] = {
      {"", 1022, kBottom, {"L=1023"}},
      {"", 1023, kBottom, {"L=1024", "L=-100"}},
      {"", 1023, kRight, {"L=1024", "L=-100"}},   // the screen's edge, not the work area's
      {"", 2000, kBottom, {"L=2001", "L=-100"}},  // dragged far off: back at once
      {"", 883, kRight, {"L=884"}},               // no turn at the work area's edge
      {"Left", -98, kBottom, {"L=-99"}},
      {"Left", -99, kBottom, {"L=-100", "L=1024"}},
      {"Left", -99, kLeft, {"L=-100", "L=1024"}},
      {"Left", 41, kLeft, {"L=40"}},
      {"Left", 0, kLeft, {"L=-1"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(c.taskbar);
    geometry.window.left = c.left;
    THorMove mover(geometry);
    mover.SetMoveDir(c.dir);
    mover.StartPosition = "TaskBar";  // the line stays
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << c.dir << " from " << c.left << ", " << c.taskbar.edge;
    EXPECT_EQ(mover.CurrentDir, c.dir);
  }
}

TEST(HorMove, RandomStartPositionDrawsANewLineAtEachWrapOnly) {
  FakeGeometry geometry = Screen(kBottom);
  THorMove mover(geometry);
  mover.StartPosition = "Random";
  runtime::SetRandSeed(2024);
  mover.MoveStep();  // no wrap: no draw
  EXPECT_EQ(runtime::RandSeed(), 2024u);

  geometry.moves.clear();
  geometry.window.left = 1023;
  mover.MoveStep();
  geometry.window.left = 1023;
  mover.MoveStep();
  mover.SetMoveDir("Left");
  geometry.window.left = -99;
  mover.MoveStep();

  runtime::SetRandSeed(2024);
  const std::string first = std::to_string(runtime::Random(768 - 80));
  const std::string second = std::to_string(runtime::Random(768 - 80));
  const std::string third = std::to_string(runtime::Random(768 - 80));
  EXPECT_EQ(geometry.moves, (Moves{"L=1024", "L=-100", "T=" + first, "L=1024", "L=-100",
                                   "T=" + second, "L=-100", "L=1024", "T=" + third}));

  // A window taller than the screen: no span to draw from, so the top of the screen.
  geometry.window = {1023, 300, 100, 900};
  geometry.moves.clear();
  mover.SetMoveDir("");
  mover.MoveStep();
  EXPECT_EQ(geometry.moves, (Moves{"L=1024", "L=-100", "T=0"}));
}

TEST(HorMove, WithBoundTurnsAtTheEdgesOfItsArea) {
  struct Case {
    Taskbar taskbar;
    bool full_screen;
    int32_t right_turn;  // the left edge at the step that turns the window left
    int32_t left_turn;
  };
  const Case cases[] = {
      {kBottom, false, 1024 - 100, 0}, {kTop, false, 1024 - 100, 0}, {kLeft, false, 1024 - 100, 40},
      {kRight, false, 984 - 100, 0},   {kLeft, true, 1024 - 100, 0}, {kRight, true, 1024 - 100, 0},
  };
  for (const Case& c : cases) {
    for (const char* dir : {"", "Left"}) {
      SCOPED_TRACE(std::string("taskbar ") + c.taskbar.edge + (c.full_screen ? ", full" : "") +
                   ", MoveDir \"" + dir + '"');
      FakeGeometry geometry = Screen(c.taskbar);
      THorMove mover(geometry);
      mover.SetMoveDir(dir);
      mover.Bound = true;
      mover.FullScreen = c.full_screen;
      if (std::string(dir) == "Left") {
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::left), c.left_turn);
        EXPECT_EQ(mover.CurrentDir, "Right");
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::left), c.right_turn);
        EXPECT_EQ(mover.CurrentDir, "Left");
      } else {
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::left), c.right_turn);
        EXPECT_EQ(mover.CurrentDir, "Left");
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::left), c.left_turn);
        EXPECT_EQ(mover.CurrentDir, "Right");
      }
      EXPECT_EQ(mover.MoveDir, dir);
      EXPECT_TRUE(std::all_of(geometry.moves.begin(), geometry.moves.end(),
                              [](const std::string& m) { return m.starts_with("L="); }))
          << "a bounded walker never wraps and never draws a line";
    }
  }
}

// ---- "Vert" ----

TEST(VertMove, StartsWithMoveDirAndWalksDownOnlyForDown) {
  struct Case {
    const char* dir;
    int32_t top_after;
  };
  const Case cases[] = {
      {"", 299}, {"Up", 299}, {"down", 299}, {"Left", 299}, {"Down", 301},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    TVertMove mover(geometry);
    mover.SetMoveDir(c.dir);
    EXPECT_EQ(mover.MoveDir, c.dir);
    EXPECT_EQ(mover.CurrentDir, c.dir);
    mover.MoveStep();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"T=" + std::to_string(c.top_after),
                                     "T=" + std::to_string(2 * c.top_after - 300)}))
        << '"' << c.dir << '"';
    EXPECT_EQ(mover.CurrentDir, c.dir);
  }
}

TEST(VertMove, StartPlacementSetsTheColumnByStartPosition) {
  struct Case {
    const char* start_position;
    Taskbar taskbar;
    std::optional<int32_t> left;  // none: the window is not moved
  };
  const Case cases[] = {
      {"Left", kBottom, 0},
      {"Right", kBottom, 1024 - 100},
      {"Right", kRight, 1024 - 100},
      {"TaskBar", kLeft, 40},            // just right of the taskbar
      {"TaskBar", kRight, 984 - 100},    // just left of it
      {"TaskBar", kBottom, 1024 - 100},  // at the bottom: along the right screen edge
      {"TaskBar", kTop, 1024 - 100},
      {"Random", kBottom, std::nullopt},
      {"Top", kBottom, std::nullopt},
      {"right", kBottom, std::nullopt},
      {"", kLeft, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(c.taskbar);
    TVertMove mover(geometry);
    mover.StartPosition = c.start_position;
    mover.RunPrologue();
    const Moves expected = c.left ? Moves{"L=" + std::to_string(*c.left)} : Moves{};
    EXPECT_EQ(geometry.moves, expected) << c.start_position << ", taskbar " << c.taskbar.edge;
  }
}

TEST(VertMove, WithoutBoundLeavesTheScreenAndComesBackAtTheOtherEdge) {
  struct Case {
    const char* dir;
    int32_t top;
    Taskbar taskbar;
    Moves moves;
  };
  const Case cases[] = {
      {"Down", 766, kBottom, {"T=767"}},
      {"Down", 767, kBottom, {"T=768", "T=-80"}},  // the screen's edge, not the work area's
      {"Down", 647, kBottom, {"T=648"}},           // no turn at the work area's edge
      {"", -78, kBottom, {"T=-79"}},
      {"", -79, kBottom, {"T=-80", "T=768"}},
      {"", -79, kTop, {"T=-80", "T=768"}},
      {"", 40, kTop, {"T=39"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(c.taskbar);
    geometry.window.top = c.top;
    TVertMove mover(geometry);
    mover.SetMoveDir(c.dir);
    mover.StartPosition = "TaskBar";  // the column stays
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << c.dir << " from " << c.top << ", " << c.taskbar.edge;
    EXPECT_EQ(mover.CurrentDir, c.dir);
  }
}

TEST(VertMove, RandomStartPositionDrawsANewColumnAtEachWrapOnly) {
  FakeGeometry geometry = Screen(kBottom);
  TVertMove mover(geometry);
  mover.StartPosition = "Random";
  mover.SetMoveDir("Down");
  runtime::SetRandSeed(7);
  mover.MoveStep();  // no wrap: no draw
  EXPECT_EQ(runtime::RandSeed(), 7u);

  geometry.moves.clear();
  geometry.window.top = 767;
  mover.MoveStep();
  mover.SetMoveDir("Up");
  geometry.window.top = -79;
  mover.MoveStep();

  runtime::SetRandSeed(7);
  const std::string first = std::to_string(runtime::Random(1024 - 100));
  const std::string second = std::to_string(runtime::Random(1024 - 100));
  EXPECT_EQ(geometry.moves,
            (Moves{"T=768", "T=-80", "L=" + first, "T=-80", "T=768", "L=" + second}));
}

TEST(VertMove, WithBoundTurnsAtTheEdgesOfItsArea) {
  struct Case {
    Taskbar taskbar;
    bool full_screen;
    int32_t bottom_turn;  // the top edge at the step that turns the window up
    int32_t top_turn;
  };
  const Case cases[] = {
      {kBottom, false, 728 - 80, 0}, {kTop, false, 768 - 80, 40},  {kLeft, false, 768 - 80, 0},
      {kRight, false, 768 - 80, 0},  {kBottom, true, 768 - 80, 0}, {kTop, true, 768 - 80, 0},
  };
  for (const Case& c : cases) {
    for (const char* dir : {"Down", ""}) {
      SCOPED_TRACE(std::string("taskbar ") + c.taskbar.edge + (c.full_screen ? ", full" : "") +
                   ", MoveDir \"" + dir + '"');
      FakeGeometry geometry = Screen(c.taskbar);
      TVertMove mover(geometry);
      mover.SetMoveDir(dir);
      mover.Bound = true;
      mover.FullScreen = c.full_screen;
      if (std::string(dir) == "Down") {
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::top), c.bottom_turn);
        EXPECT_EQ(mover.CurrentDir, "Up");
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::top), c.top_turn);
        EXPECT_EQ(mover.CurrentDir, "Down");
      } else {
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::top), c.top_turn);
        EXPECT_EQ(mover.CurrentDir, "Down");
        EXPECT_EQ(StepUntilTurn(mover, geometry, &WindowBounds::top), c.bottom_turn);
        EXPECT_EQ(mover.CurrentDir, "Up");
      }
      EXPECT_TRUE(std::all_of(geometry.moves.begin(), geometry.moves.end(),
                              [](const std::string& m) { return m.starts_with("T="); }));
    }
  }
}

// ---- "PingPong" ----

TEST(PingPongMove, FirstStepGoesRightAndDownThenTouchesAnEdgeAndTurns) {
  FakeGeometry geometry = Screen(kBottom);
  geometry.window.left = 1024 - 100 - 2;
  geometry.window.top = 728 - 80 - 2;
  TPingPongMove mover(geometry);
  EXPECT_FALSE(mover.Started);
  EXPECT_EQ(mover.StepSize, 1);
  for (int step = 0; step < 4; ++step) mover.MoveStep();
  EXPECT_TRUE(mover.Started);
  EXPECT_EQ(geometry.moves,
            (Moves{"L=923", "T=647", "L=924", "T=648", "L=923", "T=647", "L=922", "T=646"}));
  EXPECT_EQ(mover.DeltaX, -1);
  EXPECT_EQ(mover.DeltaY, -1);

  // At the top-left corner both deltas turn back again.
  geometry.window.left = 1;
  geometry.window.top = 0;
  geometry.moves.clear();
  mover.MoveStep();
  mover.MoveStep();
  EXPECT_EQ(geometry.moves, (Moves{"L=0", "T=1", "L=1", "T=2"}));
}

TEST(PingPongMove, BouncesInsideAnAreaThatBeginsAtTheScreensCorner) {
  struct Case {
    Taskbar taskbar;
    bool full_screen;
    int32_t max_left;  // area width less W
    int32_t max_top;   // area height less H
  };
  const Case cases[] = {
      {kBottom, false, 1024 - 100, 728 - 80},
      // Taskbar at the top: the window enters its strip and turns 40 pixels short of the
      // screen's bottom.
      {kTop, false, 1024 - 100, 728 - 80},
      {kLeft, false, 984 - 100, 768 - 80},
      {kRight, false, 984 - 100, 768 - 80},
      {kTop, true, 1024 - 100, 768 - 80},
      {kLeft, true, 1024 - 100, 768 - 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("taskbar ") + c.taskbar.edge + (c.full_screen ? ", full" : ""));
    FakeGeometry geometry = Screen(c.taskbar);
    geometry.window.left = 10;
    geometry.window.top = 10;
    TPingPongMove mover(geometry);
    mover.StepSize = 1;
    mover.FullScreen = c.full_screen;
    int32_t min_left = kMax, max_left = kMin, min_top = kMax, max_top = kMin;
    for (int step = 0; step < 5000; ++step) {
      const WindowBounds before = geometry.window;
      mover.MoveStep();
      ASSERT_EQ(std::abs(geometry.window.left - before.left), 1);
      ASSERT_EQ(std::abs(geometry.window.top - before.top), 1);
      min_left = std::min(min_left, geometry.window.left);
      max_left = std::max(max_left, geometry.window.left);
      min_top = std::min(min_top, geometry.window.top);
      max_top = std::max(max_top, geometry.window.top);
    }
    EXPECT_EQ(min_left, 0);
    EXPECT_EQ(max_left, c.max_left);
    EXPECT_EQ(min_top, 0);
    EXPECT_EQ(max_top, c.max_top);
    EXPECT_EQ(geometry.moves.size(), 10000u) << "two moves a step";
  }
}

TEST(PingPongMove, AWindowDroppedOutsideTheAreaWalksBackIn) {
  struct Case {
    WindowBounds window;
    Moves moves;
  };
  const Case cases[] = {
      {{2000, 900, 100, 80}, {"L=1999", "T=899"}},
      {{-50, -60, 100, 80}, {"L=-49", "T=-59"}},
  };
  for (const Case& c : cases) {
    FakeGeometry geometry = Screen(kBottom);
    geometry.window = c.window;
    TPingPongMove mover(geometry);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves) << c.window.left << ", " << c.window.top;
  }
}

// ---- All three ----

// Bounds can be anything a drag or the platform gives; every sum is made without
// overflow (the sanitizer would stop the test) and a place out of range is clamped.
TEST(StraightMovers, ExtremePlacesAndSizesSaturateInsteadOfOverflowing) {
  {
    // Off the right edge at the largest place: wraps to -W; no span for the new line.
    FakeGeometry geometry = Screen(kBottom);
    geometry.window = {kMax, kMax, kMax, kMax};
    THorMove mover(geometry);
    mover.StartPosition = "Random";
    runtime::SetRandSeed(1);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"L=2147483647", "L=-2147483647", "T=0"}));
  }
  {
    // SH - H and the bounded limits far outside 32 bits.
    FakeGeometry geometry = Screen(kBottom);
    geometry.window = {kMin, 0, kMin, kMin};
    geometry.work_area = {kMax, kMax, kMin, kMin};
    THorMove mover(geometry);
    mover.SetMoveDir("Left");
    mover.StartPosition = "Bottom";
    mover.RunPrologue();
    mover.Bound = true;
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"T=2147483647", "L=-2147483648"}));
    EXPECT_EQ(mover.CurrentDir, "Right");
  }
  {
    // Above the smallest place: wraps to the bottom edge.
    FakeGeometry geometry = Screen(kBottom);
    geometry.window = {kMin, kMin, kMin, kMin};
    geometry.work_area = {kMax, kMax, kMin, kMin};
    TVertMove mover(geometry);
    mover.StartPosition = "TaskBar";
    mover.RunPrologue();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{"L=2147483647", "T=-2147483648", "T=768"}));
  }
  {
    // The magnitude of the smallest delta, and the sums of place, delta and size.
    FakeGeometry geometry = Screen(kBottom);
    geometry.window = {kMax, kMin, 1, 1};
    geometry.work_area = {kMin, kMin, kMax, kMax};
    TPingPongMove mover(geometry);
    mover.Started = true;
    mover.DeltaX = kMin;
    mover.DeltaY = kMin;
    mover.MoveStep();
    EXPECT_EQ(mover.DeltaX, kMax);
    EXPECT_EQ(mover.DeltaY, kMax);
    EXPECT_EQ(geometry.moves, (Moves{"L=2147483647", "T=-1"}));
  }
}

}  // namespace
}  // namespace zephlet
