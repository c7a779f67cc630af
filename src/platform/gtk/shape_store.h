// The character window's shapes, made once from region data and then given to
// the window by number as often as the frames need them. Needs no display, so
// it is tested on its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "graphics/geometry.h"

namespace zephlet::gtk {

class ShapeStore {
 public:
  // A shape: the rectangles whose union it is.
  struct Shape {
    std::vector<graphics::Rect> rects;
  };
  using ShapeHandle = std::shared_ptr<const Shape>;

  // Makes the shape of `region_data` and answers its number, or 0 when the bytes
  // are not a region (the same bytes the Windows backend refuses).
  int Make(std::span<const std::uint8_t> region_data);
  // The shape of a number; null for 0 or a freed or unknown number.
  ShapeHandle Find(int number) const;
  // Frees a shape; a handle given out stays valid. 0 or an unknown number does
  // nothing.
  void Free(int number) { shapes_.erase(number); }

  std::size_t Count() const { return shapes_.size(); }

 private:
  std::map<int, ShapeHandle> shapes_;
  int next_ = 1;
};

}  // namespace zephlet::gtk
