// A shape made for a desktop of integer scale.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gtk/scaled_shape.h"

namespace zephlet::gtk {
namespace {

using graphics::Rect;

// Each coordinate is multiplied by the scale, so one pixel becomes a scale by scale block: at
// scale 2, {2, 1, 4, 5} becomes {4, 2, 8, 10}.
TEST(ScaledShape, EachPixelBecomesABlock) {
  const ShapeStore::Shape shape{{Rect{0, 0, 3, 1}, Rect{2, 1, 4, 5}}};
  const ShapeStore::Shape twice = ScaledShape(shape, 2);
  ASSERT_EQ(twice.rects.size(), 2u);
  EXPECT_EQ(twice.rects[0], (Rect{0, 0, 6, 2}));
  EXPECT_EQ(twice.rects[1], (Rect{4, 2, 8, 10}));
}

TEST(ScaledShape, ScaleOneOrLessKeepsTheShape) {
  const ShapeStore::Shape shape{{Rect{1, 2, 3, 4}}};
  // A zero or negative scale leaves every rectangle exactly as it was, the same as scale 1.
  for (const int scale : {1, 0, -3}) {
    SCOPED_TRACE(scale);
    EXPECT_EQ(ScaledShape(shape, scale).rects, shape.rects);
  }
}

TEST(ScaledShape, HugeCoordinatesAreCut) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const ShapeStore::Shape shape{{Rect{kMin, -5, kMax, kMax / 2 + 1}}};
  // Products beyond the int32 range are clamped to it: kMin times 3 stays kMin, -5 becomes -15,
  // and kMax / 2 + 1 times 3 is cut to kMax.
  EXPECT_EQ(ScaledShape(shape, 3).rects[0], (Rect{kMin, -15, kMax, kMax}));
}

}  // namespace
}  // namespace zephlet::gtk
