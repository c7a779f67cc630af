#include "pack_inputs.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "character_regions.h"
#include "graphics/region_boxes.h"
#include "platform/wave_image.h"

namespace zephlet::pack {

PlayerFileParts MakePlayerFileParts(PackInputs inputs, std::vector<std::string>& warnings) {
  PlayerFileParts parts;
  // The player captures the GIF whether or not the regions are given, so the capture
  // checks the GIF in both cases.
  CharacterRegionSet computed = CharacterRegions(inputs.gif);
  if (inputs.regions) {
    parts.regions = SplitRegionData(*inputs.regions);
    if (parts.regions.size() != computed.regions.size())
      warnings.push_back("the region data has " + std::to_string(parts.regions.size()) +
                         " entries for " + std::to_string(computed.regions.size()) + " frames");
  } else {
    parts.regions = std::move(computed.regions);
  }
  // The player builds no region of more boxes than the budget, and its file check
  // refuses a file that holds one; the regions computed are held to it too.
  for (size_t n = 0; n < parts.regions.size(); ++n) {
    if (graphics::ReadFrameRegion(parts.regions[n], computed.width, computed.height).fault ==
        graphics::FrameRegion::Fault::kTooManyBoxes)
      throw std::runtime_error("the region of frame " + std::to_string(n) + " has more than " +
                               std::to_string(graphics::kMaxRegionBoxes) +
                               " boxes on the GIF's screen");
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
