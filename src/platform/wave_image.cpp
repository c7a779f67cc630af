/*
 * Checks a RIFF WAVE image held in memory. It reads the form header and walks the chunks, then
 * returns a short reason at the first fault it meets. It returns nothing when a large enough
 * format chunk and a data chunk both lie inside the bytes.
 */
#include "platform/wave_image.h"

#include "platform/riff_chunks.h"
#include "runtime/little_endian.h"

namespace zephlet {

std::optional<std::string> WaveImageFault(std::span<const uint8_t> wave) {
  const std::optional<RiffForm> form = ReadRiffForm(wave);
  if (!form || form->id != "RIFF" || form->type != "WAVE") return "no RIFF WAVE header";
  if (form->size_past_end) return "its RIFF size passes the end of the file";
  bool has_format = false;
  bool has_data = false;
  RiffChunkWalk walk(form->chunks);
  while (const std::optional<RiffChunk> chunk = walk.Next()) {
    if (chunk->id == "fmt ") {
      const uint64_t size = chunk->data.size();
      const bool pcm = runtime::ReadU16(chunk->data, 0) == 1;
      const uint64_t extra = runtime::ReadU16(chunk->data, 16).value_or(0);
      // PCM (format tag 1) needs 16 bytes; any other format needs 18 plus the extra count read at
      // offset 16, so an extra count of 4 needs 22.
      if (size < 16 || (!pcm && (size < 18 || 18 + extra > size)))
        return "its format chunk is too short";
      has_format = true;
    } else if (chunk->id == "data") {
      has_data = true;
    }
  }
  if (walk.PassedEnd()) return "a chunk passes the end of the RIFF data";
  if (!has_format) return "it has no format chunk";
  if (!has_data) return "it has no data chunk";
  return std::nullopt;
}

}  // namespace zephlet
