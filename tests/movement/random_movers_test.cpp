// The random and interactive movers, one step at a time on a screen in memory. The
// worker's thread is never started: the tests call MoveStep (and THideSeek's
// RunPrologue) themselves. The expected random draws come from the same generator,
// drawn ahead in the order the mover must draw them and then put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "movement/fake_geometry.h"
#include "movement/hide_seek.h"
#include "movement/move_numbers.h"
#include "movement/random_appear.h"
#include "movement/random_move.h"
#include "movement/track_mouse.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

using testing::FakeGeometry;
using Moves = std::vector<std::string>;

constexpr uint32_t kSeed = 20240611;
using testing::kMax;
using testing::kMin;

std::string Left(int64_t left) {
  return "L=" + std::to_string(left);
}
std::string Top(int64_t top) {
  return "T=" + std::to_string(top);
}

// What `draws` gives on the generator as it stands; the generator is put back after, so
// the mover's own draws then see the same numbers.
template <typename Draws>
auto Peek(Draws draws) {
  const uint32_t seed = runtime::RandSeed();
  auto result = draws();
  runtime::SetRandSeed(seed);
  return result;
}

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// ---- RndAppear ---------------------------------------------------------------------

TEST(RandomAppear, JumpsToTheDrawnPlaceLeftFirst) {
  struct Case {
    const char* name;
    WindowBounds window;
    ScreenSize screen;
    // The spans the mover must draw from: SW - W, then SH - H. A span of zero or less
    // draws 0, which puts the window against the left (top) edge.
    int32_t x_span;
    int32_t y_span;
  };
  const Case cases[] = {
      {"ordinary window", {300, 200, 100, 80}, {1024, 768}, 924, 688},
      {"as large as the screen", {5, 6, 1024, 768}, {1024, 768}, 0, 0},
      {"larger than the screen", {5, 6, 1200, 900}, {1024, 768}, -176, -132},
      {"spans beyond 32 bits", {0, 0, kMin, kMin}, {1024, 768}, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGeometry geometry;
    geometry.window = c.window;
    geometry.screen = c.screen;
    TRandomAppear mover(geometry);
    runtime::SetRandSeed(kSeed);
    for (int step = 0; step < 20; ++step) {
      const Point to = Peek([&] {
        const int32_t x = runtime::Random(c.x_span);
        return Point{x, runtime::Random(c.y_span)};
      });
      geometry.moves.clear();
      mover.MoveStep();
      ASSERT_EQ(geometry.moves, (Moves{Left(to.x), Top(to.y)}));
    }
  }
}

TEST(RandomAppear, WindowOnePixelNarrowerThanTheScreenStaysAtTheLeftEdge) {
  FakeGeometry geometry;
  geometry.window = {300, 200, 1023, 80};
  TRandomAppear mover(geometry);
  runtime::SetRandSeed(kSeed);
  std::vector<int32_t> tops;
  for (int step = 0; step < 200; ++step) {
    mover.MoveStep();
    ASSERT_EQ(geometry.window.left, 0);
    tops.push_back(geometry.window.top);
  }
  // The top is still drawn: the window keeps jumping up and down.
  EXPECT_NE(*std::min_element(tops.begin(), tops.end()),
            *std::max_element(tops.begin(), tops.end()));
}

// ---- Shake -------------------------------------------------------------------------

// The offsets of one shake step: the first draw less the second on each axis, x first.
Point PeekShake(int32_t span) {
  return Peek([span] {
    const int32_t x_first = runtime::Random(span);
    const int32_t x_second = runtime::Random(span);
    const int32_t y_first = runtime::Random(span);
    const int32_t y_second = runtime::Random(span);
    return Point{x_first - x_second, y_first - y_second};
  });
}

TEST(RandomMove, OffsetsAreTheFirstDrawLessTheSecondAndStayWithinAm) {
  struct Case {
    int32_t am;
    // What the mover draws from (Am + 1) and the largest offset that can come of it.
    int32_t span;
    int32_t largest;
  };
  const Case cases[] = {
      {0, 1, 0},  // every offset is 0: the character stands still
      {1, 2, 1},
      {20, 21, 20},
      {-5, -4, 0},  // a span below 1 draws 0: it stands still too
      {kMax, kMax, kMax - 1},
  };
  constexpr WindowBounds kMiddle{462, 344, 100, 80};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.am);
    FakeGeometry geometry;
    TRandomMove mover(geometry);
    mover.Am = c.am;
    runtime::SetRandSeed(kSeed);
    int32_t lowest_seen = 0;
    int32_t highest_seen = 0;
    for (int step = 0; step < 3000; ++step) {
      geometry.window = kMiddle;
      geometry.moves.clear();
      const Point offset = PeekShake(c.span);
      mover.MoveStep();
      // Far offsets stop at the ends of the 32-bit range.
      ASSERT_EQ(geometry.moves, (Moves{Left(Clamp32(int64_t{kMiddle.left} + offset.x)),
                                       Top(Clamp32(int64_t{kMiddle.top} + offset.y))}));
      lowest_seen = std::min({lowest_seen, offset.x, offset.y});
      highest_seen = std::max({highest_seen, offset.x, offset.y});
    }
    EXPECT_GE(lowest_seen, -c.largest);
    EXPECT_LE(highest_seen, c.largest);
    if (c.largest <= 20) {
      // Small bounds are reached on both sides.
      EXPECT_EQ(lowest_seen, -c.largest);
      EXPECT_EQ(highest_seen, c.largest);
    }
  }
}

