// The player's start-up for the example walker, from its player file to the shown window,
// split into the steps the player takes on its main thread:
//   reading    the payload from the end of the file: settings (written to a temporary
//              file and parsed), the GIF (written to a temporary file), the region block
//   decoding   the GIF loaded from its temporary file into the form's image
//   capture    one pass of the painter into the frame strip, its cost on the processor;
//              the player also waits each frame's delay, which is printed beside it
//   first tick the window takes frame 1's region and its cell is painted
// Each step is run many times; the medians are printed. On the headless platform: the
// system's own costs under Win32 (process start, window creation, region and paint
// calls) are not in these figures.
// usage: animation_startup_bench [CHARACTER.gif]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/animated_image.h"
#include "animation/frame_capture.h"
#include "animation/image_control.h"
#include "animation/region_table.h"
#include "character/payload_file.h"
#include "character/player_settings.h"
#include "character/settings_text.h"
#include "gif/extensions.h"
#include "gif/gif_image.h"
#include "gif/painter/paint_options.h"
#include "gif/sub_image.h"
#include "pack_inputs.h"
#include "platform/character_window.h"
#include "platform/headless/headless_platform.h"
#include "player/file_io.h"
#include "player_file_writer.h"
#include "runtime/synchronize.h"

namespace zephlet {
namespace {

constexpr int kRuns = 41;
using Clock = std::chrono::steady_clock;

double MedianMs(const std::function<void()>& step) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point start = Clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
  return ms[kRuns / 2];
}

// What the reading step leaves for the next ones.
struct ReadPayload {
  std::string gif_path;
  TRegionTable regions;
};

void Read(const std::string& player_file, const std::string& folder, ReadPayload& out) {
  std::FILE* opened = std::fopen(player_file.c_str(), "rb");
  if (opened == nullptr) throw std::runtime_error("cannot open " + player_file);
  PayloadFile file(opened, 0);
  const int32_t settings_length = file.ReadTrailingLength();
  const int64_t settings_start = file.Size() - 4 - settings_length;
  const std::vector<uint8_t> text = file.Read(settings_start, settings_length);
  WriteWholeFile(folder + "/settings.ini", text);
  const std::vector<uint8_t> written = ReadWholeFile(folder + "/settings.ini");
  const TPlayerSettings settings = ParsePlayerSettings(SettingsText(
      std::string_view(reinterpret_cast<const char*>(written.data()), written.size())));
  const int64_t gif_start = settings_start - settings.GifSize;
  out.gif_path = folder + "/character.gif";
  WriteWholeFile(out.gif_path, file.Read(gif_start, settings.GifSize));
  out.regions.Clear();
  for (int32_t size : settings.RgnSizes) out.regions.AddEntry(size);
  out.regions.LoadRegionBlock(file.Read(gif_start - settings.RgnAllSize, settings.RgnAllSize));
}

void Decode(const std::string& gif_path, TImageControl& image) {
  TGIFImage loaded;
  loaded.LoadFromFile(gif_path);
  image.Assign(loaded);
}

uint32_t DelaysMs(const TGIFImage& image) {
  uint32_t total = 0;
  for (int i = 0; i < image.Frames().Count(); ++i) {
    const TGIFSubImage& frame = image.Frames()[i];
    if (frame.FrameControl != nullptr) total += 10u * frame.FrameControl->FrameDelay();
  }
  return total;
}

int Run(const std::string& gif_path) {
  runtime::SetMainThread();
  DefaultPaintOptions |= DirectOption;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zephlet-startup-bench";
  std::filesystem::create_directories(folder);
  const std::string player_file = (folder / "walker.exe").string();
  {
    pack::PackInputs inputs;
    inputs.program = pack::Bytes(4096, 0);
    inputs.settings = "[Move]\r\nMode=None\r\n";
    inputs.gif = ReadWholeFile(gif_path);
    std::vector<std::string> warnings;
    WriteWholeFile(player_file,
                   pack::BuildPlayerFile(pack::MakePlayerFileParts(std::move(inputs), warnings)));
  }

  ReadPayload payload;
  const double reading = MedianMs([&] { Read(player_file, folder.string(), payload); });
  TImageControl image;
  const double decoding = MedianMs([&] { Decode(payload.gif_path, image); });
  FirstPassStrip strip;
  const double capture = MedianMs([&] {
    TImageControl fresh;
    fresh.Assign(*image.Picture);
    strip = CaptureFirstPass(*fresh.Picture);
  });

  headless::HeadlessPlatform platform;
  platform.Reset();
  platform.CreateFormWindow({});
  platform.SetFormBounds({0, 0, strip.width, strip.height});
  PlatformCharacterWindow window(platform);
  TAnimatedImage control(platform, window);
  control.SetSize(strip.width, strip.height);
  control.SetVisible(true);
  control.OnFrameChanged = [&] { payload.regions.ApplyFrameRegion(control.GlyphNum(), window); };
  const double first_tick = MedianMs([&] {
    control.SetGlyph(&strip.strip);
    control.Tick();
    platform.ShowForm();
  });

  std::printf("%s: %d x %d, %d frames, %zu region entries\n", gif_path.c_str(), strip.width,
              strip.height, strip.frames, payload.regions.Count());
  std::printf("median of %d runs, milliseconds\n", kRuns);
  std::printf("  reading     %8.3f\n", reading);
  std::printf("  decoding    %8.3f\n", decoding);
  std::printf("  capture     %8.3f  (plus %u ms of frame delays waited in the player)\n", capture,
              DelaysMs(*image.Picture));
  std::printf("  first tick  %8.3f\n", first_tick);
  std::printf("  total       %8.3f\n", reading + decoding + capture + first_tick);
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace zephlet

int main(int argc, char** argv) {
  try {
    return zephlet::Run(argc > 1 ? argv[1] : ZEPHLET_WALKER_GIF);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "animation_startup_bench: %s\n", error.what());
    return 1;
  }
}
