/*
 * Builds and queries immutable palettes. The constructor enforces the entry limit, GetColor and
 * NearestIndex read the entries, and MakePalette and CopyPalette wrap new palettes in shared
 * handles.
 */
#include "graphics/palette.h"

#include <limits>
#include <utility>

#include "graphics/graphics_error.h"

namespace zephlet::graphics {

Palette::Palette(std::vector<PaletteEntry> entries) : entries_(std::move(entries)) {
  // The limit is checked on the moved-in vector, so 0xFFFF entries pass and 0x10000 throw.
  if (entries_.size() > kMaxPaletteEntries) throw GraphicsError("Too many palette entries");
}

Color Palette::GetColor(std::size_t i) const {
  if (i >= entries_.size()) return kBlack;
  const PaletteEntry& e = entries_[i];
  return RgbColor(e.red, e.green, e.blue);
}

std::size_t Palette::NearestIndex(Color c) const {
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  std::size_t best = 0;
  // Only a strictly smaller distance replaces the best, so ties keep the lower index and an empty
  // palette returns 0.
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const PaletteEntry& e = entries_[i];
    const int dr = e.red - r, dg = e.green - g, db = e.blue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
      // An exact match cannot be beaten, so the scan stops there.
      if (distance == 0) break;
    }
  }
  return best;
}

PaletteHandle MakePalette(std::span<const Rgb> colors) {
  if (colors.empty()) return nullptr;
  std::vector<PaletteEntry> entries;
  entries.reserve(colors.size());
  for (const Rgb& c : colors) entries.push_back({c.red, c.green, c.blue, kPaletteNoCollapse});
  return std::make_shared<const Palette>(std::move(entries));
}

PaletteHandle CopyPalette(const PaletteHandle& palette) {
  if (!palette) return nullptr;
  // The copy is a new object, so the handles differ by pointer yet compare equal with operator==.
  return std::make_shared<const Palette>(*palette);
}

}  // namespace zephlet::graphics
