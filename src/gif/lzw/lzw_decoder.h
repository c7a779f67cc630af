// The LZW decoder: a frame's image data, as the GIF format stores it, into colour indices.
#pragma once

#include <cstdint>

#include "gif/lzw/warning_sink.h"
#include "gif/stream.h"

namespace zephlet::lzw {

// Where the decoded values go: width x height bytes, rows top to bottom; the decoder writes
// every one of them, `fill` where the data does not reach. Interlaced data fills the rows in
// the order of InterlacedRows.
struct PixelTarget {
  uint8_t* pixels = nullptr;  // null when width x height is 0
  int width = 0;
  int height = 0;
  bool interlaced = false;
  uint8_t fill = 0;
};

enum class LzwResult {
  kComplete,         // every pixel has its value
  kEndCode,          // the end code came first; the other pixels keep their value
  kDataEnded,        // the codes ran out first
  kNoData,           // not even the minimum code size byte was there
  kInvalidCodeSize,  // a minimum code size of 12 or more: the data is skipped, nothing decoded
  kCircularTable,    // a table entry leads back to itself; the load must end
};

// Decodes the image data at the stream's position (the minimum code size byte) into
// `target`. The first code is taken as a clear code; after the last pixel one more value is
// taken, so that a complete frame leaves the stream after its terminator. Values above 255
// are stored as their low 8 bits. Warnings: "Premature end of data" for a sub-block longer
// than the stream, "Decoder bit buffer under-run" when the codes run out after the
// terminator, "Invalid LZW code size". Each sub-block is counted against `budget`, when
// given, before it is gathered.
LzwResult DecodeLzw(const PixelTarget& target, Stream& stream, WarningSink& warnings,
                    BlockBudget* budget = nullptr);

}  // namespace zephlet::lzw
