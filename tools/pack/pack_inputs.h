// From the files the author gives to the pieces of a player file: every piece is
// checked for what the player can use, and the regions are computed when none are given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player_file_writer.h"

namespace zephlet::pack {

struct PackInputs {
  Bytes program;
  std::string settings;
  Bytes gif;
  std::optional<Bytes> regions;  // a run of region data entries; none: computed
  std::optional<Bytes> sound;
  std::optional<Bytes> music;
};

// The parts of the player file. Throws std::runtime_error with a one-line message for a
// GIF that does not load or that the player cannot paint, region data that is not a run
// of region entries, or a sound that is not a RIFF WAVE file. Adds a line to `warnings`
// when the given region entries are not as many as the GIF's frames (the player then
// keeps the last shape for the frames without an entry).
PlayerFileParts MakePlayerFileParts(PackInputs inputs, std::vector<std::string>& warnings);

}  // namespace zephlet::pack
