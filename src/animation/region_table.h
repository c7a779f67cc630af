// One window region per animation frame, as raw region data (graphics/region_data.h),
// loaded from the payload's region block. Entry n belongs to GIF frame n.
//
// Each entry's shape is made by the window once, at the entry's first use, and kept:
// later frame changes only hand the window the shape it already made (or skip an entry
// whose data the window rejected: not a region, or a region of more boxes than
// graphics/region_boxes.h allows a frame). Entries with the same bytes share one shape.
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
  TRegionTable() = default;
  // Frees the shapes made: the window they were made by must still exist.
  ~TRegionTable() { ReleaseShapes(); }
  TRegionTable(const TRegionTable&) = delete;
  TRegionTable& operator=(const TRegionTable&) = delete;

  // Appends an entry of `size` bytes whose data is not loaded yet.
  void AddEntry(int32_t size) { entries_.push_back({size, {}}); }

  // Fills every entry's data from `block`, entry after entry. An entry that runs past
  // the block's end keeps only the bytes present, so its region is usually rejected and
  // the frame keeps the previous shape.
  void LoadRegionBlock(std::span<const uint8_t> block);

  // Makes the region of entry n the window's region. Answers whether the entry exists
  // and has a positive Size, whether or not the window accepted its data. Without such
  // an entry the window keeps its current region.
  bool ApplyFrameRegion(int32_t n, CharacterWindow& window);

  const std::vector<RegionEntry>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }
  void Clear();

  // Frees the shapes made so far; an entry used again has its shape made anew.
  void ReleaseShapes();

 private:
  static constexpr int kNotMade = -1;
  // The window's shape of entry n, made at its first use: 0 when the window rejected it.
  int ShapeOf(size_t n, CharacterWindow& window);

  std::vector<RegionEntry> entries_;
  // Per entry: kNotMade, 0 (rejected) or the number of the shape the window made.
  std::vector<int> shapes_;
  CharacterWindow* shapes_window_ = nullptr;
};

}  // namespace zephlet
