#include "gif_budget.h"

#include <cstddef>

namespace zephlet::thumbnail {
namespace {

uint32_t Word(std::span<const uint8_t> gif, size_t at) {
  return static_cast<uint32_t>(gif[at]) | static_cast<uint32_t>(gif[at + 1]) << 8;
}

// Skips a run of data sub-blocks (each a length byte and that many bytes, ended by a
// length of 0); returns the offset after it, or the data's size when it is cut short.
size_t SkipSubBlocks(std::span<const uint8_t> gif, size_t at) {
  while (at < gif.size()) {
    const size_t length = gif[at];
    ++at;
    if (length == 0) return at;
    at += length;
  }
  return gif.size();
}

size_t ColorTableBytes(uint8_t packed) {
  return (packed & 0x80) ? 3 * (size_t{2} << (packed & 7)) : 0;
}

}  // namespace

uint64_t GifPixelCount(std::span<const uint8_t> gif) {
  // Header (6) and logical screen descriptor (7): width, height, flags, background, aspect.
  if (gif.size() < 13) return 0;
  const uint64_t screen = uint64_t{Word(gif, 6)} * Word(gif, 8);
  uint64_t pixels = 0;
  size_t at = 13 + ColorTableBytes(gif[10]);
  while (at < gif.size()) {
    const uint8_t introducer = gif[at];
    if (introducer == 0x21) {  // extension: label, then sub-blocks
      at = SkipSubBlocks(gif, at + 2);
    } else if (introducer == 0x2C) {  // image: left, top, width, height, flags
      // An image cut short is still counted: the reader may paint what it holds.
      const uint64_t width = at + 7 <= gif.size() ? Word(gif, at + 5) : 0;
      const uint64_t height = at + 9 <= gif.size() ? Word(gif, at + 7) : 0;
      pixels += screen + width * height;
      if (at + 10 > gif.size()) break;
      // Local colour table, the LZW minimum code size, then the image data.
      at = SkipSubBlocks(gif, at + 10 + ColorTableBytes(gif[at + 9]) + 1);
    } else {
      break;  // the trailer (0x3B), or a byte that starts nothing
    }
  }
  return pixels;
}

}  // namespace zephlet::thumbnail
