// Wave output: the number of devices and playing a wave file image from memory.
#include <windows.h>

// sndPlaySoundA and waveOutGetNumDevs.
#include <mmsystem.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win32/win32_backend.h"

namespace zephlet::win32 {
namespace {

std::uint32_t Get16(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8;
}

std::uint32_t Get32(std::span<const std::uint8_t> data, std::size_t at) {
  return Get16(data, at) | Get16(data, at + 2) << 16;
}

bool TagIs(std::span<const std::uint8_t> data, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(data.data() + at, tag, 4) == 0;
}

// Whether the bytes are a RIFF WAVE image whose chunks all lie inside them,
// with a format chunk large enough for its format and a data chunk. The system
// reads a wave in memory by the sizes it finds in it, without knowing where the
// bytes end, so sizes that point past them are refused here.
//
//   offset 0  "RIFF", size of what follows (n), "WAVE"
//   offset 12 chunks up to 8 + n: a four-letter tag, the size s, s bytes, and a
//             pad byte when s is odd
bool IsWholeWave(std::span<const std::uint8_t> wave) {
  if (wave.size() < 12 || !TagIs(wave, 0, "RIFF") || !TagIs(wave, 8, "WAVE")) return false;
  const std::uint64_t end = std::uint64_t{8} + Get32(wave, 4);
  if (end > wave.size()) return false;
  bool has_format = false;
  bool has_data = false;
  std::uint64_t at = 12;
  while (at + 8 <= end) {
    const std::uint64_t size = Get32(wave, static_cast<std::size_t>(at) + 4);
    const std::uint64_t body = at + 8;
    if (body + size > end) return false;
    if (TagIs(wave, static_cast<std::size_t>(at), "fmt ")) {
      // A PCM format needs 16 bytes; any other the 18 of its header and the
      // extra bytes the header counts.
      if (size < 16) return false;
      const std::uint32_t tag = Get16(wave, static_cast<std::size_t>(body));
      if (tag != 1) {
        if (size < 18) return false;
        const std::uint32_t extra = Get16(wave, static_cast<std::size_t>(body) + 16);
        if (18 + extra > size) return false;
      }
      has_format = true;
    } else if (TagIs(wave, static_cast<std::size_t>(at), "data")) {
      has_data = true;
    }
    at = body + size + (size & 1);
  }
  return has_format && has_data;
}

}  // namespace

int WaveOutDeviceCount() {
  return static_cast<int>(waveOutGetNumDevs());
}

void PlayWaveFromMemory(std::span<const std::uint8_t> wave) {
  if (wave.empty() || !IsWholeWave(wave)) return;
  sndPlaySoundA(reinterpret_cast<LPCSTR>(wave.data()), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace zephlet::win32
