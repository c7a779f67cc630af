/*
 * MaskBits owns a zero-filled buffer of rows padded to 16 bits and offers range-checked bit
 * access, per-row marking by colour index, and a test for any set bit. MakeMonochromeBitmap copies
 * rows of that layout into a 1-bit Bitmap and clears the bits past the width.
 */
#include "graphics/mask_bits.h"

#include <algorithm>
#include <cstring>

#include "graphics/graphics_error.h"

namespace zephlet::graphics {

MaskBits::MaskBits(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
  if (width < 0 || height < 0) throw GraphicsError("Invalid mask dimensions");
  // The stride is computed in 64 bits, and the size limits are checked before allocating, so
  // stride * height cannot overflow size_t. For example, width 17 gives (32 / 16) * 2 = 4 bytes.
  const std::uint64_t stride = MaskRowBytes(static_cast<std::uint64_t>(width));
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      stride * static_cast<std::uint64_t>(height) > kMaxBitmapBytes) {
    throw GraphicsError("Mask too large");
  }
  stride_ = static_cast<std::size_t>(stride);
  bytes_.assign(stride_ * static_cast<std::size_t>(height), 0);
}

bool MaskBits::Test(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw GraphicsError("Mask index out of range");
  // For x = 10 the pixel is byte 1, shifted right by 7 - 2 = 5.
  return (bytes_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x >> 3)] >>
          (7 - (x & 7))) &
         1u;
}

void MaskBits::Set(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw GraphicsError("Mask index out of range");
  std::uint8_t& byte =
      bytes_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x >> 3)];
  byte = static_cast<std::uint8_t>(byte | (0x80u >> (x & 7)));
}

bool MaskBits::MarkRow(std::int32_t y, std::span<const std::uint8_t> indices, std::uint8_t index) {
  if (y < 0 || y >= height_) throw GraphicsError("Mask index out of range");
  std::uint8_t* row = bytes_.data() + static_cast<std::size_t>(y) * stride_;
  // A shorter index span leaves the rest of the row unmarked, and a longer one is cut to the
  // width.
  const std::size_t n = std::min(static_cast<std::size_t>(width_), indices.size());
  bool any_set = false;
  for (std::size_t x = 0; x < n; ++x) {
    if (indices[x] == index) {
      row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (0x80u >> (x & 7)));
      any_set = true;
    }
  }
  return any_set;
}

bool MaskBits::Any() const {
  // Set and MarkRow write only bits below the width, so padding bits stay 0 and only pixel bits
  // count.
  return std::any_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b != 0; });
}

Bitmap MakeMonochromeBitmap(std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> bits) {
  if (width < 0 || height < 0) throw GraphicsError("Invalid mask dimensions");
  const std::uint64_t in_stride = MaskRowBytes(static_cast<std::uint64_t>(width));
  // The input is checked against the padded stride before the bitmap is created, so a short buffer
  // throws without allocating.
  if (static_cast<std::uint64_t>(bits.size()) < in_stride * static_cast<std::uint64_t>(height)) {
    throw GraphicsError("Mask bits too short");
  }
  Bitmap bitmap(width, height, PixelFormat::k1Bit);
  // Only the ceil(width / 8) data bytes are copied. For width 20 the input stride is 4 but
  // row_bytes is 3, and the padding byte is skipped.
  const std::size_t row_bytes =
      static_cast<std::size_t>((static_cast<std::uint64_t>(width) + 7) / 8);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.Row(y);
    std::memcpy(row,
                bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(in_stride),
                row_bytes);
    // Bits past the width keep no meaning; clear them so equal masks compare equal.
    if (width % 8 != 0)
      row[row_bytes - 1] = static_cast<std::uint8_t>(row[row_bytes - 1] & (0xFF00u >> (width % 8)));
  }
  return bitmap;
}

}  // namespace zephlet::graphics
