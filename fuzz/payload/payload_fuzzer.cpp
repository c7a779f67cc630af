// Fuzzes the whole start-up path of a player file: the payload found from the
// file's end, the settings text, the region block and the regions built from it (a
// one-frame character applies its region during start-up), and the temporary files;
// and the check of `zephlet FILE`, which reads the same payload before anything plays,
// from the file's start and from a floor above it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "character/player_file_check.h"
#include "character/player_settings.h"
#include "character/settings_text.h"
#include "graphics/region_data.h"
#include "platform/headless/headless_platform.h"
#include "player/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zephlet;
  // The bytes as region data on their own.
  graphics::ParseRegionData(std::span<const uint8_t>(data, size));
  // The bytes as a settings text on their own.
  ParsePlayerSettings(SettingsText(std::string_view(reinterpret_cast<const char*>(data), size)));

  // The bytes as a whole player file.
  headless::HeadlessPlatform& platform = headless::Headless();
  static const std::string kOwnPath = platform.TempDirectory() + "character.exe";
  std::FILE* f = std::fopen(kOwnPath.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  PlayerFileProblem(kOwnPath);
  PlayerFileProblem(kOwnPath, size > 0 ? data[0] % 16 : 0);
  platform.own_path = kOwnPath;
  platform.message_boxes.clear();
  platform.popup_menus.clear();
  platform.quit_requested = false;
  RunPlayer();
  return 0;
}
