// The chunks of a RIFF form, as wave files hold them:
//
//   offset 0   a four-letter id ("RIFF"), the little-endian size n of what follows, the
//              form's four-letter type ("WAVE")
//   offset 12  chunks up to 8 + n: a four-letter id, its size s, s bytes of data, a pad
//              byte when s is odd
//
// The walk goes over the chunks at the top of the form only: a "LIST" chunk is one chunk,
// its contents are not visited. Every size is checked against the end of the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zephlet {

struct RiffForm {
  std::string_view id;    // "RIFF" in a RIFF file
  std::string_view type;  // "WAVE" in a wave file
  // The chunks' bytes: from offset 12 up to 8 + n, and no further than the image's end.
  std::span<const std::uint8_t> chunks;
  bool size_past_end = false;  // 8 + n passes the end of the image
};

// The form header of `image`; nothing when it is shorter than the 12 bytes of a header.
std::optional<RiffForm> ReadRiffForm(std::span<const std::uint8_t> image);

struct RiffChunk {
  std::string_view id;                 // four letters, in the image
  std::span<const std::uint8_t> data;  // the chunk's data, without its pad byte
};

// Walks `chunks` (a form's RiffForm::chunks) one chunk after another.
class RiffChunkWalk {
 public:
  explicit RiffChunkWalk(std::span<const std::uint8_t> chunks) : chunks_(chunks) {}

  // The next chunk; nothing at the end: when fewer than the 8 bytes of a chunk header are
  // left (a pad byte past the end included), or when the next chunk's size passes the
  // end (then PassedEnd() tells).
  std::optional<RiffChunk> Next();

  // The walk stopped at a chunk whose size passes the end of the chunks.
  bool PassedEnd() const { return passed_end_; }

 private:
  std::span<const std::uint8_t> chunks_;
  std::uint64_t at_ = 0;
  bool passed_end_ = false;
};

}  // namespace zephlet
