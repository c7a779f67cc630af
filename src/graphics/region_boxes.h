// A frame's region as display servers keep it: cut to the frame, then as boxes in
// y-x bands (bands from top to bottom, each as tall as the rows with the same runs
// allow; within a band its runs from left to right). This is the form the X server
// and Windows hold a region in, so the number of boxes here is the number the server
// stores and works through. A region of few rectangles can have very many such boxes
// (a grid of n vertical and n horizontal bars has about n x n), so every region is
// measured in boxes against one budget before any of it reaches the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/geometry.h"

namespace zephlet::graphics {

// The most boxes one frame's region may have. A region over it is not built: the
// player treats it as data the platform rejects, and the file check and the packer
// refuse it.
inline constexpr std::size_t kMaxRegionBoxes = 65536;

// The union of `rects`, each cut to the frame 0..width x 0..height first, as banded
// boxes; nothing once the boxes are more than `max_boxes` (the work stops there). Takes
// time in the rectangles (sorting their edges) and, for each row at which some rectangle
// begins or ends, in the columns where the rectangles then present have edges: never
// more than the frame's pixels. Takes memory in the rectangles (24 bytes each).
std::optional<std::vector<Rect>> BandedBoxes(std::span<const Rect> rects, std::int32_t width,
                                             std::int32_t height,
                                             std::size_t max_boxes = kMaxRegionBoxes);

// Region data (graphics/region_data.h) for a frame of width x height pixels, read as
// the window shows it.
struct FrameRegion {
  enum class Fault {
    kNone,
    kNotARegion,    // the bytes are not region data
    kTooManyBoxes,  // more than kMaxRegionBoxes boxes
  };
  Fault fault = Fault::kNone;
  std::vector<Rect> boxes;  // banded boxes inside the frame; empty on a fault
};
FrameRegion ReadFrameRegion(std::span<const std::uint8_t> data, std::int32_t width,
                            std::int32_t height);

}  // namespace zephlet::graphics
