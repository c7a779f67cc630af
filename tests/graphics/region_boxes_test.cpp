// A frame's region as banded boxes: the boxes against a pixel-by-pixel reference, the
// cut to the frame, and the budget of boxes.
#include "graphics/region_boxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "graphics/region_data.h"

namespace zephlet::graphics {
namespace {

using Rects = std::vector<Rect>;

// The reference: every pixel of the frame tested against every rectangle, the rows'
// runs joined into bands where they repeat.
Rects PixelReference(const Rects& rects, std::int32_t width, std::int32_t height) {
  return RegionFromPixels(width, height, [&rects](std::int32_t x, std::int32_t y) {
    return RegionContains(rects, x, y);
  });
}

// A grid of `n` one-pixel vertical bars at x = 0, 2, 4, ... and `n` horizontal bars at
// y = 0, 2, 4, ..., each as long as `length`.
Rects Grid(std::int32_t n, std::int32_t length) {
  Rects bars;
  for (std::int32_t i = 0; i < n; ++i) {
    bars.push_back({2 * i, 0, 2 * i + 1, length});
    bars.push_back({0, 2 * i, length, 2 * i + 1});
  }
  return bars;
}

TEST(BandedBoxes, MatchesThePixelReferenceOnRandomRegions) {
  constexpr std::uint32_t kSeeds = 400;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](std::int32_t low, std::int32_t high) {
      return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    const std::int32_t width = pick(1, 24);
    const std::int32_t height = pick(1, 24);
    Rects rects(static_cast<std::size_t>(pick(0, 14)));
    for (Rect& r : rects) {
      // Reaching past every edge, and now and then empty or turned over.
      r.left = pick(-6, width + 6);
      r.top = pick(-6, height + 6);
      r.right = r.left + pick(-2, seed % 3 == 0 ? 4 : width);
      r.bottom = r.top + pick(-2, seed % 5 == 0 ? 3 : height);
    }
    const std::optional<Rects> boxes = BandedBoxes(rects, width, height);
    ASSERT_TRUE(boxes.has_value()) << "seed " << seed;
    EXPECT_EQ(*boxes, PixelReference(rects, width, height)) << "seed " << seed;
  }
}

TEST(BandedBoxes, TouchingAndOverlappingRectanglesMerge) {
  // Two halves of one square, and a square given twice: one box each.
  EXPECT_EQ(BandedBoxes(Rects{{0, 0, 2, 4}, {2, 0, 4, 4}}, 8, 8), (Rects{{0, 0, 4, 4}}));
  EXPECT_EQ(BandedBoxes(Rects{{1, 1, 3, 3}, {1, 1, 3, 3}}, 8, 8), (Rects{{1, 1, 3, 3}}));
  // A stack of rows with the same run is one band; an empty row between splits it.
  EXPECT_EQ(BandedBoxes(Rects{{0, 0, 3, 1}, {0, 1, 3, 2}, {0, 3, 3, 4}}, 8, 8),
            (Rects{{0, 0, 3, 2}, {0, 3, 3, 4}}));
}

TEST(BandedBoxes, CutsEveryRectangleToTheFrame) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::string name;
    Rects rects;
    Rects want;
  };
  const std::vector<Case> cases = {
      {"wholly outside", {{10, 0, 20, 5}, {0, 10, 5, 20}, {-5, -5, 0, 0}}, {}},
      {"negative corner", {{-3, -3, 2, 2}}, {{0, 0, 2, 2}}},
      {"whole number range", {{kMin, kMin, kMax, kMax}}, {{0, 0, 10, 10}}},
      {"past the right and bottom", {{8, 8, 32767, 32767}}, {{8, 8, 10, 10}}},
      {"turned over", {{5, 5, 2, 2}, {kMax, 0, kMin, 4}}, {}},
      {"bars reaching far out", {{3, -100000, 4, 100000}}, {{3, 0, 4, 10}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BandedBoxes(c.rects, 10, 10), c.want) << c.name;
  // A frame of no pixels holds nothing.
  EXPECT_EQ(BandedBoxes(Rects{{0, 0, 5, 5}}, 0, 5), Rects{});
  EXPECT_EQ(BandedBoxes(Rects{{0, 0, 5, 5}}, 5, -1), Rects{});
}

TEST(BandedBoxes, StopsOnceTheBoxesPassTheBudget) {
  // The grid of n + n bars in a frame it fills: n full rows of one box and n - 1 rows
  // between them of n boxes each.
  const std::int32_t n = 40;
  const Rects grid = Grid(n, 2 * n - 1);
  const std::size_t boxes = n + static_cast<std::size_t>(n - 1) * n;
  ASSERT_EQ(BandedBoxes(grid, 2 * n - 1, 2 * n - 1, boxes)->size(), boxes);
  EXPECT_FALSE(BandedBoxes(grid, 2 * n - 1, 2 * n - 1, boxes - 1).has_value());
  EXPECT_FALSE(BandedBoxes(grid, 2 * n - 1, 2 * n - 1, 0).has_value());
  EXPECT_EQ(BandedBoxes(Rects{}, 5, 5, 0), Rects{});
}

TEST(BandedBoxes, CheckerboardOf40000BoxesIsWithinTheBudget) {
  Rects cells;
  for (std::int32_t y = 0; y < 200; ++y)
    for (std::int32_t x = y % 2; x < 400; x += 2) cells.push_back({x, y, x + 1, y + 1});
  const std::optional<Rects> boxes = BandedBoxes(cells, 400, 200);
  ASSERT_TRUE(boxes.has_value());
  EXPECT_EQ(*boxes, cells);  // already banded, one box for each cell
}

TEST(ReadFrameRegion, SaysWhyARegionIsNotBuilt) {
  EXPECT_EQ(ReadFrameRegion(std::vector<std::uint8_t>(31, 0), 8, 8).fault,
            FrameRegion::Fault::kNotARegion);

  // 16,000 + 16,000 bars reaching to 32,000: cut to a 64 x 64 frame, a small grid.
  const FrameRegion small = ReadFrameRegion(MakeRegionData(Grid(16000, 32000)), 64, 64);
  EXPECT_EQ(small.fault, FrameRegion::Fault::kNone);
  EXPECT_EQ(small.boxes.size(), 32u + 32u * 32u);

  // The same bars in a frame of 600 x 600: 300 + 300 x 300 boxes, over the budget.
  const FrameRegion large = ReadFrameRegion(MakeRegionData(Grid(16000, 32000)), 600, 600);
  EXPECT_EQ(large.fault, FrameRegion::Fault::kTooManyBoxes);
  EXPECT_TRUE(large.boxes.empty());

  const FrameRegion plain = ReadFrameRegion(MakeRegionData({{2, 2, 6, 5}, {-1, 0, 3, 1}}), 4, 4);
  EXPECT_EQ(plain.fault, FrameRegion::Fault::kNone);
  EXPECT_EQ(plain.boxes, (Rects{{0, 0, 3, 1}, {2, 2, 4, 4}}));
}

}  // namespace
}  // namespace zephlet::graphics
