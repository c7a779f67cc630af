// The surfaces made for the cells a window shows again and again: the frames of
// an animation. Each is made once, and found again by its pixels, so a picture
// whose bytes changed gets a new surface and never shows a stale one. The
// entries shown longest ago go first once the pixels kept pass the budget.
// Needs no display: `Surface` is any movable owner of a surface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <utility>
#include <vector>

namespace zephlet::gtk {

// A 64-bit FNV-1a hash of the pixels.
inline std::uint64_t HashCellPixels(std::span<const std::uint32_t> pixels) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const std::uint32_t pixel : pixels) {
    hash ^= pixel;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

template <typename Surface>
class CellCache {
 public:
  explicit CellCache(std::size_t budget_bytes) : budget_bytes_(budget_bytes) {}

  // The surface made for exactly these pixels in this size, or null. A surface
  // found counts as shown now.
  const Surface* Find(int width, int height, std::span<const std::uint32_t> pixels) {
    const std::uint64_t hash = HashCellPixels(pixels);
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->hash != hash || entry->width != width || entry->height != height ||
          !std::equal(entry->pixels.begin(), entry->pixels.end(), pixels.begin(), pixels.end()))
        continue;
      entries_.splice(entries_.begin(), entries_, entry);
      return &entries_.front().surface;
    }
    return nullptr;
  }

  // Keeps `surface` as the one made for `pixels` and answers it. Entries shown
  // longest ago go while the pixels kept pass the budget; the new one stays
  // whatever its size.
  const Surface& Add(int width, int height, std::vector<std::uint32_t> pixels, Surface surface) {
    const std::uint64_t hash = HashCellPixels(pixels);
    bytes_ += BytesOf(pixels);
    entries_.push_front(Entry{width, height, hash, std::move(pixels), std::move(surface)});
    while (bytes_ > budget_bytes_ && entries_.size() > 1) {
      bytes_ -= BytesOf(entries_.back().pixels);
      entries_.pop_back();
    }
    return entries_.front().surface;
  }

  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }

  std::size_t Count() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    int width = 0;
    int height = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint32_t> pixels;
    Surface surface;
  };

  static std::size_t BytesOf(const std::vector<std::uint32_t>& pixels) {
    return pixels.size() * sizeof(std::uint32_t);
  }

  std::list<Entry> entries_;  // shown most recently first
  std::size_t bytes_ = 0;
  std::size_t budget_bytes_;
};

}  // namespace zephlet::gtk
