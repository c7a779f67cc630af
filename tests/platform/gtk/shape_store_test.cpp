// The window's shapes from region data: refused as the Windows backend refuses them,
// found by number until freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/region_data.h"
#include "platform/gtk/shape_store.h"

namespace zephlet::gtk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ShapeStore, TheBandedBoxesOfRegionDataInTheFrame) {
  // Overlapping, reaching out of the frame, and two rows of the same runs.
  const std::vector<graphics::Rect> rects = {{2, 0, 6, 1}, {4, 0, 9, 1},  {0, 1, 8, 2},
                                             {0, 2, 8, 3}, {-4, 3, 2, 4}, {0, 9, 4, 12}};
  ShapeStore store;
  const int number = store.Make(graphics::MakeRegionData(rects), 8, 10);
  ASSERT_NE(number, 0);
  ASSERT_NE(store.Find(number), nullptr);
  EXPECT_EQ(store.Find(number)->rects,
            (std::vector<graphics::Rect>{{2, 0, 8, 1}, {0, 1, 8, 3}, {0, 3, 2, 4}, {0, 9, 4, 10}}));
}

TEST(ShapeStore, RefusesARegionOfMoreBoxesThanTheBudget) {
  // A grid of bars at every other pixel, 300 + 300 of them, has 300 + 300 x 300 boxes.
  std::vector<graphics::Rect> bars;
  for (std::int32_t i = 0; i < 300; ++i) {
    bars.push_back({2 * i, 0, 2 * i + 1, 600});
    bars.push_back({0, 2 * i, 600, 2 * i + 1});
  }
  ShapeStore store;
  EXPECT_EQ(store.Make(graphics::MakeRegionData(bars), 600, 600), 0);
  EXPECT_NE(store.Make(graphics::MakeRegionData(bars), 200, 200), 0);  // 100 + 100 x 100
}

TEST(ShapeStore, NoRectanglesIsAnEmptyShapeNotARefusal) {
  ShapeStore store;
  const int number = store.Make(graphics::MakeRegionData({}), 8, 8);
  ASSERT_NE(number, 0);
  EXPECT_TRUE(store.Find(number)->rects.empty());
}

TEST(ShapeStore, RefusesWhatIsNotARegion) {
  const Bytes good = graphics::MakeRegionData({{0, 0, 4, 4}, {0, 4, 2, 6}});
  Bytes short_header(good.begin(), good.begin() + 31);
  Bytes header_size = good;
  Put32(header_size, 0, 40);
  Bytes type = good;
  Put32(type, 4, 2);
  Bytes count = good;
  Put32(count, 8, 3);  // one rectangle more than the bytes hold
  Bytes huge_count = good;
  Put32(huge_count, 8, 0xFFFFFFFFu);
  Bytes cut(good.begin(), good.end() - 1);
  ShapeStore store;
  for (const Bytes& bad : {Bytes{}, short_header, header_size, type, count, huge_count, cut})
    EXPECT_EQ(store.Make(bad, 8, 8), 0) << bad.size() << " bytes";
  EXPECT_EQ(store.Count(), 0u);
}

TEST(ShapeStore, FreedShapesAreGoneButHandlesStayValid) {
  ShapeStore store;
  const int a = store.Make(graphics::MakeRegionData({{0, 0, 4, 4}}), 8, 8);
  const int b = store.Make(graphics::MakeRegionData({{0, 0, 5, 4}}), 8, 8);
  ASSERT_NE(a, b);
  const ShapeStore::ShapeHandle kept = store.Find(a);
  store.Free(a);
  store.Free(0);
  store.Free(12345);
  EXPECT_EQ(store.Find(a), nullptr);
  EXPECT_EQ(store.Find(0), nullptr);
  ASSERT_NE(store.Find(b), nullptr);
  EXPECT_EQ(kept->rects.size(), 1u);
  EXPECT_EQ(store.Count(), 1u);
}

ShapeStore::ShapeHandle ShapeOf(std::size_t rects) {
  return std::make_shared<const ShapeStore::Shape>(
      ShapeStore::Shape{std::vector<graphics::Rect>(rects, graphics::Rect{0, 0, 1, 1})});
}

TEST(ServerShapeCache, FindsWhatItKeeps) {
  ServerShapeCache cache(4, 100);
  const ShapeStore::ShapeHandle a = ShapeOf(2);
  const ShapeStore::ShapeHandle b = ShapeOf(3);
  EXPECT_EQ(cache.Find(a), 0u);
  EXPECT_TRUE(cache.Add(a, 11).empty());
  EXPECT_TRUE(cache.Add(b, 12).empty());
  EXPECT_EQ(cache.Find(a), 11u);
  EXPECT_EQ(cache.Find(b), 12u);
  EXPECT_EQ(cache.Find(ShapeOf(2)), 0u);  // an equal shape is another shape
  EXPECT_EQ(cache.Find(nullptr), 0u);
  EXPECT_EQ(cache.Rects(), 5u);
}

TEST(ServerShapeCache, FreesTheLeastRecentlyUsedBeyondItsLimits) {
  ServerShapeCache cache(2, 10);
  const ShapeStore::ShapeHandle a = ShapeOf(1), b = ShapeOf(1), c = ShapeOf(1), d = ShapeOf(9);
  cache.Add(a, 1);
  cache.Add(b, 2);
  cache.Find(a);  // b is now the one used longest ago
  EXPECT_EQ(cache.Add(c, 3), std::vector<ServerShapeCache::Id>{2});
  EXPECT_EQ(cache.Find(b), 0u);
  // Nine rectangles more leave room for one of a and c: c, used last.
  EXPECT_EQ(cache.Add(d, 4), std::vector<ServerShapeCache::Id>{1});
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.Rects(), 10u);
  EXPECT_EQ(cache.Find(c), 3u);
  // A shape over the limit alone is kept: it is the one shown.
  const ShapeStore::ShapeHandle huge = ShapeOf(50);
  EXPECT_EQ(cache.Add(huge, 5), (std::vector<ServerShapeCache::Id>{4, 3}));
  EXPECT_EQ(cache.Find(huge), 5u);
}

TEST(ServerShapeCache, FreesTheHoldersOfFreedShapes) {
  ServerShapeCache cache(8, 100);
  ShapeStore::ShapeHandle a = ShapeOf(2);
  const ShapeStore::ShapeHandle b = ShapeOf(3);
  cache.Add(a, 1);
  cache.Add(b, 2);
  a.reset();
  EXPECT_EQ(cache.Add(ShapeOf(4), 3), std::vector<ServerShapeCache::Id>{1});
  EXPECT_EQ(cache.Rects(), 7u);
  EXPECT_EQ(cache.Clear(), (std::vector<ServerShapeCache::Id>{3, 2}));
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Rects(), 0u);
  EXPECT_EQ(cache.Find(b), 0u);
}

}  // namespace
}  // namespace zephlet::gtk
