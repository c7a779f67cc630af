// The check of a wave file image played from memory. The system reads such an image by
// the sizes it finds in it, without knowing where the bytes end, so an image is played
// (and packed) only when every chunk lies inside its bytes.
//
//   offset 0   "RIFF", little-endian size n of what follows, "WAVE"; 8 + n bytes at most
//   offset 12  chunks up to 8 + n: a four-letter tag, its size s, s bytes, a pad byte
//              when s is odd; among them a "fmt " chunk large enough for its format
//              (16 bytes for PCM, else 18 and the extra bytes it counts) and a "data" chunk
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zephlet {

// Nothing when `wave` is such an image; else why not, in a few words ("it has no data
// chunk").
std::optional<std::string> WaveImageFault(std::span<const uint8_t> wave);

}  // namespace zephlet