TEST(RandomMove, PullsAWindowPastAnEdgeBackByOnePixelFirst) {
  // Am 0: the offsets are 0, so the moves are the pull-back and then L := L, T := T.
  struct Case {
    const char* name;
    Point at;
    Moves moves;
  };
  // The window is 100 x 80 on 1024 x 768: it sticks out when L > 924 or T > 688.
  const Case cases[] = {
      {"inside, at the far edges", {924, 688}, {Left(924), Top(688)}},
      {"inside, at the near edges", {0, 0}, {Left(0), Top(0)}},
      {"past the right edge", {930, 300}, {Left(929), Left(929), Top(300)}},
      {"past the left edge", {-5, 300}, {Left(-4), Left(-4), Top(300)}},
      {"past the bottom edge", {300, 700}, {Top(699), Left(300), Top(699)}},
      {"past the top edge", {300, -5}, {Top(-4), Left(300), Top(-4)}},
      {"past right and bottom", {930, 700}, {Left(929), Top(699), Left(929), Top(699)}},
      {"past left and top", {-5, -5}, {Left(-4), Top(-4), Left(-4), Top(-4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGeometry geometry;
    geometry.window = {c.at.x, c.at.y, 100, 80};
    TRandomMove mover(geometry);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves);
  }
}

TEST(RandomMove, WithAmZeroAWindowPartlyOutsideCreepsBackAndThenStands) {
  FakeGeometry geometry;
  geometry.window = {-7, 775, 100, 80};
  TRandomMove mover(geometry);
  for (int step = 1; step <= 100; ++step) {
    mover.MoveStep();
    EXPECT_EQ(geometry.window.left, std::min(-7 + step, 0));
    EXPECT_EQ(geometry.window.top, std::max(775 - step, 688));
  }
}

TEST(RandomMove, ThePullBackAddsItsPixelToAnOffsetOfAtMostAm) {
  // Am 20 on a window that sticks out by a lot, put back before every step: the pull
  // back happens each time, so the whole move is the offset plus one pixel inward, 21
  // at the most towards the inside.
  struct Case {
    const char* name;
    Point at;
    Point inward;
  };
  const Case cases[] = {
      {"right", {2000, 300}, {-1, 0}},
      {"left", {-2000, 300}, {1, 0}},
      {"bottom", {300, 2000}, {0, -1}},
      {"top", {300, -2000}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGeometry geometry;
    TRandomMove mover(geometry);
    mover.Am = 20;
    runtime::SetRandSeed(kSeed);
    int32_t largest_inward = 0;
    for (int step = 0; step < 3000; ++step) {
      geometry.window = {c.at.x, c.at.y, 100, 80};
      const Point offset = PeekShake(21);
      mover.MoveStep();
      const Point moved{geometry.window.left - c.at.x, geometry.window.top - c.at.y};
      ASSERT_EQ(moved.x, c.inward.x + offset.x);
      ASSERT_EQ(moved.y, c.inward.y + offset.y);
      ASSERT_LE(std::abs(moved.x), 21);
      ASSERT_LE(std::abs(moved.y), 21);
      largest_inward = std::max(largest_inward, moved.x * c.inward.x + moved.y * c.inward.y);
    }
    EXPECT_EQ(largest_inward, 21);
  }
}

TEST(RandomMove, AWindowLargerThanTheScreenSkipsPlacesPastTheFarEdgeAndBeforeTheNear) {
  // Am 0. The window is 1100 x 800 on 1024 x 768: the far edge lets L go down to -76
  // and T to -32. A place from there up to -1 is left out; the pull-back still moves.
  struct Case {
    Point at;
    Moves moves;
  };
  const Case cases[] = {
      {{-50, -10}, {Left(-51), Top(-11)}},
      {{10, 5}, {Left(9), Top(4), Left(9), Top(4)}},
      {{-100, -40}, {Left(-99), Top(-39), Left(-99), Top(-39)}},
      {{-76, -32}, {Left(-75), Top(-31)}},
      {{-77, -33}, {Left(-76), Top(-32)}},  // pulled back onto the far edge exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    FakeGeometry geometry;
    geometry.window = {c.at.x, c.at.y, 1100, 800};
    TRandomMove mover(geometry);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, c.moves);
  }
}

TEST(RandomMove, FarCoordinatesAndTheLargestAmStayInRange) {
  FakeGeometry geometry;
  TRandomMove mover(geometry);
  mover.Am = kMax;
  runtime::SetRandSeed(kSeed);
  for (int step = 0; step < 200; ++step) {
    // Left of the screen by the most: pulled right; below it by the most: pulled up.
    geometry.window = {kMin, kMax, 100, 80};
    geometry.moves.clear();
    const Point offset = PeekShake(kMax);
    mover.MoveStep();
    ASSERT_EQ(geometry.moves,
              (Moves{Left(kMin + 1), Top(kMax - 1), Left(Clamp32(int64_t{kMin} + 1 + offset.x)),
                     Top(Clamp32(int64_t{kMax} - 1 + offset.y))}));
  }
}

// ---- TrackMouse --------------------------------------------------------------------

TEST(TrackMouse, MovesAHundredthOfTheDistanceRoundedTowardZero) {
  // The window is 101 x 81 at (300, 200): its centre, with the halves truncated, is at
  // (350, 240). The pointer is placed at an offset from it on each axis.
  struct Case {
    Point offset;
    Point step;
  };
  const Case cases[] = {
      {{250, -150}, {2, -1}},      // -150 / 100 is -1, not -2
      {{-150, 250}, {-1, 2}},      // the same, the other way round
      {{99, -99}, {0, 0}},         // closer than 100 pixels: no move
      {{100, -100}, {1, -1}},      // 100 exactly: the half width is truncated
      {{-100, 100}, {-1, 1}},      // and so is the half height
      {{-250, 199}, {-2, 1}},      // -2.5 and 1.99 toward zero
      {{0, 0}, {0, 0}},            // on the centre
      {{1000, -1000}, {10, -10}},  // far off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y);
    FakeGeometry geometry;
    geometry.window = {300, 200, 101, 81};
    geometry.cursor = {350 + c.offset.x, 240 + c.offset.y};
    TTrackMouse mover(geometry);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, (Moves{Left(300 + c.step.x), Top(200 + c.step.y)}));
  }
}

TEST(TrackMouse, FollowsThePointerAndSettles99PixelsShortOfIt) {
  FakeGeometry geometry;
  geometry.window = {0, 700, 100, 80};
  geometry.cursor = {1050, 140};  // 1000 right of the centre (50, 740), 600 above it
  TTrackMouse mover(geometry);
  for (int step = 0; step < 1000; ++step) mover.MoveStep();
  EXPECT_EQ(geometry.cursor.x - (geometry.window.left + 50), 99);
  EXPECT_EQ(geometry.cursor.y - (geometry.window.top + 40), -99);
  // Settled: a further step leaves the window where it is.
  const WindowBounds settled = geometry.window;
  mover.MoveStep();
  EXPECT_EQ(geometry.window, settled);
}

TEST(TrackMouse, DistancesBeyond32BitsAreDividedWhole) {
  // The pointer and the window at opposite ends of the 32-bit range.
  FakeGeometry geometry;
  geometry.window = {kMin, kMax, 100, 80};
  geometry.cursor = {kMax, kMin};
  TTrackMouse mover(geometry);
  mover.MoveStep();
  const int64_t dx = (int64_t{kMax} - kMin - 50) / 100;  // 42949672
  const int64_t dy = (int64_t{kMin} - kMax - 40) / 100;  // -42949673
  EXPECT_EQ(geometry.moves, (Moves{Left(kMin + dx), Top(kMax + dy)}));
}

// ---- Hide-and-Seek -----------------------------------------------------------------

// A screen edge as a 100 x 80 window on the 1024 x 768 screen sees it.
struct Edge {
  const char* name;
  int32_t side;
  // Whether the window comes in along x (left, right) or along y (top, bottom).
  bool along_x;
  // The moving coordinate when the window is fully out and when it is fully in.
  int32_t out;
  int32_t in;
  // The span the place along the edge is drawn from: SH - H or SW - W.
  int32_t span;
};
constexpr Edge kEdges[] = {
    {"left", 0, true, -100, 0, 688},
    {"right", 1, true, 1024, 924, 688},
    {"top", 2, false, -80, 0, 924},
    {"bottom", 3, false, 768, 688, 924},
};

std::string Along(const Edge& edge, int64_t value) {
  return edge.along_x ? Left(value) : Top(value);
}
int32_t Moving(const Edge& edge, const FakeGeometry& geometry) {
  return edge.along_x ? geometry.window.left : geometry.window.top;
}
int32_t Standing(const Edge& edge, const FakeGeometry& geometry) {
  return edge.along_x ? geometry.window.top : geometry.window.left;
}

// A seed from which Random(4) draws `side` first.
uint32_t SeedForSide(int32_t side) {
  for (uint32_t seed = kSeed;; ++seed) {
    runtime::SetRandSeed(seed);
    if (runtime::Random(4) == side) return seed;
  }
}

// Steps a window that has come one pixel in over `edge` through the rest of its visit:
// in, one pixel a step with only the moving coordinate set, until fully in, where the
// interval halves; then out again until fully out, where the base interval comes back
// and a new edge is asked for.
void ExpectVisit(THideSeek& mover, FakeGeometry& geometry, const Edge& edge, int32_t base,
                 int32_t half) {
  const int32_t inward = edge.in > edge.out ? 1 : -1;
  const int32_t pixels = std::abs(edge.in - edge.out);
  ASSERT_EQ(Moving(edge, geometry), edge.out + inward);
  const int32_t standing = Standing(edge, geometry);
  for (int32_t pixel = 2; pixel <= pixels; ++pixel) {
    geometry.moves.clear();
    mover.MoveStep();
    ASSERT_EQ(geometry.moves, Moves{Along(edge, edge.out + pixel * inward)});
    ASSERT_EQ(mover.Retreating, pixel == pixels);
    ASSERT_EQ(mover.Interval, pixel == pixels ? half : base);
  }
  for (int32_t pixel = 1; pixel <= pixels; ++pixel) {
    geometry.moves.clear();
    mover.MoveStep();
    ASSERT_EQ(geometry.moves, Moves{Along(edge, edge.in - pixel * inward)});
    ASSERT_EQ(mover.Retreating, pixel < pixels);
    ASSERT_EQ(mover.PickSide, pixel == pixels);
    ASSERT_EQ(mover.Interval, pixel == pixels ? base : half);
  }
  EXPECT_EQ(Standing(edge, geometry), standing);
  EXPECT_EQ(mover.Side, edge.side);
}

TEST(HideSeek, ConstructionPutsTheWindowBeyondTheLeftEdgeAtADrawnTop) {
  struct Case {
    WindowBounds window;
    // SH - H, the span of the drawn top.
    int32_t span;
  };
  const Case cases[] = {
      {{300, 200, 100, 80}, 688},
      {{300, 200, 100, 768}, 0},      // as tall as the screen: the top is 0
      {{300, 200, 1200, 900}, -132},  // larger than the screen: 0 too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    FakeGeometry geometry;
    geometry.window = c.window;
    runtime::SetRandSeed(kSeed);
    const int32_t top = Peek([&] { return runtime::Random(c.span); });
    THideSeek mover(geometry);
    EXPECT_EQ(geometry.moves, (Moves{Left(-c.window.width), Top(top)}));
    EXPECT_EQ(mover.Side, 0);
    EXPECT_FALSE(mover.PickSide);
    EXPECT_FALSE(mover.Retreating);
    EXPECT_EQ(mover.Interval, 0);
    EXPECT_EQ(mover.BaseInterval, 0);
  }
}

TEST(HideSeek, FirstVisitIsFromTheLeftAtTheDrawnTopThenAnEdgeIsDrawn) {
  FakeGeometry geometry;
  geometry.window = {300, 200, 100, 80};
  runtime::SetRandSeed(kSeed);
  const int32_t top = Peek([] { return runtime::Random(688); });
  THideSeek mover(geometry);
  mover.Interval = 12;
  mover.RunPrologue();
  EXPECT_EQ(mover.BaseInterval, 12);

  // The visit draws nothing: the generator stands until the next edge is drawn.
  const uint32_t seed = runtime::RandSeed();
  geometry.moves.clear();
  mover.MoveStep();
  ASSERT_EQ(geometry.moves, Moves{Left(-99)});
  ASSERT_NO_FATAL_FAILURE(ExpectVisit(mover, geometry, kEdges[0], 12, 6));
  EXPECT_EQ(geometry.window.top, top);
  EXPECT_EQ(runtime::RandSeed(), seed);

  // The next step draws the edge, then the place along it, and comes one pixel in.
  struct Draws {
    int32_t side;
    int32_t along;
  };
  const Draws draws = Peek([] {
    const int32_t side = runtime::Random(4);
    return Draws{side, runtime::Random(side < 2 ? 688 : 924)};
  });
  const Edge& edge = kEdges[draws.side];
  SCOPED_TRACE(edge.name);
  mover.MoveStep();
  EXPECT_EQ(mover.Side, draws.side);
  EXPECT_FALSE(mover.PickSide);
  EXPECT_EQ(Moving(edge, geometry), edge.out + (edge.in > edge.out ? 1 : -1));
  EXPECT_EQ(Standing(edge, geometry), draws.along);
}

TEST(HideSeek, EachEdgeIsEnteredFromJustBeyondItAtADrawnPlace) {
  for (const Edge& edge : kEdges) {
    SCOPED_TRACE(edge.name);
    FakeGeometry geometry;
    THideSeek mover(geometry);
    mover.Interval = 8;
    mover.RunPrologue();
    // As a window that has just gone out over the left edge.
    geometry.window = {-100, 200, 100, 80};
    mover.PickSide = true;
    runtime::SetRandSeed(SeedForSide(edge.side));
    const int32_t along = Peek([&] {
      runtime::Random(4);
      return runtime::Random(edge.span);
    });
    mover.MoveStep();
    EXPECT_EQ(mover.Side, edge.side);
    EXPECT_FALSE(mover.PickSide);
    EXPECT_FALSE(mover.Retreating);
    EXPECT_EQ(Standing(edge, geometry), along);
    ASSERT_NO_FATAL_FAILURE(ExpectVisit(mover, geometry, edge, 8, 4));
  }
}

TEST(HideSeek, FullyInHalvesTheIntervalWithHalvesToEvenAndFullyOutRestoresIt) {
  struct Case {
    int32_t interval;
    int32_t half;
  };
  const Case cases[] = {{12, 6}, {5, 2}, {4, 2}, {7, 4}, {3, 2}, {1, 0}, {0, 0}, {500, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    FakeGeometry geometry;
    THideSeek mover(geometry);
    mover.Interval = c.interval;
    mover.RunPrologue();
    geometry.window = {-1, 300, 100, 80};
    mover.MoveStep();
    EXPECT_TRUE(mover.Retreating);
    EXPECT_EQ(mover.Interval, c.half);
    geometry.window = {-99, 300, 100, 80};
    mover.MoveStep();
    EXPECT_FALSE(mover.Retreating);
    EXPECT_TRUE(mover.PickSide);
    EXPECT_EQ(mover.Interval, c.interval);
  }
}

TEST(HideSeek, AWindowDroppedInTheMiddleWhileComingInIsFullyInAtOnce) {
  for (const Edge& edge : kEdges) {
    SCOPED_TRACE(edge.name);
    FakeGeometry geometry;
    THideSeek mover(geometry);
    mover.Side = edge.side;
    mover.Interval = 12;
    mover.RunPrologue();
    geometry.window = {400, 300, 100, 80};
    geometry.moves.clear();
    const int32_t inward = edge.in > edge.out ? 1 : -1;
    const int32_t dropped = Moving(edge, geometry);
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, Moves{Along(edge, dropped + inward)});
    EXPECT_TRUE(mover.Retreating);
    EXPECT_EQ(mover.Interval, 6);
    // And it withdraws from there towards its edge.
    geometry.moves.clear();
    mover.MoveStep();
    EXPECT_EQ(geometry.moves, Moves{Along(edge, dropped)});
    EXPECT_TRUE(mover.Retreating);
  }
}

TEST(HideSeek, APixelBeyondThe32BitRangeStopsAtItsEnd) {
  // Windows dragged to the ends of the range: the pixel saturates, so nothing moves,
  // and the window has come fully in (or gone fully out) there.
  struct Case {
    int32_t side;
    bool retreating;
    WindowBounds window;
  };
  const Case cases[] = {
      {0, false, {kMax, 300, 100, 80}}, {0, true, {kMin, 300, 100, 80}},
      {1, false, {kMin, 300, 100, 80}}, {1, true, {kMax, 300, 100, 80}},
      {2, false, {300, kMax, 100, 80}}, {2, true, {300, kMin, 100, 80}},
      {3, false, {300, kMin, 100, 80}}, {3, true, {300, kMax, 100, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side << (c.retreating ? " going out" : " coming in"));
    FakeGeometry geometry;
    THideSeek mover(geometry);
    mover.Side = c.side;
    mover.Retreating = c.retreating;
    geometry.window = c.window;
    geometry.moves.clear();
    mover.MoveStep();
    EXPECT_TRUE(geometry.moves.empty());
    EXPECT_EQ(mover.Retreating, !c.retreating);
    EXPECT_EQ(mover.PickSide, c.retreating);
  }
}

}  // namespace
}  // namespace zephlet
