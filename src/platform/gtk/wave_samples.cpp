#include "platform/gtk/wave_samples.h"

#include "platform/riff_chunks.h"
#include "runtime/little_endian.h"

namespace zephlet::gtk {
namespace {

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xFFFE;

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
  const std::optional<RiffForm> form = ReadRiffForm(wave);
  if (!form) return std::nullopt;
  std::uint32_t tag = 0, channels = 0, rate = 0, bits = 0;
  std::span<const std::uint8_t> data;
  bool has_format = false, has_data = false;
  RiffChunkWalk walk(form->chunks);
  while (const std::optional<RiffChunk> chunk = walk.Next()) {
    if (chunk->id == "fmt " && chunk->data.size() >= 16 && !has_format) {
      runtime::LittleEndianReader format(chunk->data);
      tag = format.U16();
      channels = format.U16();
      rate = format.U32();
      format.Skip(6);  // bytes a second, bytes a frame
      bits = format.U16();
      // The extensible format names its kind in the first two bytes of its sub-format.
      if (tag == kExtensible) tag = runtime::ReadU16(chunk->data, 24).value_or(0);
      has_format = true;
    } else if (chunk->id == "data" && !has_data) {
      data = chunk->data;
      has_data = true;
    }
  }
  if (walk.PassedEnd()) return std::nullopt;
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
