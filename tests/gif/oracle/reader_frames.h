// Our reader's result in the structures the comparisons use.
#pragma once

#include "gif/gif_limits.h"

#include <cstdint>
#include <vector>

#include "gif/oracle/decoded_gif.h"

namespace zephlet::oracle {

// Loads the bytes with TGIFImage::LoadFromStream, collecting warnings; a failed load keeps
// the frames read before the error, as the image does.
// Decodes with our reader within `budget` (see GifReadLimits): the player's by default;
// comparisons of decoding with another decoder pass kUnboundedRead.
DecodedGif DecodeWithReader(const std::vector<uint8_t>& bytes, int64_t budget = kPlayerReadBudget);

// A budget no file of the suites reaches: what is compared is the decoding, not the
// player's limit on what it reads.
inline constexpr int64_t kUnboundedRead = int64_t{1} << 40;

}  // namespace zephlet::oracle
