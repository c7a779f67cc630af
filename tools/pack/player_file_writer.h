// Writing a player file: the player program with the payload appended.
//
//   program | sound | music | regions | GIF | settings text | settings length
//
// The settings text gets the size keys of the pieces it is given, so that the
// player finds every piece from the end of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlet::pack {

using Bytes = std::vector<uint8_t>;

struct PlayerFileParts {
  Bytes program;
  std::string settings;
  Bytes gif;
  std::vector<Bytes> regions;  // one region data entry per frame
  std::optional<Bytes> sound;  // wave file image
  std::optional<Bytes> music;  // music file
};

// Splits a run of region data entries (each a 32-byte header followed by its
// rectangles, see graphics/region_data.h). Throws std::runtime_error on an entry that is
// cut short, has a header size other than 32 or is not a region of rectangles.
std::vector<Bytes> SplitRegionData(const Bytes& data);

// The settings text with GifSize, RgnAllSize, RgnNum, Rgn<n>, and SndSize and
// BGMusicSize when those pieces are given. Throws std::runtime_error when a size does
// not fit the settings' 32-bit numbers.
std::string FillSizeKeys(const PlayerFileParts& parts);

// The whole player file.
Bytes BuildPlayerFile(const PlayerFileParts& parts);

}  // namespace zephlet::pack
