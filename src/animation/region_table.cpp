#include "animation/region_table.h"

#include <algorithm>

namespace zephlet {

void TRegionTable::LoadRegionBlock(std::span<const uint8_t> block) {
  size_t pos = 0;
  for (RegionEntry& entry : entries_) {
    entry.Data.clear();
    if (entry.Size <= 0) continue;
    const size_t take = std::min(static_cast<size_t>(entry.Size), block.size() - pos);
    const auto from = block.subspan(pos, take);
    entry.Data.assign(from.begin(), from.end());
    pos += take;
  }
}

bool TRegionTable::ApplyFrameRegion(int32_t n, CharacterWindow& window) const {
  if (n < 0 || static_cast<size_t>(n) >= entries_.size()) return false;
  const RegionEntry& entry = entries_[static_cast<size_t>(n)];
  if (entry.Size <= 0) return false;
  // Only the bytes present are handed over, never the Size the settings claim.
  window.SetRegion(entry.Data);
  return true;
}

}  // namespace zephlet
