// The window's shapes from region data: refused as the Windows backend refuses them,
// found by number until freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/region_data.h"
#include "platform/gtk/shape_store.h"

namespace zephlet::gtk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ShapeStore, TheRectanglesOfRegionData) {
  const std::vector<graphics::Rect> rects = {{2, 0, 6, 1}, {0, 1, 8, 3}, {-4, 3, 2, 4}};
  ShapeStore store;
  const int number = store.Make(graphics::MakeRegionData(rects));
  ASSERT_NE(number, 0);
  ASSERT_NE(store.Find(number), nullptr);
  EXPECT_EQ(store.Find(number)->rects, rects);
}

TEST(ShapeStore, NoRectanglesIsAnEmptyShapeNotARefusal) {
  ShapeStore store;
  const int number = store.Make(graphics::MakeRegionData({}));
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
    EXPECT_EQ(store.Make(bad), 0) << bad.size() << " bytes";
  EXPECT_EQ(store.Count(), 0u);
}

TEST(ShapeStore, FreedShapesAreGoneButHandlesStayValid) {
  ShapeStore store;
  const int a = store.Make(graphics::MakeRegionData({{0, 0, 4, 4}}));
  const int b = store.Make(graphics::MakeRegionData({{0, 0, 5, 4}}));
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

}  // namespace
}  // namespace zephlet::gtk
