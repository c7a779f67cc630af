// The window's shapes from region data: refused as the Windows backend refuses them,
// parsed once per distinct bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/region_data.h"
#include "platform/gtk/shape_cache.h"

namespace zephlet::gtk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Overwrites the four bytes starting at offset at with value, least significant byte first. at + 4
// must not pass the end of bytes.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Find parses region data into a shape whose rectangles come back in the given order and values,
// including a negative left edge.
TEST(ShapeCache, TheRectanglesOfRegionData) {
  const std::vector<graphics::Rect> rects = {{2, 0, 6, 1}, {0, 1, 8, 3}, {-4, 3, 2, 4}};
  ShapeCache cache;
  const ShapeCache::ShapeHandle shape = cache.Find(graphics::MakeRegionData(rects));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->rects, rects);
}

// An empty rectangle list still yields a non-null handle, since nullptr is kept for bytes that
// fail to parse.
TEST(ShapeCache, NoRectanglesIsAnEmptyShapeNotARefusal) {
  ShapeCache cache;
  const ShapeCache::ShapeHandle shape = cache.Find(graphics::MakeRegionData({}));
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->rects.empty());
}

// Each copy of good corrupts one thing. Offset 0 holds the header size, 4 the type and 8 the
// rectangle count. 31 bytes is one short of the 32-byte header, and cut drops the last byte of the
// rectangles.
TEST(ShapeCache, RefusesWhatIsNotARegion) {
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
  ShapeCache cache;
  for (const Bytes& bad : {Bytes{}, short_header, header_size, type, count, huge_count, cut})
    EXPECT_EQ(cache.Find(bad), nullptr) << bad.size() << " bytes";
  // Refused bytes leave no entry behind in the cache.
  EXPECT_EQ(cache.Count(), 0u);
}

// Lookup goes by byte content: a fresh copy of a returns the same handle, while b, which differs
// in one right edge, gets a second entry.
TEST(ShapeCache, SameBytesSameShape) {
  ShapeCache cache;
  const Bytes a = graphics::MakeRegionData({{0, 0, 4, 4}});
  const Bytes b = graphics::MakeRegionData({{0, 0, 5, 4}});
  const ShapeCache::ShapeHandle first = cache.Find(a);
  EXPECT_EQ(cache.Find(Bytes(a)), first);
  EXPECT_NE(cache.Find(b), first);
  EXPECT_EQ(cache.Count(), 2u);
}

TEST(ShapeCache, KeepsItsBytesBoundedAndHandlesValid) {
  ShapeCache cache;
  // Region data of 1 MiB each: the cache starts afresh before it passes its limit.
  std::vector<graphics::Rect> rects(65534, graphics::Rect{0, 0, 1, 1});
  ShapeCache::ShapeHandle first;
  for (int i = 0; i < 40; ++i) {
    // Changing the first right edge makes each round's bytes distinct, so every Find adds a new
    // entry.
    rects[0].right = 2 + i;
    const ShapeCache::ShapeHandle shape = cache.Find(graphics::MakeRegionData(rects));
    ASSERT_NE(shape, nullptr);
    if (i == 0) first = shape;
    // After every insertion, the entries held, times the size of each, stay within kMaxBytes.
    EXPECT_LE(cache.Count() * (32 + 16 * rects.size()), ShapeCache::kMaxBytes);
  }
  // first still holds its own rectangles after forty insertions, whatever the cache has dropped
  // meanwhile.
  EXPECT_EQ(first->rects.size(), rects.size());
  EXPECT_EQ(first->rects[0].right, 2);
}

}  // namespace
}  // namespace zephlet::gtk
