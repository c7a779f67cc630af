#include "character/player_file_check.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "character/payload_file.h"
#include "character/player_settings.h"
#include "gif/gif_image.h"
#include "graphics/region_boxes.h"

namespace zephlet {
namespace {

// Why a file ends in no payload at all: most files (documents, other programs) do not.
constexpr const char* kNoCharacter = "no character at its end";

std::string NotAPlayerFile(const std::string& path, const std::string& why) {
  // Said plainly: the player may be the desktop's opener of every Windows program.
  if (why == kNoCharacter) return path + ": this file holds no Zephlet character";
  return path + ": not a player file (" + why + ")";
}

// Why the region entries of a payload cannot be shown on a frame of width x height
// pixels; empty when they can. The entries are read one at a time, each cut to the
// frame and counted in the boxes the display server would keep for it: a region over
// the budget would cost the server far more than the file's size.
std::string RegionProblem(PayloadFile& file, const PayloadLayout& layout,
                          const TPlayerSettings& settings, int32_t width, int32_t height) {
  int64_t at = layout.regions.start;
  for (size_t n = 0; n < settings.RgnSizes.size(); ++n) {
    const int32_t size = settings.RgnSizes[n];
    if (size <= 0) continue;
    const std::vector<uint8_t> entry = file.Read(at, size);
    at += size;
    if (graphics::ReadFrameRegion(entry, width, height).fault ==
        graphics::FrameRegion::Fault::kTooManyBoxes)
      return "the region of frame " + std::to_string(n) + " has more than " +
             std::to_string(graphics::kMaxRegionBoxes) + " boxes";
  }
  return {};
}

// Why the payload of an open file cannot be played; empty when it can. The GIF is read
// into `image`, within its ReadLimits.
std::string PayloadProblem(PayloadFile& file, TGIFImage& image) {
  const PlacedPayload placed = ReadPayloadLayout(file);
  switch (placed.fault) {
    case PayloadFault::kNone:
      break;
    case PayloadFault::kTooShort:
      return "too short";
    case PayloadFault::kSettingsTooLong:
      return "its settings text is longer than 1 MiB";
    default:
      return kNoCharacter;
  }
  if (placed.settings_length == 0) return kNoCharacter;

  const TPlayerSettings& settings = placed.settings;
  const PayloadLayout& layout = file.Layout();
  if (!layout.Holds(layout.gif) || layout.gif.length == 0)
    return "its settings name no GIF inside it";
  switch (layout.PiecesFault(settings)) {
    case PayloadFault::kNone:
      break;
    case PayloadFault::kRegionsOutside:
      return "its settings name a region block that is not inside it";
    case PayloadFault::kMusicOutside:
      return "its settings name music that is not inside it";
    default:
      return "its settings name a sound that is not inside it";
  }
  if (placed.region_bytes > layout.regions.length)
    return "its region entries are longer than its region block";

  char signature[3] = {};
  if (layout.gif.length < 3 || !file.ReadAt(layout.gif.start, signature, 3) ||
      std::memcmp(signature, "GIF", 3) != 0)
    return "its character is not a GIF";
  try {
    const std::unique_ptr<Stream> gif = file.OpenPiece(layout.gif);
    image.LoadFromStream(*gif);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    return std::string("its GIF does not load: ") + error.what();
  }
  if (image.Frames().Count() == 0) return "its GIF has no frames";
  return RegionProblem(file, layout, settings, image.Width(), image.Height());
}

}  // namespace

std::string PlayerFileProblem(const std::string& path, int64_t floor) {
  TGIFImage image;
  return PlayerFileProblem(path, image, floor);
}

std::string PlayerFileProblem(const std::string& path, TGIFImage& image, int64_t floor) {
  namespace fs = std::filesystem;
  std::error_code ec;
  try {
    const fs::file_status status = fs::status(path, ec);
    if (ec) return path + ": cannot open: " + ec.message();
    if (fs::is_directory(status)) return path + ": cannot open: it is a folder";
    if (!fs::is_regular_file(status)) return path + ": cannot open: not a regular file";
  } catch (const fs::filesystem_error&) {
    // A name the library cannot convert (a code page's character on Windows): the
    // open below takes it as it is.
  }
  std::FILE* opened = std::fopen(path.c_str(), "rb");
  if (opened == nullptr) return path + ": cannot open: permission denied or unreadable";
  try {
    PayloadFile file(opened, floor);
    const std::string why = PayloadProblem(file, image);
    return why.empty() ? why : NotAPlayerFile(path, why);
  } catch (const std::bad_alloc&) {
    return NotAPlayerFile(path, "too large to hold: out of memory");
  } catch (const PayloadMemoryError&) {
    return NotAPlayerFile(path, "too large to hold: out of memory");
  } catch (const std::exception&) {
    return NotAPlayerFile(path, "cannot be read");
  }
}

}  // namespace zephlet
