#include "platform/gtk/cell_alpha.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zephlet::gtk {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

void MaskCellToShape(const ShapeStore::Shape* shape, int width, int height,
                     std::span<std::uint32_t> cell) {
  if (width <= 0 || height <= 0 ||
      cell.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  if (shape == nullptr) {
    for (std::uint32_t& pixel : cell) pixel |= kOpaque;
    return;
  }
  // How many rectangles cover each pixel, from the corners of each rectangle:
  // +1 at its upper left and lower right, -1 at the other two, then summed
  // along the rows and down the columns.
  const std::size_t stride = static_cast<std::size_t>(width) + 1;
  // Unsigned counts: a step below 0 wraps, and the sums come back to the true
  // counts, which never pass the number of rectangles.
  std::vector<std::uint32_t> cover(stride * (static_cast<std::size_t>(height) + 1), 0);
  for (const graphics::Rect& rect : shape->rects) {
    const std::size_t left = static_cast<std::size_t>(std::clamp(rect.left, 0, width));
    const std::size_t right = static_cast<std::size_t>(std::clamp(rect.right, 0, width));
    const std::size_t top = static_cast<std::size_t>(std::clamp(rect.top, 0, height));
    const std::size_t bottom = static_cast<std::size_t>(std::clamp(rect.bottom, 0, height));
    if (left >= right || top >= bottom) continue;
    cover[top * stride + left] += 1u;
    cover[top * stride + right] -= 1u;
    cover[bottom * stride + left] -= 1u;
    cover[bottom * stride + right] += 1u;
  }
  std::vector<std::uint32_t> column(static_cast<std::size_t>(width), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint32_t row = 0;
    std::uint32_t* line = cell.data() + y * static_cast<std::size_t>(width);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      row += cover[y * stride + x];
      column[x] += row;
      line[x] = column[x] != 0 ? (line[x] | kOpaque) : 0u;
    }
  }
}

}  // namespace zephlet::gtk
