// One window region per animation frame, as raw region data (graphics/region_data.h),
// loaded from the payload's region block. Entry n belongs to GIF frame n.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/character_window.h"

namespace zephlet {

struct RegionEntry {
  int32_t Size = 0;           // byte length from the settings
  std::vector<uint8_t> Data;  // the bytes present in the block, at most Size
};

class TRegionTable {
 public:
  // Appends an entry of `size` bytes whose data is not loaded yet.
  void AddEntry(int32_t size) { entries_.push_back({size, {}}); }

  // Fills every entry's data from `block`, entry after entry. An entry that runs past
  // the block's end keeps only the bytes present, so its region is usually rejected and
  // the frame keeps the previous shape.
  void LoadRegionBlock(std::span<const uint8_t> block);

  // Makes the region of entry n the window's region. Answers whether the entry exists
  // and has a positive Size, whether or not the window accepted its data. Without such
  // an entry the window keeps its current region.
  bool ApplyFrameRegion(int32_t n, CharacterWindow& window) const;

  const std::vector<RegionEntry>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    entries_.shrink_to_fit();
  }

 private:
  std::vector<RegionEntry> entries_;
};

}  // namespace zephlet
