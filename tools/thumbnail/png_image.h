// PNG files of 8-bit RGBA pictures, written with stored (uncompressed) deflate blocks:
// a thumbnail is small, and the format needs no library for that.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zephlet::thumbnail {

// A picture of width x height pixels, rows from the top, each pixel red, green, blue
// and alpha (0 transparent, 255 opaque), not premultiplied.
struct RgbaImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // 4 * width * height bytes
};

// CRC-32 of the PNG chunks (polynomial 0xEDB88320, as zlib's crc32).
uint32_t Crc32(std::span<const uint8_t> bytes);

// Adler-32 of the zlib stream.
uint32_t Adler32(std::span<const uint8_t> bytes);

// The PNG file of `image` (colour type 6, 8 bits, no interlace).
std::vector<uint8_t> EncodePng(const RgbaImage& image);

}  // namespace zephlet::thumbnail
