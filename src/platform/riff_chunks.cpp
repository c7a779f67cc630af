/*
 * Reads a RIFF form's header and walks its top-level chunks. ReadRiffForm bounds the chunk bytes
 * by both the declared size and the image's end. RiffChunkWalk::Next then hands out one chunk at a
 * time.
 */
#include "platform/riff_chunks.h"

#include <algorithm>

#include "runtime/little_endian.h"

namespace zephlet {
namespace {

std::string_view IdAt(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

}  // namespace

std::optional<RiffForm> ReadRiffForm(std::span<const std::uint8_t> image) {
  const std::optional<std::uint32_t> size = runtime::ReadU32(image, 4);
  if (image.size() < 12 || !size) return std::nullopt;
  // The sum is done in 64 bits, so a size near 0xFFFFFFFF cannot wrap around.
  const std::uint64_t end = std::uint64_t{8} + *size;
  RiffForm form;
  form.id = IdAt(image, 0);
  form.type = IdAt(image, 8);
  form.size_past_end = end > image.size();
  // For example, a size of 100 in a 60-byte image gives an end of 108, clamped to 60. That leaves
  // 48 chunk bytes, with size_past_end set.
  const std::uint64_t chunks_end = std::clamp<std::uint64_t>(end, 12, image.size());
  form.chunks = image.subspan(12, static_cast<std::size_t>(chunks_end - 12));
  return form;
}

std::optional<RiffChunk> RiffChunkWalk::Next() {
  if (passed_end_ || at_ > chunks_.size() || chunks_.size() - at_ < 8) return std::nullopt;
  const std::uint64_t body = at_ + 8;
  const std::uint64_t size = runtime::ReadU32(chunks_, at_ + 4).value_or(0);
  if (size > chunks_.size() - body) {
    // The flag keeps every later Next call returning nothing.
    passed_end_ = true;
    return std::nullopt;
  }
  const RiffChunk chunk{IdAt(chunks_, at_), chunks_.subspan(static_cast<std::size_t>(body),
                                                            static_cast<std::size_t>(size))};
  // An odd size skips its pad byte: size 5 moves on by 14. This can leave at_ one past the end,
  // which the first check catches.
  at_ = body + size + (size & 1);
  return chunk;
}

}  // namespace zephlet
