/*
 * Checks a sound image in place by reading its little-endian fields straight from the bytes. It
 * checks the RIFF header first, then walks the chunks up to the declared RIFF size, and throws
 * through Refuse at the first problem found.
 */
#include "wave_check.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace zephlet::pack {
namespace {

uint32_t Get16(const Bytes& data, uint64_t at) {
  return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8;
}

uint32_t Get32(const Bytes& data, uint64_t at) {
  return Get16(data, at) | Get16(data, at + 2) << 16;
}

bool TagIs(const Bytes& data, uint64_t at, const char (&tag)[5]) {
  return std::memcmp(data.data() + at, tag, 4) == 0;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw std::runtime_error("the sound is not a RIFF WAVE file: " + why);
}

}  // namespace

void CheckWaveFile(const Bytes& wave) {
  if (wave.size() < 12 || !TagIs(wave, 0, "RIFF") || !TagIs(wave, 8, "WAVE"))
    Refuse("no RIFF WAVE header");
  // The end is counted in 64 bits, as the 8 header bytes plus the declared size, so a size near
  // 2^32 cannot wrap.
  const uint64_t end = uint64_t{8} + Get32(wave, 4);
  if (end > wave.size()) Refuse("its RIFF size passes the end of the file");
  bool has_format = false;
  bool has_data = false;
  uint64_t at = 12;
  while (at + 8 <= end) {
    const uint64_t size = Get32(wave, at + 4);
    const uint64_t body = at + 8;
    // Compared as end - body rather than body + size: the loop keeps body <= end, so the
    // subtraction cannot underflow.
    if (size > end - body) Refuse("a chunk passes the end of the RIFF data");
    if (TagIs(wave, at, "fmt ")) {
      const bool pcm = size >= 2 && Get16(wave, body) == 1;
      // A non-PCM format needs its 2-byte extra size at offset 16 and that many bytes after it: an
      // extra size of 22 requires a chunk of at least 40 bytes.
      if (size < 16 || (!pcm && (size < 18 || 18 + Get16(wave, body + 16) > size)))
        Refuse("its format chunk is too short");
      has_format = true;
    } else if (TagIs(wave, at, "data")) {
      has_data = true;
    }
    // An odd size skips a pad byte: a 3-byte chunk at 12 moves the walk to 12 + 8 + 3 + 1 = 24.
    at = body + size + (size & 1);
  }
  if (!has_format) Refuse("it has no format chunk");
  if (!has_data) Refuse("it has no data chunk");
}

}  // namespace zephlet::pack
