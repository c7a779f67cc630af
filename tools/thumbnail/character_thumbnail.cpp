#include "character_thumbnail.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "character_regions.h"
#include "gif/gif_image.h"
#include "gif/stream.h"
#include "gif_budget.h"
#include "player/payload_file.h"
#include "player/player_file_check.h"
#include "player/player_settings.h"
#include "player/settings_text.h"
#include "runtime/file_errors.h"

namespace zephlet::thumbnail {
namespace {

std::runtime_error OverBudget() {
  return std::runtime_error("the GIF's frames are too large for a thumbnail");
}

// The loaded image's own count, in case the reader found more than the walk did.
void CheckLoadedImage(const std::vector<uint8_t>& gif) {
  TGIFImage image;
  ByteViewStream stream(gif);
  try {
    image.LoadFromStream(stream);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("the GIF does not load: ") + error.what());
  }
  const uint64_t screen =
      uint64_t(std::max(image.Width(), 0)) * uint64_t(std::max(image.Height(), 0));
  uint64_t pixels = 0;
  for (int n = 0; n < image.Frames().Count(); ++n) {
    const TGIFSubImage& frame = image.Frames()[n];
    pixels += screen + uint64_t{frame.FrameWidth} * frame.FrameHeight;
  }
  if (pixels > kGifPixelBudget) throw OverBudget();
}

}  // namespace

std::vector<uint8_t> ReadCharacterGif(const std::string& path) {
  if (const std::string problem = PlayerFileProblem(path); !problem.empty())
    throw std::runtime_error(problem);
  PayloadFile file(path);
  PayloadLayout& layout = file.Layout();
  if (PlaceSettings(layout, file.ReadTrailingLength()) != PayloadFault::kNone)
    throw StreamReadError();
  const std::vector<uint8_t> text = file.Read(layout.settings);
  const TPlayerSettings settings = ParsePlayerSettings(
      SettingsText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
  PlacePieces(layout, settings);
  return file.Read(layout.gif);
}

RgbaImage FirstComposedFrame(const std::vector<uint8_t>& gif) {
  if (GifPixelCount(gif) > kGifPixelBudget) throw OverBudget();
  CheckLoadedImage(gif);
  const pack::ComposedFrames composed = pack::ComposeFrames(gif);
  RgbaImage image;
  image.width = composed.on_white.width;
  image.height = composed.on_white.height;
  image.pixels.resize(4 * static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  uint8_t* out = image.pixels.data();
  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* row = composed.on_white.strip.Row(y);  // frame 0 is the strip's first cell
    for (int32_t x = 0; x < image.width; ++x, out += 4) {
      if (!composed.Painted(0, x, y)) continue;  // stays transparent black
      const uint8_t* bgr = row + 3 * static_cast<size_t>(x);
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
      out[3] = 255;
    }
  }
  return image;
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
