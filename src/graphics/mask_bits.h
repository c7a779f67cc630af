// Transparency masks as monochrome bit rows padded to 16 bits: pixel x of a row is bit
// 7 - (x mod 8) of byte x div 8 (most significant bit first), each row takes
// ((width + 15) div 16) * 2 bytes, rows top to bottom. Bit 1 marks a transparent pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bitmap.h"

namespace zephlet::graphics {

// Bytes per mask row of the given width.
constexpr std::uint64_t MaskRowBytes(std::uint64_t width) {
  return (width + 15) / 16 * 2;
}

class MaskBits {
 public:
  // All bits 0. Throws GraphicsError for a negative or too large size.
  MaskBits(std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::size_t Stride() const { return stride_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  bool Test(std::int32_t x, std::int32_t y) const;
  void Set(std::int32_t x, std::int32_t y);
  // Sets the bit of every pixel of row y whose index equals `index`, for the first
  // min(width, indices.size()) pixels. Returns whether any bit was set.
  bool MarkRow(std::int32_t y, std::span<const std::uint8_t> indices, std::uint8_t index);
  // Whether any bit is 1.
  bool Any() const;

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::size_t stride_;
  std::vector<std::uint8_t> bytes_;
};

// A monochrome bitmap (1 bit per pixel, no palette) of width x height from rows padded
// to 16 bits. Throws GraphicsError when `bits` holds fewer bytes than the rows need.
Bitmap MakeMonochromeBitmap(std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> bits);
inline Bitmap MakeMonochromeBitmap(const MaskBits& mask) {
  return MakeMonochromeBitmap(mask.Width(), mask.Height(), mask.Bytes());
}

}  // namespace zephlet::graphics
