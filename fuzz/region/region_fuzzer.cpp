// Fuzzes a frame's region as the player builds it: region data cut to a frame and
// counted in banded boxes against the budget. The first four bytes give the frame's
// width and height (0 to 65535 each), the rest is the region data. Whatever the bytes,
// the boxes lie in the frame, are banded and within the budget; on small frames they
// are the pixels of the rectangles, one by one; and a smaller budget either gives the
// same boxes or stops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "graphics/region_boxes.h"
#include "graphics/region_data.h"

namespace {

using zephlet::graphics::Rect;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Bands from top to bottom, runs from left to right within a band, no two runs of a
// band touching, all inside the frame.
void RequireBanded(const std::vector<Rect>& boxes, std::int32_t width, std::int32_t height) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& b = boxes[i];
    Require(!b.Empty() && b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height);
    if (i == 0) continue;
    const Rect& a = boxes[i - 1];
    if (a.top == b.top) {
      Require(a.bottom == b.bottom && a.right < b.left);
    } else {
      Require(a.bottom <= b.top);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zephlet::graphics;
  if (size < 4) return 0;
  const std::int32_t width = data[0] | data[1] << 8;
  const std::int32_t height = data[2] | data[3] << 8;
  const std::span<const std::uint8_t> region(data + 4, size - 4);

  const FrameRegion read = ReadFrameRegion(region, width, height);
  const std::optional<std::vector<Rect>> rects = ParseRegionData(region);
  Require(rects.has_value() == (read.fault != FrameRegion::Fault::kNotARegion));
  if (!rects) return 0;
  if (read.fault == FrameRegion::Fault::kTooManyBoxes) {
    Require(read.boxes.empty());
    return 0;
  }
  Require(read.boxes.size() <= kMaxRegionBoxes);
  RequireBanded(read.boxes, width, height);

  // Every pixel of a small frame against the rectangles.
  if (std::uint64_t{1} * static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) *
          (rects->size() + 1) <=
      (1u << 20)) {
    const std::vector<Rect> pixels = RegionFromPixels(
        width, height,
        [&](std::int32_t x, std::int32_t y) { return RegionContains(*rects, x, y); });
    Require(pixels == read.boxes);
  }

  // A budget of a few boxes: the same boxes when they fit, else nothing.
  const std::size_t budget = size % 7;
  const std::optional<std::vector<Rect>> capped = BandedBoxes(*rects, width, height, budget);
  Require(capped.has_value() == (read.boxes.size() <= budget));
  if (capped) Require(*capped == read.boxes);
  return 0;
}
