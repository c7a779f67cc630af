/*
 * Maps a rectangle of one coordinate space into a target rectangle by scaling each edge with
 * MulDiv and offsetting it from the target's left or top.
 */
#include "graphics/rect_layout.h"

#include "graphics/mul_div.h"

namespace zephlet::graphics {

namespace {

std::int32_t Scale(std::int32_t origin, std::int32_t value, std::int64_t size, std::int32_t space) {
  // A zero-sized space puts the edge on the origin instead of passing a zero divisor to MulDiv.
  if (space == 0) return origin;
  const auto clamped = static_cast<std::int32_t>(
      size > INT32_MAX ? INT32_MAX : (size < INT32_MIN ? INT32_MIN : size));
  // For example, origin 10, value 5, size 100 and space 8 give 10 + round(62.5) = 73.
  return static_cast<std::int32_t>(std::int64_t{origin} + MulDiv(value, clamped, space));
}

}  // namespace

Rect ScaleRect(const Rect& inner, std::int32_t space_width, std::int32_t space_height,
               const Rect& target) {
  const std::int64_t w = target.Width();
  const std::int64_t h = target.Height();
  return {Scale(target.left, inner.left, w, space_width),
          Scale(target.top, inner.top, h, space_height),
          Scale(target.left, inner.right, w, space_width),
          Scale(target.top, inner.bottom, h, space_height)};
}

}  // namespace zephlet::graphics
