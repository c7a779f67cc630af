#include "graphics/region_boxes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "graphics/region_data.h"

namespace zephlet::graphics {
namespace {

// A rectangle's columns, left inclusive, right exclusive.
struct Span {
  std::int32_t left;
  std::int32_t right;
  friend bool operator==(const Span&, const Span&) = default;
};

// `rect` cut to the frame; empty when nothing of it is inside.
Rect Clip(const Rect& rect, std::int32_t width, std::int32_t height) {
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
          std::min(rect.bottom, height)};
}

// A rectangle beginning at its top row or ending at its bottom row. An end is marked by
// its left column stored as -1 - left, so that an edge takes 12 bytes.
struct Edge {
  std::int32_t row;
  std::int32_t left;
  std::int32_t right;
};

// The banded boxes of the rectangles rect(0) .. rect(count - 1), cut to the frame.
//
// A sweep from top to bottom over the rows where rectangles begin or end. `delta` holds,
// for the row the sweep is at, how many rectangles cover column x minus how many cover
// x - 1, at the columns where that is not 0; the row's runs are read from it. Rows in
// between have the runs of the row above, so they lengthen its band. Each row read costs
// at most the columns where a rectangle then present has an edge, so the whole costs
// no more than the frame's pixels, and far less when the rectangles are few or small.
template <typename RectAt>
std::optional<std::vector<Rect>> Sweep(std::size_t count, const RectAt& rect, std::int32_t width,
                                       std::int32_t height, std::size_t max_boxes) {
  std::vector<Rect> boxes;
  if (width <= 0 || height <= 0) return boxes;
  std::vector<Edge> edges;
  for (std::size_t i = 0; i < count; ++i) {
    const Rect r = Clip(rect(i), width, height);
    if (r.Empty()) continue;
    edges.push_back({r.top, r.left, r.right});
    edges.push_back({r.bottom, -1 - r.left, r.right});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.row < b.row; });

  std::map<std::int32_t, std::int32_t> delta;
  const auto add = [&delta](std::int32_t x, std::int32_t change) {
    const auto [at, added] = delta.try_emplace(x, change);
    if (!added && (at->second += change) == 0) delta.erase(at);
  };
  std::vector<Span> band;  // the runs of the band the sweep is in; empty: none
  std::vector<Span> runs;
  std::int32_t band_top = 0;
  std::size_t total = 0;
  for (std::size_t i = 0; i < edges.size();) {
    const std::int32_t row = edges[i].row;
    for (; i < edges.size() && edges[i].row == row; ++i) {
      const Edge& e = edges[i];
      const bool begins = e.left >= 0;
      add(begins ? e.left : -1 - e.left, begins ? 1 : -1);
      add(e.right, begins ? -1 : 1);
    }
    // After the last edge nothing covers the row, which closes the last band.
    runs.clear();
    std::int32_t cover = 0;
    for (const auto& [x, change] : delta) {
      const std::int32_t before = cover;
      cover += change;
      if (before == 0 && cover > 0) {
        runs.push_back({x, width});
      } else if (before > 0 && cover == 0) {
        runs.back().right = x;
      }
    }
    if (runs == band) continue;
    for (const Span& run : band) boxes.push_back({run.left, band_top, run.right, row});
    total += runs.size();
    if (total > max_boxes) return std::nullopt;
    std::swap(band, runs);
    band_top = row;
  }
  return boxes;
}

}  // namespace

std::optional<std::vector<Rect>> BandedBoxes(std::span<const Rect> rects, std::int32_t width,
                                             std::int32_t height, std::size_t max_boxes) {
  return Sweep(
      rects.size(), [rects](std::size_t i) { return rects[i]; }, width, height, max_boxes);
}

FrameRegion ReadFrameRegion(std::span<const std::uint8_t> data, std::int32_t width,
                            std::int32_t height) {
  // Read from the bytes in place: a region of many rectangles is not copied whole.
  const std::optional<std::size_t> count = RegionDataCount(data);
  if (!count) return {FrameRegion::Fault::kNotARegion, {}};
  std::optional<std::vector<Rect>> boxes = Sweep(
      *count, [data](std::size_t i) { return RegionDataRect(data, i); }, width, height,
      kMaxRegionBoxes);
  if (!boxes) return {FrameRegion::Fault::kTooManyBoxes, {}};
  return {FrameRegion::Fault::kNone, std::move(*boxes)};
}

}  // namespace zephlet::graphics
