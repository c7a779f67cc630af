/*
 * Copies a rectangle of a bitmap into a caller's buffer of 0x00RRGGBB pixels, row after row.
 * FillPictureCell checks the buffer size, paints the whole buffer with kCellBackground, and clips
 * the requested rectangle to the bitmap using 64-bit arithmetic. It then hands each remaining row
 * to ConvertRow. ConvertRow reads 24- and 32-bit rows as raw bytes and falls back to one Pixel
 * call per pixel for any other format.
 */
#include "platform/gtk/picture_cell.h"

#include <algorithm>

#include "graphics/color.h"
#include "graphics/pixel_format.h"

namespace zephlet::gtk {
namespace {

// Keeps the top byte zero, as RGB24 needs; (0x12, 0x34, 0x56) gives 0x123456.
std::uint32_t ToPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// One row of the cell from picture row `y`, columns [left, right) of the
// picture to cell columns starting at `to`.
void ConvertRow(const graphics::Bitmap& picture, std::int32_t y, std::int32_t left,
                std::int32_t right, std::uint32_t* to) {
  switch (picture.GetPixelFormat()) {
    case graphics::PixelFormat::k24Bit: {
      // Raw rows are taken as blue, green, red per pixel, so byte 2 is red and byte 0 is blue;
      // three bytes per pixel.
      const std::uint8_t* from = picture.Row(y) + static_cast<std::size_t>(left) * 3;
      for (std::int32_t x = left; x < right; ++x, from += 3)
        *to++ = ToPixel(from[2], from[1], from[0]);
      break;
    }
    case graphics::PixelFormat::k32Bit: {
      // Same byte order as the 24-bit case, but four bytes per pixel; the fourth byte is not read.
      const std::uint8_t* from = picture.Row(y) + static_cast<std::size_t>(left) * 4;
      for (std::int32_t x = left; x < right; ++x, from += 4)
        *to++ = ToPixel(from[2], from[1], from[0]);
      break;
    }
    default:
      // Formats without a raw path are read one pixel at a time through the bitmap's own colour
      // lookup.
      for (std::int32_t x = left; x < right; ++x) {
        const graphics::Color c = picture.Pixel(x, y);
        *to++ = ToPixel(graphics::RedOf(c), graphics::GreenOf(c), graphics::BlueOf(c));
      }
      break;
  }
}

}  // namespace

void FillPictureCell(const graphics::Bitmap* picture, std::int32_t source_x, std::int32_t source_y,
                     int width, int height, std::span<std::uint32_t> cell) {
  // A wrong buffer size returns before the fill, so the cell keeps whatever it held.
  if (width <= 0 || height <= 0 ||
      cell.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  std::fill(cell.begin(), cell.end(), kCellBackground);
  if (picture == nullptr) return;
  // The cell in picture coordinates, cut to the picture (64-bit: the offsets
  // may be anything).
  const std::int64_t sx = source_x;
  const std::int64_t sy = source_y;
  const std::int64_t left = std::max<std::int64_t>(sx, 0);
  const std::int64_t top = std::max<std::int64_t>(sy, 0);
  // Example: source_x = -10, width 100, picture width 50 gives left 0 and right min(90, 50) = 50.
  // In 64 bits, sx + width cannot overflow.
  const std::int64_t right = std::min<std::int64_t>(sx + width, picture->Width());
  const std::int64_t bottom = std::min<std::int64_t>(sy + height, picture->Height());
  // Runs no rows when the rectangle misses the picture vertically (top >= bottom) or horizontally
  // (left >= right).
  for (std::int64_t y = top; y < bottom && left < right; ++y) {
    // y - sy is never negative because top >= sy. Picture column `left` lands at cell column left
    // - sx; in the example above that is 10.
    std::uint32_t* line = cell.data() + static_cast<std::size_t>(y - sy) * width;
    ConvertRow(*picture, static_cast<std::int32_t>(y), static_cast<std::int32_t>(left),
               static_cast<std::int32_t>(right), line + (left - sx));
  }
}

}  // namespace zephlet::gtk
