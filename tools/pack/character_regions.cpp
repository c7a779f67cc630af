#include "character_regions.h"

#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "animation/frame_capture.h"
#include "gif/gif_image.h"
#include "gif/gif_limits.h"
#include "gif/painter/paint_options.h"
#include "gif/stream.h"
#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/region_data.h"
#include "runtime/synchronize.h"

namespace zephlet::pack {
namespace {

std::unique_ptr<TGIFImage> LoadGif(const Bytes& gif) {
  auto image = std::make_unique<TGIFImage>();
  // The player's budget: a GIF the packer takes is one the player reads.
  image->ReadLimits = {kPlayerReadBudget, false};
  ByteViewStream stream(gif);
  try {
    image->LoadFromStream(stream);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("the GIF does not load: ") + error.what());
  }
  return image;
}

// The first pass of a fresh copy of the image (the capture rewrites the frames it
// paints) over `background`.
FirstPassStrip Capture(const Bytes& gif, graphics::Color background) {
  std::unique_ptr<TGIFImage> image = LoadGif(gif);
  if (image->Empty()) throw std::runtime_error("the GIF has no frames");
  FirstPassStrip strip;
  try {
    strip = CaptureFirstPass(*image, background);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("the player cannot paint the GIF: ") + error.what());
  }
  if (strip.captured < strip.frames)
    throw std::runtime_error("the player cannot paint the GIF: its painter ended after " +
                             std::to_string(strip.captured) + " of " +
                             std::to_string(strip.frames) + " frames");
  // A strip that does not hold every cell whole (no frame to paint, a screen of no
  // pixels, or one too large to hold) has no pixels to read for some frame.
  if (strip.frames <= 0 || strip.width <= 0 || strip.height <= 0 ||
      static_cast<int64_t>(strip.strip.Width()) < int64_t{strip.width} * strip.frames ||
      strip.strip.Height() < strip.height)
    throw std::runtime_error("the player cannot paint the GIF: its frames have no pixels");
  return strip;
}

}  // namespace

bool ComposedFrames::Painted(int32_t n, int32_t x, int32_t y) const {
  const size_t at =
      3 * (static_cast<size_t>(on_white.width) * static_cast<size_t>(n) + static_cast<size_t>(x));
  return std::memcmp(on_white.strip.Row(y) + at, on_black.strip.Row(y) + at, 3) == 0;
}

ComposedFrames ComposeFrames(const Bytes& gif) {
  runtime::SetMainThread();
  // The player adds DirectOption to the unit's defaults before it makes its image. The
  // display depth keeps its default of 32 bits, so no frame is dithered.
  DefaultPaintOptions |= DirectOption;
  ComposedFrames frames;
  frames.on_white = Capture(gif, graphics::kWhite);
  frames.on_black = Capture(gif, graphics::kBlack);
  return frames;
}

CharacterRegionSet CharacterRegions(const Bytes& gif) {
  const ComposedFrames composed = ComposeFrames(gif);
  const int32_t width = composed.on_white.width;
  const int32_t height = composed.on_white.height;
  CharacterRegionSet set{width, height, {}};
  std::vector<Bytes>& regions = set.regions;
  regions.reserve(static_cast<size_t>(composed.on_white.frames));
  for (int32_t n = 0; n < composed.on_white.frames; ++n) {
    // Painted pixels look the same over both backgrounds; the others show them.
    const auto painted = [&](int32_t x, int32_t y) { return composed.Painted(n, x, y); };
    regions.push_back(graphics::MakeRegionData(graphics::RegionFromPixels(width, height, painted)));
  }
  return set;
}

}  // namespace zephlet::pack
