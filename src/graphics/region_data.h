// Region data: a window shape as a list of rectangles, in the layout the platform
// builds regions from. All fields are little-endian 32-bit values:
//
//   offset  0  header size, 32
//   offset  4  type, 1 (rectangles)
//   offset  8  number of rectangles, n
//   offset 12  byte size of the rectangle list (16 x n), or 0
//   offset 16  bounding rectangle: left, top, right, bottom (signed)
//   offset 32  n rectangles: left, top, right, bottom (signed; right and bottom exclusive)
//
// The shape is the union of the rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "graphics/geometry.h"

namespace zephlet::graphics {

inline constexpr std::size_t kRegionHeaderSize = 32;
inline constexpr std::size_t kRegionRectSize = 16;

// Region data for `rects`, with their bounding rectangle (all zero when there are none).
std::vector<std::uint8_t> MakeRegionData(const std::vector<Rect>& rects);

// The number of rectangles of region data, or nothing when the bytes are not a region
// (as ParseRegionData). RegionDataRect reads rectangle i < that number as it stands.
std::optional<std::size_t> RegionDataCount(std::span<const std::uint8_t> data);
Rect RegionDataRect(std::span<const std::uint8_t> data, std::size_t i);

// The rectangles of region data, or nothing when the bytes are not a region: fewer than
// a header, a header size other than 32, a type other than 1, or fewer bytes than the
// rectangles the header counts. Bytes after the last rectangle are ignored. Rectangles
// that cover no pixel are dropped.
std::optional<std::vector<Rect>> ParseRegionData(std::span<const std::uint8_t> data);

// Whether a pixel lies in the union of `rects`.
bool RegionContains(const std::vector<Rect>& rects, std::int32_t x, std::int32_t y);

// The pixels of a width x height area for which `inside` holds, as the platform reports
// a region: bands from top to bottom, runs from left to right within a band; rows with
// the same runs as the row above join its band.
std::vector<Rect> RegionFromPixels(std::int32_t width, std::int32_t height,
                                   const std::function<bool(std::int32_t, std::int32_t)>& inside);

}  // namespace zephlet::graphics
