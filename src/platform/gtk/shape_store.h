// The character window's shapes, made once from region data and then given to
// the window by number as often as the frames need them. Needs no display, so
// it is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "graphics/geometry.h"

namespace zephlet::gtk {

class ShapeStore {
 public:
  // A shape: its boxes in y-x bands (graphics/region_boxes.h), as the X server
  // keeps them, so that the server holds exactly these.
  struct Shape {
    std::vector<graphics::Rect> rects;
  };
  using ShapeHandle = std::shared_ptr<const Shape>;

  // Makes the shape of `region_data` cut to a frame of width x height and answers
  // its number, or 0 when the bytes are not a region or have more boxes than the
  // budget allows (the same bytes the Windows backend refuses).
  int Make(std::span<const std::uint8_t> region_data, std::int32_t width, std::int32_t height);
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

// The shapes the display server holds for the window, each on a resource of its
// own (a window that never shows), so that a frame change copies a shape the
// server has instead of sending its rectangles again. Keeps the resources' ids
// of the shapes given lately, and says which resources to free: those of shapes
// freed since, and the least recently used beyond `max_shapes` or beyond
// `max_rects` rectangles in all. A shape's rectangles are its banded boxes, so they
// count the boxes the server holds. Needs no display.
class ServerShapeCache {
 public:
  using Id = unsigned long;

  ServerShapeCache(std::size_t max_shapes, std::size_t max_rects)
      : max_shapes_(max_shapes), max_rects_(max_rects) {}

  // The id held for `shape`, or 0; marks it as used last.
  Id Find(const ShapeStore::ShapeHandle& shape);
  // Keeps `id` for `shape` (not held yet) and answers the ids to free.
  std::vector<Id> Add(const ShapeStore::ShapeHandle& shape, Id id);
  // Forgets every id and answers them.
  std::vector<Id> Clear();

  std::size_t Count() const { return entries_.size(); }
  std::size_t Rects() const { return rects_; }

 private:
  struct Entry {
    // The address tells the shape, the weak reference whether it is still that
    // shape: a freed shape's address may be given to a new one.
    const ShapeStore::Shape* key;
    std::weak_ptr<const ShapeStore::Shape> shape;
    Id id;
    std::size_t rects;
  };
  std::size_t max_shapes_;
  std::size_t max_rects_;
  std::size_t rects_ = 0;
  std::list<Entry> entries_;  // the one used last first
};

}  // namespace zephlet::gtk
