#include "pack_inputs.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "character_regions.h"
#include "platform/wave_image.h"

namespace zephlet::pack {

PlayerFileParts MakePlayerFileParts(PackInputs inputs, std::vector<std::string>& warnings) {
  PlayerFileParts parts;
  // The player captures the GIF whether or not the regions are given, so the capture
  // checks the GIF in both cases.
  std::vector<Bytes> computed = CharacterRegions(inputs.gif);
  if (inputs.regions) {
    parts.regions = SplitRegionData(*inputs.regions);
    if (parts.regions.size() != computed.size())
      warnings.push_back("the region data has " + std::to_string(parts.regions.size()) +
                         " entries for " + std::to_string(computed.size()) + " frames");
  } else {
    parts.regions = std::move(computed);
  }
  if (inputs.sound) {
    // The player plays the sound from memory, and only a whole RIFF WAVE image.
    if (const std::optional<std::string> fault = WaveImageFault(*inputs.sound))
      throw std::runtime_error("the sound is not a RIFF WAVE file: " + *fault);
  }
  parts.program = std::move(inputs.program);
  parts.settings = std::move(inputs.settings);
  parts.gif = std::move(inputs.gif);
  parts.sound = std::move(inputs.sound);
  parts.music = std::move(inputs.music);
  return parts;
}

}  // namespace zephlet::pack
