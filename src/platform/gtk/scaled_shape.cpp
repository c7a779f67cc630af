/*
 * Multiplies every coordinate of a shape by an integer scale factor, a scale below 1 counting as
 * 1. Each product is computed in 64 bits and clamped to the 32-bit range.
 */
#include "platform/gtk/scaled_shape.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zephlet::gtk {
namespace {

// Example: 2^30 times 4 exceeds INT32_MAX, so it becomes INT32_MAX rather than wrapping.
std::int32_t Scaled(std::int32_t value, int scale) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{value} * scale, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ShapeStore::Shape ScaledShape(const ShapeStore::Shape& shape, int scale) {
  scale = std::max(scale, 1);
  ShapeStore::Shape out;
  out.rects.reserve(shape.rects.size());
  for (const graphics::Rect& rect : shape.rects) {
    out.rects.push_back({Scaled(rect.left, scale), Scaled(rect.top, scale),
                         Scaled(rect.right, scale), Scaled(rect.bottom, scale)});
  }
  return out;
}

}  // namespace zephlet::gtk
