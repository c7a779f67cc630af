// Where the samples of a wave file image lie and what they are: the caps that the
// effect's pipeline takes them with. Only integer PCM and floating-point samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zephlet::gtk {

struct WaveSamples {
  std::string caps;                    // "audio/x-raw,format=S16LE,rate=22050,..."
  std::span<const std::uint8_t> data;  // whole frames, inside the image
};

// The samples of `wave`, an image that WaveImageFault passed; nothing when its format
// is not one the pipeline plays or it has no whole frame.
std::optional<WaveSamples> FindWaveSamples(std::span<const std::uint8_t> wave);

}  // namespace zephlet::gtk
