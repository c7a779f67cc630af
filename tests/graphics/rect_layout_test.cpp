/*
 * Checks ScaleRect, which maps a rectangle from a space of space_w by space_h onto a target
 * rectangle, and ForEachTile, which calls back once for each tile origin of a grid laid over an
 * area. The tile test collects those callbacks into a list so that their order can be compared
 * whole.
 */
#include "graphics/rect_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace zephlet::graphics {
namespace {

struct TileOrigin {
  std::int32_t left, top;
  // Defaulted equality lets EXPECT_EQ compare whole vectors of origins.
  friend bool operator==(const TileOrigin&, const TileOrigin&) = default;
};

// The origins come back in the order ForEachTile reports them: row by row, left to right.
std::vector<TileOrigin> TileOrigins(const Rect& area, std::int32_t left, std::int32_t top,
                                    std::int32_t step_x, std::int32_t step_y) {
  std::vector<TileOrigin> tiles;
  ForEachTile(area, left, top, step_x, step_y, [&](std::int32_t x, std::int32_t y) {
    tiles.push_back({x, y});
  });
  return tiles;
}

TEST(RectLayout, ScaleRectRoundsToNearest) {
  struct Case {
    Rect inner;
    std::int32_t space_w, space_h;
    Rect target;
    Rect expected;
  };
  // With a space of 0 by 0 nothing can be scaled, and the result shrinks to the target's top-left
  // corner, {7, 8, 7, 8}.
  const Case cases[] = {
      {{5, 5, 15, 15}, 20, 20, {0, 0, 40, 40}, {10, 10, 30, 30}},
      {{5, 5, 15, 15}, 20, 20, {100, 50, 120, 70}, {105, 55, 115, 65}},
      {{1, 1, 2, 2}, 3, 3, {0, 0, 10, 10}, {3, 3, 7, 7}},  // 3.33 -> 3, 6.67 -> 7
      {{1, 0, 2, 1}, 4, 1, {0, 0, 2, 1}, {1, 0, 1, 1}},    // 0.5 rounds away from zero
      {{0, 0, 186, 32}, 186, 32, {0, 0, 186, 32}, {0, 0, 186, 32}},
      {{3, 4, 5, 6}, 0, 0, {7, 8, 20, 20}, {7, 8, 7, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleRect(c.inner, c.space_w, c.space_h, c.target), c.expected)
        << c.inner.left << "," << c.inner.top;
  }
}

TEST(RectLayout, TilesStartAtTheFirstCornerAndMayReachPastTheArea) {
  // Steps of 40 from 5 give 5, 45 and 85 in each direction; 85 is still inside 100, so its tile is
  // kept even though it reaches to 125.
  const std::vector<TileOrigin> tiles = TileOrigins({0, 0, 100, 100}, 5, 5, 40, 40);
  const std::vector<TileOrigin> expected = {{5, 5},   {45, 5}, {85, 5},  {5, 45}, {45, 45},
                                            {85, 45}, {5, 85}, {45, 85}, {85, 85}};
  EXPECT_EQ(tiles, expected);
  // A first column at 10 is already on the area's right edge, which is exclusive, so no tile is
  // made.
  EXPECT_TRUE(TileOrigins({0, 0, 10, 10}, 10, 0, 5, 5).empty());
  // A zero step gives one column and one row instead of an endless list.
  EXPECT_EQ(TileOrigins({0, 0, 10, 10}, 0, 0, 0, 0), (std::vector<TileOrigin>{{0, 0}}));
  // Along x a step of 6 gives 0 and 6, and 12 passes 10; a zero step along y still gives its one
  // row.
  EXPECT_EQ(TileOrigins({0, 0, 10, 10}, 0, 0, 6, 0), (std::vector<TileOrigin>{{0, 0}, {6, 0}}));
}

}  // namespace
}  // namespace zephlet::graphics
