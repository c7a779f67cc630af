/*
 * Splits a run of region data into entries, fills in the settings' size keys and lays out the
 * player file. BuildPlayerFile copies the program and appends the sound, the music, each region
 * entry, the GIF and the filled-in settings. The settings length comes last, in the final four
 * bytes, so a reader can find the settings from the end of the file.
 */
#include "player_file_writer.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "character/settings_text.h"
#include "graphics/region_data.h"
#include "runtime/little_endian.h"

namespace zephlet::pack {

std::vector<Bytes> SplitRegionData(const Bytes& data) {
  std::vector<Bytes> entries;
  size_t pos = 0;
  while (pos < data.size()) {
    // The header starts with its own size (32), the region's type and its rectangle count.
    const std::optional<uint32_t> header_size = runtime::ReadU32(data, pos);
    const std::optional<uint32_t> rects = runtime::ReadU32(data, pos + 8);
    if (data.size() - pos < 32 || header_size != 32u || !rects)
      throw std::runtime_error("damaged region data at byte " + std::to_string(pos));
    // Each rectangle takes 16 bytes after the 32-byte header, so 3 rectangles make an 80-byte
    // entry. The 64-bit product cannot wrap for any 32-bit count.
    const uint64_t length = 32 + 16ull * *rects;
    if (length > data.size() - pos)
      throw std::runtime_error("region data at byte " + std::to_string(pos) + " is cut short");
    entries.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(pos),
                         data.begin() + static_cast<std::ptrdiff_t>(pos + length));
    // The whole entry is also parsed, so an entry of the right size whose contents are not a
    // region is still refused.
    if (!graphics::ParseRegionData(entries.back()))
      throw std::runtime_error("region data entry " + std::to_string(entries.size() - 1) +
                               " at byte " + std::to_string(pos) + " is not a region");
    pos += static_cast<size_t>(length);
  }
  return entries;
}

std::string FillSizeKeys(const PlayerFileParts& parts) {
  std::string text = parts.settings;
  uint64_t region_bytes = 0;
  for (const Bytes& entry : parts.regions) region_bytes += entry.size();
  // The player reads every size key as a 32-bit signed number.
  const auto fits = [](uint64_t size) { return size <= std::numeric_limits<int32_t>::max(); };
  if (!fits(parts.gif.size()) || !fits(region_bytes) ||
      (parts.sound && !fits(parts.sound->size())) || (parts.music && !fits(parts.music->size())))
    throw std::runtime_error("a piece of the character is too large for a player file");
  text = SetSettingsKey(text, "Gif", "GifSize", std::to_string(parts.gif.size()));
  // All region keys in one rewrite: one key at a time costs the frame count squared.
  std::vector<SettingsKey> region_keys;
  // The two extra slots are for RgnAllSize and RgnNum. Frame n's key is Rgn followed by n, as in
  // Rgn0.
  region_keys.reserve(parts.regions.size() + 2);
  region_keys.push_back({"RgnAllSize", std::to_string(region_bytes)});
  region_keys.push_back({"RgnNum", std::to_string(parts.regions.size())});
  for (size_t n = 0; n < parts.regions.size(); ++n)
    region_keys.push_back({"Rgn" + std::to_string(n), std::to_string(parts.regions[n].size())});
  text = SetSettingsKeys(text, "Rgn", region_keys);
  if (parts.sound)
    text = SetSettingsKey(text, "Sound", "SndSize", std::to_string(parts.sound->size()));
  if (parts.music)
    text = SetSettingsKey(text, "Sound", "BGMusicSize", std::to_string(parts.music->size()));
  return text;
}

Bytes BuildPlayerFile(const PlayerFileParts& parts) {
  const std::string settings = FillSizeKeys(parts);
  // The same limit holds for the settings length written at the end.
  if (settings.size() > 0x7FFFFFFFu) throw std::runtime_error("settings text too long");
  Bytes out = parts.program;
  auto append = [&out](const Bytes& piece) { out.insert(out.end(), piece.begin(), piece.end()); };
  if (parts.sound) append(*parts.sound);
  if (parts.music) append(*parts.music);
  for (const Bytes& entry : parts.regions) append(entry);
  append(parts.gif);
  out.insert(out.end(), settings.begin(), settings.end());
  runtime::AppendU32(out, static_cast<uint32_t>(settings.size()));
  return out;
}

}  // namespace zephlet::pack
