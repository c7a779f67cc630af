#include "graphics/region_boxes.h"

#include <algorithm>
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

// The columns of the rectangles that begin (or end) at each row, sorted by that row
// with a counting sort: row y's are spans[first[y]] up to spans[first[y + 1]].
struct RowEdges {
  std::vector<std::size_t> first;
  std::vector<Span> spans;
};

// The banded boxes of the rectangles rect(0) .. rect(count - 1), cut to the frame.
//
// A sweep from top to bottom. `delta` holds, for the row the sweep is at, how many
// rectangles cover column x minus how many cover x - 1; it changes only at rows where a
// rectangle begins or ends, and only there are the row's runs read from it. Rows in
// between have the runs of the row above, so they lengthen its band.
template <typename RectAt>
std::optional<std::vector<Rect>> Sweep(std::size_t count, const RectAt& rect, std::int32_t width,
                                       std::int32_t height, std::size_t max_boxes) {
  std::vector<Rect> boxes;
  if (width <= 0 || height <= 0) return boxes;
  const auto rows = static_cast<std::size_t>(height);
  RowEdges begins{std::vector<std::size_t>(rows + 2, 0), {}};
  RowEdges ends{std::vector<std::size_t>(rows + 2, 0), {}};
  std::size_t inside = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Rect r = Clip(rect(i), width, height);
    if (r.Empty()) continue;
    ++begins.first[static_cast<std::size_t>(r.top) + 1];
    ++ends.first[static_cast<std::size_t>(r.bottom) + 1];
    ++inside;
  }
  if (inside == 0) return boxes;
  for (std::size_t y = 1; y < rows + 2; ++y) {
    begins.first[y] += begins.first[y - 1];
    ends.first[y] += ends.first[y - 1];
  }
  begins.spans.resize(inside);
  ends.spans.resize(inside);
  {
    std::vector<std::size_t> next_begin(begins.first.begin(), begins.first.end() - 1);
    std::vector<std::size_t> next_end(ends.first.begin(), ends.first.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
      const Rect r = Clip(rect(i), width, height);
      if (r.Empty()) continue;
      begins.spans[next_begin[static_cast<std::size_t>(r.top)]++] = {r.left, r.right};
      ends.spans[next_end[static_cast<std::size_t>(r.bottom)]++] = {r.left, r.right};
    }
  }

  std::vector<std::int32_t> delta(static_cast<std::size_t>(width) + 1, 0);
  std::vector<Span> band;  // the runs of the band the sweep is in; empty: none
  std::vector<Span> runs;
  std::int32_t band_top = 0;
  std::size_t total = 0;
  for (std::size_t y = 0; y <= rows; ++y) {
    const std::size_t b0 = begins.first[y], b1 = begins.first[y + 1];
    const std::size_t e0 = ends.first[y], e1 = ends.first[y + 1];
    if (b0 == b1 && e0 == e1) continue;
    for (std::size_t i = b0; i < b1; ++i) {
      ++delta[static_cast<std::size_t>(begins.spans[i].left)];
      --delta[static_cast<std::size_t>(begins.spans[i].right)];
    }
    for (std::size_t i = e0; i < e1; ++i) {
      --delta[static_cast<std::size_t>(ends.spans[i].left)];
      ++delta[static_cast<std::size_t>(ends.spans[i].right)];
    }
    runs.clear();
    if (y < rows) {
      std::int32_t cover = 0;
      for (std::int32_t x = 0; x < width; ++x) {
        const std::int32_t before = cover;
        cover += delta[static_cast<std::size_t>(x)];
        if (before == 0 && cover > 0) {
          runs.push_back({x, width});
        } else if (before > 0 && cover == 0) {
          runs.back().right = x;
        }
      }
    }
    if (runs == band) continue;
    const auto row = static_cast<std::int32_t>(y);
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
