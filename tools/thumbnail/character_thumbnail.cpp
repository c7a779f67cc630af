#include "character_thumbnail.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "animation/frame_capture.h"
#include "character/player_file_check.h"
#include "gif/gif_limits.h"
#include "gif/painter/paint_options.h"
#include "gif/stream.h"
#include "graphics/color.h"
#include "runtime/synchronize.h"

namespace zephlet::thumbnail {
namespace {

// Frame 0 of `image` composed over `background` by the player's own capture.
FirstPassStrip Compose(TGIFImage& image, graphics::Color background) {
  FirstPassStrip strip;
  try {
    strip = CaptureFirstPass(image, background);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("the player cannot paint the GIF: ") + error.what());
  }
  // Frame 0 must be painted whole into the strip's first cell (not so when it has no
  // picture, or a screen of no pixels or of too many to hold).
  if (strip.captured < 1 || strip.width <= 0 || strip.height <= 0 ||
      strip.strip.Width() < strip.width || strip.strip.Height() < strip.height)
    throw std::runtime_error("the player cannot paint the first frame of the GIF");
  return strip;
}

}  // namespace

std::unique_ptr<TGIFImage> NewThumbnailImage() {
  // The player adds DirectOption to the unit's defaults before it makes its image. The
  // display depth keeps its default of 32 bits, so no frame is dithered.
  DefaultPaintOptions |= DirectOption;
  auto image = std::make_unique<TGIFImage>();
  image->ReadLimits = {kThumbnailReadBudget, true};
  return image;
}

std::unique_ptr<TGIFImage> ReadCharacterImage(const std::string& path) {
  std::unique_ptr<TGIFImage> image = NewThumbnailImage();
  if (const std::string problem = PlayerFileProblem(path, *image); !problem.empty())
    throw std::runtime_error(problem);
  return image;
}

RgbaImage FirstComposedFrame(TGIFImage& image) {
  runtime::SetMainThread();
  if (image.Empty()) throw std::runtime_error("the GIF has no frames");
  // Painted pixels look the same over white and over black; the others show them. The
  // clean-up the capture begins with leaves an image it has cleaned up as it is, so
  // both captures paint the same frame.
  const FirstPassStrip on_white = Compose(image, graphics::kWhite);
  const FirstPassStrip on_black = Compose(image, graphics::kBlack);
  RgbaImage out;
  out.width = on_white.width;
  out.height = on_white.height;
  out.pixels.resize(4 * static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  uint8_t* to = out.pixels.data();
  for (int32_t y = 0; y < out.height; ++y) {
    const uint8_t* white = on_white.strip.Row(y);  // frame 0 is the strip's first cell
    const uint8_t* black = on_black.strip.Row(y);
    for (int32_t x = 0; x < out.width; ++x, to += 4, white += 3, black += 3) {
      if (std::memcmp(white, black, 3) != 0) continue;  // stays transparent black
      to[0] = white[2];
      to[1] = white[1];
      to[2] = white[0];
      to[3] = 255;
    }
  }
  return out;
}

RgbaImage FirstComposedFrame(const std::vector<uint8_t>& gif) {
  std::unique_ptr<TGIFImage> image = NewThumbnailImage();
  ByteViewStream stream(gif);
  try {
    image->LoadFromStream(stream);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("the GIF does not load: ") + error.what());
  }
  return FirstComposedFrame(*image);
}

RgbaImage ScaleToFit(const RgbaImage& image, int32_t size) {
  const int32_t longest = std::max(image.width, image.height);
  if (size < 1 || longest <= size) return image;
  const auto scaled = [&](int32_t side) {
    return std::max<int32_t>(1,
                             static_cast<int32_t>((int64_t{side} * size + longest / 2) / longest));
  };
  RgbaImage out;
  out.width = scaled(image.width);
  out.height = scaled(image.height);
  out.pixels.resize(4 * static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int32_t dy = 0; dy < out.height; ++dy) {
    const int32_t y0 = static_cast<int32_t>(int64_t{dy} * image.height / out.height);
    const int32_t y1 =
        std::max(y0 + 1, static_cast<int32_t>(int64_t{dy + 1} * image.height / out.height));
    for (int32_t dx = 0; dx < out.width; ++dx) {
      const int32_t x0 = static_cast<int32_t>(int64_t{dx} * image.width / out.width);
      const int32_t x1 =
          std::max(x0 + 1, static_cast<int32_t>(int64_t{dx + 1} * image.width / out.width));
      // Sums of colour premultiplied by alpha, and of alpha.
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
          const uint8_t* p =
              &image.pixels[4 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                 static_cast<size_t>(x))];
          for (int c = 0; c < 3; ++c) sum[c] += uint64_t{p[c]} * p[3];
          sum[3] += p[3];
        }
      }
      const uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
      uint8_t* q = &out.pixels[4 * (static_cast<size_t>(dy) * static_cast<size_t>(out.width) +
                                    static_cast<size_t>(dx))];
      if (sum[3] == 0) continue;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
      q[3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace zephlet::thumbnail
