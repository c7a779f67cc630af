/*
 * Copies each region entry's bytes out of one block and turns entries into window shapes on
 * demand, keeping each shape for reuse on later frames. Shapes are tied to the window that made
 * them: ShapeOf frees them and starts afresh when asked for another window. Entries with identical
 * bytes share one shape number, so ReleaseShapes frees each distinct number once.
 */
#include "animation/region_table.h"

#include <algorithm>
#include <set>

namespace zephlet {

void TRegionTable::LoadRegionBlock(std::span<const uint8_t> block) {
  // Shapes made from the old data would no longer match the new bytes.
  ReleaseShapes();
  size_t pos = 0;
  for (RegionEntry& entry : entries_) {
    entry.Data.clear();
    if (entry.Size <= 0) continue;
    // Clamps to what the block still holds: a 10-byte block with sizes 6 and 8 gives 6 bytes, then
    // 4.
    const size_t take = std::min(static_cast<size_t>(entry.Size), block.size() - pos);
    const auto from = block.subspan(pos, take);
    entry.Data.assign(from.begin(), from.end());
    pos += take;
  }
}

bool TRegionTable::ApplyFrameRegion(int32_t n, CharacterWindow& window) {
  if (n < 0 || static_cast<size_t>(n) >= entries_.size()) return false;
  const RegionEntry& entry = entries_[static_cast<size_t>(n)];
  if (entry.Size <= 0) return false;
  // Only the bytes present are made a shape, never the Size the settings claim.
  const int shape = ShapeOf(static_cast<size_t>(n), window);
  if (shape != 0) window.SetRegion(shape);
  return true;
}

int TRegionTable::ShapeOf(size_t n, CharacterWindow& window) {
  if (shapes_window_ != &window) {
    ReleaseShapes();
    shapes_window_ = &window;
  }
  // Resizing keeps made shapes and marks entries added since as kNotMade.
  shapes_.resize(entries_.size(), kNotMade);
  if (shapes_[n] != kNotMade) return shapes_[n];
  const std::vector<uint8_t>& data = entries_[n].Data;
  for (size_t m = 0; m < entries_.size(); ++m) {
    // A match shares its number, including 0 when the window rejected those bytes.
    if (m != n && shapes_[m] != kNotMade && entries_[m].Data == data)
      return shapes_[n] = shapes_[m];
  }
  return shapes_[n] = window.MakeRegion(data);
}

void TRegionTable::ReleaseShapes() {
  if (shapes_window_ != nullptr) {
    // The set drops duplicate shared numbers; shape > 0 skips rejected and unmade entries.
    std::set<int> made;
    for (const int shape : shapes_)
      if (shape > 0) made.insert(shape);
    for (const int shape : made) shapes_window_->FreeRegion(shape);
  }
  shapes_.clear();
  shapes_window_ = nullptr;
}

void TRegionTable::Clear() {
  ReleaseShapes();
  entries_.clear();
  entries_.shrink_to_fit();
}

}  // namespace zephlet
