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
#include "movement/move_numbers.h"
#include "movement/random_appear.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

using testing::FakeGeometry;
using Moves = std::vector<std::string>;

constexpr uint32_t kSeed = 20240611;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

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

}  // namespace
}  // namespace zephlet
