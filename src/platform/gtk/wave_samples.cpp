#include "platform/gtk/wave_samples.h"

#include <algorithm>
#include <cstring>

namespace zephlet::gtk {
namespace {

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xFFFE;

std::uint32_t Get16(std::span<const std::uint8_t> data, std::uint64_t at) {
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8;
}

std::uint32_t Get32(std::span<const std::uint8_t> data, std::uint64_t at) {
  return Get16(data, at) | Get16(data, at + 2) << 16;
}

// The sample format's name in the caps; empty when not played.
std::string FormatName(std::uint32_t tag, std::uint32_t bits) {
  if (tag == kPcm) {
    switch (bits) {
      case 8:
        return "U8";
      case 16:
        return "S16LE";
      case 24:
        return "S24LE";
      case 32:
        return "S32LE";
      default:
        return {};
    }
  }
  if (tag == kFloat) {
    if (bits == 32) return "F32LE";
    if (bits == 64) return "F64LE";
  }
  return {};
}

}  // namespace

std::optional<WaveSamples> FindWaveSamples(std::span<const std::uint8_t> wave) {
  if (wave.size() < 12) return std::nullopt;
  const std::uint64_t end = std::min<std::uint64_t>(wave.size(), std::uint64_t{8} + Get32(wave, 4));
  std::uint32_t tag = 0, channels = 0, rate = 0, bits = 0;
  std::span<const std::uint8_t> data;
  bool has_format = false, has_data = false;
  std::uint64_t at = 12;
  while (at + 8 <= end) {
    const std::uint64_t size = Get32(wave, at + 4);
    const std::uint64_t body = at + 8;
    if (size > end - body) return std::nullopt;
    if (std::memcmp(wave.data() + at, "fmt ", 4) == 0 && size >= 16 && !has_format) {
      tag = Get16(wave, body);
      channels = Get16(wave, body + 2);
      rate = Get32(wave, body + 4);
      bits = Get16(wave, body + 14);
      // The extensible format names its kind in the first two bytes of its sub-format.
      if (tag == kExtensible) tag = size >= 26 ? Get16(wave, body + 24) : 0;
      has_format = true;
    } else if (std::memcmp(wave.data() + at, "data", 4) == 0 && !has_data) {
      data = wave.subspan(body, size);
      has_data = true;
    }
    at = body + size + (size & 1);
  }
  const std::string format = FormatName(tag, bits);
  if (!has_format || !has_data || format.empty() || channels == 0 || channels > 8 || rate == 0 ||
      rate > 384000)
    return std::nullopt;
  const std::uint64_t frame = std::uint64_t{channels} * (bits / 8);
  data = data.first(data.size() / frame * frame);
  if (data.empty()) return std::nullopt;
  std::string caps = "audio/x-raw,format=" + format +
                     ",layout=interleaved,rate=" + std::to_string(rate) +
                     ",channels=" + std::to_string(channels);
  // More than two channels without positions: the converter mixes them down as it can.
  if (channels > 2) caps += ",channel-mask=(bitmask)0x0";
  return WaveSamples{caps, data};
}

}  // namespace zephlet::gtk
