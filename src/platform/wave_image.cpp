#include "platform/wave_image.h"

#include <cstring>

namespace zephlet {
namespace {

uint32_t Get16(std::span<const uint8_t> data, uint64_t at) {
  return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8;
}

uint32_t Get32(std::span<const uint8_t> data, uint64_t at) {
  return Get16(data, at) | Get16(data, at + 2) << 16;
}

bool TagIs(std::span<const uint8_t> data, uint64_t at, const char (&tag)[5]) {
  return std::memcmp(data.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<std::string> WaveImageFault(std::span<const uint8_t> wave) {
  if (wave.size() < 12 || !TagIs(wave, 0, "RIFF") || !TagIs(wave, 8, "WAVE"))
    return "no RIFF WAVE header";
  const uint64_t end = uint64_t{8} + Get32(wave, 4);
  if (end > wave.size()) return "its RIFF size passes the end of the file";
  bool has_format = false;
  bool has_data = false;
  uint64_t at = 12;
  while (at + 8 <= end) {
    const uint64_t size = Get32(wave, at + 4);
    const uint64_t body = at + 8;
    if (size > end - body) return "a chunk passes the end of the RIFF data";
    if (TagIs(wave, at, "fmt ")) {
      const bool pcm = size >= 2 && Get16(wave, body) == 1;
      if (size < 16 || (!pcm && (size < 18 || 18 + Get16(wave, body + 16) > size)))
        return "its format chunk is too short";
      has_format = true;
    } else if (TagIs(wave, at, "data")) {
      has_data = true;
    }
    at = body + size + (size & 1);
  }
  if (!has_format) return "it has no format chunk";
  if (!has_data) return "it has no data chunk";
  return std::nullopt;
}

}  // namespace zephlet
