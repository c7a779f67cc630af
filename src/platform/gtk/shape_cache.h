// The character window's shapes by region data: each distinct run of bytes is
// checked and turned into rectangles once, as the frames repeat. Needs no
// display, so it is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "graphics/geometry.h"

namespace zephlet::gtk {

class ShapeCache {
 public:
  // A shape: the rectangles whose union it is.
  struct Shape {
    std::vector<graphics::Rect> rects;
  };
  using ShapeHandle = std::shared_ptr<const Shape>;

  // The shape of `region_data`, or null when the bytes are not a region (the
  // same bytes the Windows backend refuses).
  ShapeHandle Find(std::span<const std::uint8_t> region_data);

  std::size_t Count() const { return shapes_.size(); }

  // At most this many bytes of region data are kept; beyond it the cache
  // starts afresh (a handle given out stays valid).
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

 private:
  // Orders byte runs, stored or looked up, without copying the one looked up.
  struct BytesLess {
    using is_transparent = void;
    bool operator()(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) const;
  };
  std::map<std::vector<std::uint8_t>, ShapeHandle, BytesLess> shapes_;
  std::size_t bytes_ = 0;
};

}  // namespace zephlet::gtk
