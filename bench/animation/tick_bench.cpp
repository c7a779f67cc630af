// The main thread's cost of one frame-timer tick of a 200 x 200, 20-frame character: the
// control moves to the next cell, the window takes that frame's region (made from its
// region data at its first use, then only set), then the cell is painted into the window. Beside
// it, the cost of painting the same cell alone. Runs on the headless platform, whose window keeps
// the region as rectangles and paints the cell into its own surface; under Win32 the system's
// region and paint calls add their own cost to both.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "animation/animated_image.h"
#include "animation/region_table.h"
#include "cpu_ratio_reporter.h"
#include "graphics/bitmap.h"
#include "graphics/region_data.h"
#include "platform/character_window.h"
#include "platform/headless/headless_platform.h"

namespace zephlet {
namespace {

constexpr int32_t kSize = 200;
constexpr int32_t kFrames = 20;

// A round body with a wobbling outline, two arms that swing and a hole for each eye, so
// that the regions have a few hundred rectangles as drawn characters do.
bool Inside(int32_t n, int32_t x, int32_t y) {
  const int32_t dx = x - 100;
  const int32_t dy = y - 110;
  const int32_t wobble = (x * 7 + y * 3 + n * 5) % 9;
  const bool body = dx * dx + dy * dy <= (70 + wobble) * (70 + wobble);
  const bool eye = (x - 80) * (x - 80) + (y - 90) * (y - 90) < 36 ||
                   (x - 120) * (x - 120) + (y - 90) * (y - 90) < 36;
  const int32_t arm_y = 100 + (n % 10) * 4;
  const bool arm = (x < 30 || x >= 170) && y >= arm_y && y < arm_y + 12;
  return (body && !eye) || arm;
}

struct Character {
  graphics::Bitmap strip{kSize * kFrames, kSize, graphics::PixelFormat::k24Bit};
  TRegionTable regions;

  Character() {
    std::vector<uint8_t> block;
    for (int32_t n = 0; n < kFrames; ++n) {
      for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x)
          strip.SetPixel(n * kSize + x, y,
                         Inside(n, x, y) ? graphics::RgbColor(40 + 9 * n, (x * 3) & 255, 160)
                                         : graphics::kWhite);
      const std::vector<uint8_t> data = graphics::MakeRegionData(graphics::RegionFromPixels(
          kSize, kSize, [n](int32_t x, int32_t y) { return Inside(n, x, y); }));
      regions.AddEntry(static_cast<int32_t>(data.size()));
      block.insert(block.end(), data.begin(), data.end());
    }
    regions.LoadRegionBlock(block);
  }
};

// The shown character on the headless desktop, its control at cell 0.
struct Scene {
  headless::HeadlessPlatform platform;
  PlatformCharacterWindow window{platform};
  Character character;
  TAnimatedImage image{platform, window};

  Scene() {
    platform.Reset();
    platform.CreateFormWindow({});
    platform.SetFormBounds({0, 0, kSize, kSize});
    image.SetSize(kSize, kSize);
    image.SetVisible(true);
    image.SetGlyph(&character.strip);
    character.regions.ApplyFrameRegion(0, window);
    platform.ShowForm();
    image.OnFrameChanged = [this] { character.regions.ApplyFrameRegion(image.GlyphNum(), window); };
  }
};

void BM_TickRegionAndCell(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.image.Tick();
  benchmark::DoNotOptimize(scene.platform.form.regions_set);
}
BENCHMARK(BM_TickRegionAndCell);

void BM_CellAlone(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.image.Paint();
  benchmark::DoNotOptimize(scene.platform.form.paints);
}
BENCHMARK(BM_CellAlone);

}  // namespace
}  // namespace zephlet

int main(int argc, char** argv) {
  return zephlet::bench::RunWithRatios(argc, argv, "BM_CellAlone", {"BM_TickRegionAndCell"});
}
