/*
 * Writes and reads the rectangle-list region layout and builds regions from pixels. MakeRegionData
 * emits the header, the bounding box and the rectangles. RegionDataCount validates the header
 * against the byte length, and RegionDataRect reads one rectangle in place. ParseRegionData
 * combines the two to collect the non-empty rectangles. RegionContains tests a point against the
 * union, and RegionFromPixels scans rows into runs, growing the band above whenever a row repeats
 * its runs.
 */
#include "graphics/region_data.h"

#include <algorithm>

#include "runtime/little_endian.h"

namespace zephlet::graphics {
namespace {

using runtime::AppendU32;

void PutRect(std::vector<std::uint8_t>& out, const Rect& r) {
  // Signed edges are stored as their two's-complement bits, so negative values come back through
  // the signed reads.
  AppendU32(out, static_cast<std::uint32_t>(r.left));
  AppendU32(out, static_cast<std::uint32_t>(r.top));
  AppendU32(out, static_cast<std::uint32_t>(r.right));
  AppendU32(out, static_cast<std::uint32_t>(r.bottom));
}

}  // namespace

std::vector<std::uint8_t> MakeRegionData(const std::vector<Rect>& rects) {
  Rect bound;
  if (!rects.empty()) {
    // Seeding from the first rectangle keeps the origin out of the bound when every rectangle lies
    // away from it.
    bound = rects.front();
    for (const Rect& r : rects) {
      bound.left = std::min(bound.left, r.left);
      bound.top = std::min(bound.top, r.top);
      bound.right = std::max(bound.right, r.right);
      bound.bottom = std::max(bound.bottom, r.bottom);
    }
  }
  std::vector<std::uint8_t> out;
  out.reserve(kRegionHeaderSize + kRegionRectSize * rects.size());
  AppendU32(out, static_cast<std::uint32_t>(kRegionHeaderSize));
  AppendU32(out, 1);
  AppendU32(out, static_cast<std::uint32_t>(rects.size()));
  // The list's byte size is 16 per rectangle. For example, 3 rectangles give 48, and the buffer is
  // 32 + 48 = 80 bytes.
  AppendU32(out, static_cast<std::uint32_t>(kRegionRectSize * rects.size()));
  PutRect(out, bound);
  for (const Rect& r : rects) PutRect(out, r);
  return out;
}

std::optional<std::size_t> RegionDataCount(std::span<const std::uint8_t> data) {
  if (data.size() < kRegionHeaderSize) return std::nullopt;
  if (runtime::ReadU32(data, 0) != kRegionHeaderSize || runtime::ReadU32(data, 4) != 1u)
    return std::nullopt;
  const std::uint64_t count = runtime::ReadU32(data, 8).value_or(0);
  // Compared before anything is allocated, so a huge count costs nothing.
  if (count > (data.size() - kRegionHeaderSize) / kRegionRectSize) return std::nullopt;
  return static_cast<std::size_t>(count);
}

Rect RegionDataRect(std::span<const std::uint8_t> data, std::size_t i) {
  // A rectangle past the end of the data reads as an empty one.
  runtime::LittleEndianReader fields(
      data, std::uint64_t{kRegionHeaderSize} + std::uint64_t{i} * kRegionRectSize);
  Rect r;
  r.left = fields.S32();
  r.top = fields.S32();
  r.right = fields.S32();
  r.bottom = fields.S32();
  return fields.CutShort() ? Rect{} : r;
}

std::optional<std::vector<Rect>> ParseRegionData(std::span<const std::uint8_t> data) {
  const std::optional<std::size_t> count = RegionDataCount(data);
  if (!count) return std::nullopt;
  std::vector<Rect> rects;
  // The reservation is bounded by the data's length, since the count was checked against it.
  rects.reserve(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const Rect r = RegionDataRect(data, i);
    // Empty rectangles are skipped, so the result may hold fewer entries than the header's count.
    if (!r.Empty()) rects.push_back(r);
  }
  return rects;
}

bool RegionContains(const std::vector<Rect>& rects, std::int32_t x, std::int32_t y) {
  return std::any_of(rects.begin(), rects.end(), [x, y](const Rect& r) {
    // Right and bottom are exclusive, so a rectangle {0, 0, 1, 1} contains only pixel (0, 0).
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

std::vector<Rect> RegionFromPixels(std::int32_t width, std::int32_t height,
                                   const std::function<bool(std::int32_t, std::int32_t)>& inside) {
  std::vector<Rect> rects;
  // This is the index in rects of the first box of the most recent band, whose boxes run to the
  // end of rects.
  std::size_t band_start = 0;  // first rectangle of the band above
  std::vector<Rect> runs;
  for (std::int32_t y = 0; y < height; ++y) {
    runs.clear();
    for (std::int32_t x = 0; x < width;) {
      if (!inside(x, y)) {
        ++x;
        continue;
      }
      const std::int32_t start = x;
      while (x < width && inside(x, y)) ++x;
      runs.push_back({start, y, x, y + 1});
    }
    // A row with the same runs as the band above, directly below it, makes it taller.
    const std::size_t band_size = rects.size() - band_start;
    // A merge needs a non-empty row, the same number of runs, and a band ending exactly at y. A
    // blank row between two equal rows leaves the band's bottom below y and starts a new band.
    bool same = !runs.empty() && band_size == runs.size() && rects.back().bottom == y;
    for (std::size_t i = 0; same && i < runs.size(); ++i)
      same = rects[band_start + i].left == runs[i].left &&
             rects[band_start + i].right == runs[i].right;
    if (same) {
      // Every box of the band grows by one row at once, so the band stays one height.
      for (std::size_t i = band_start; i < rects.size(); ++i) rects[i].bottom = y + 1;
      continue;
    }
    // A blank row inserts nothing here, so the next row finds a band of size 0 and cannot merge
    // across it.
    band_start = rects.size();
    rects.insert(rects.end(), runs.begin(), runs.end());
  }
  return rects;
}

}  // namespace zephlet::graphics
