#include "platform/gtk/shape_store.h"

#include <utility>

#include "graphics/region_boxes.h"

namespace zephlet::gtk {

int ShapeStore::Make(std::span<const std::uint8_t> region_data, std::int32_t width,
                     std::int32_t height) {
  // The bytes are untrusted: the header is checked against their size, and the
  // boxes against their budget before any of them is kept.
  graphics::FrameRegion region = graphics::ReadFrameRegion(region_data, width, height);
  if (region.fault != graphics::FrameRegion::Fault::kNone) return 0;
  const int number = next_++;
  shapes_.emplace(number, std::make_shared<const Shape>(Shape{std::move(region.boxes)}));
  return number;
}

ShapeStore::ShapeHandle ShapeStore::Find(int number) const {
  const auto found = shapes_.find(number);
  return found == shapes_.end() ? nullptr : found->second;
}

ServerShapeCache::Id ServerShapeCache::Find(const ShapeStore::ShapeHandle& shape) {
  if (shape == nullptr) return 0;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->key != shape.get() || entry->shape.lock() != shape) continue;
    entries_.splice(entries_.begin(), entries_, entry);
    return entry->id;
  }
  return 0;
}

std::vector<ServerShapeCache::Id> ServerShapeCache::Add(const ShapeStore::ShapeHandle& shape,
                                                        Id id) {
  std::vector<Id> freed;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (entry->shape.expired()) {
      freed.push_back(entry->id);
      rects_ -= entry->rects;
      entry = entries_.erase(entry);
    } else {
      ++entry;
    }
  }
  const std::size_t rects = shape->rects.size();
  // The new shape stays even when it alone is over the limit: it is the one shown.
  while (!entries_.empty() && (entries_.size() + 1 > max_shapes_ || rects_ + rects > max_rects_)) {
    freed.push_back(entries_.back().id);
    rects_ -= entries_.back().rects;
    entries_.pop_back();
  }
  entries_.push_front({shape.get(), shape, id, rects});
  rects_ += rects;
  return freed;
}

std::vector<ServerShapeCache::Id> ServerShapeCache::Clear() {
  std::vector<Id> freed;
  for (const Entry& entry : entries_) freed.push_back(entry.id);
  entries_.clear();
  rects_ = 0;
  return freed;
}

}  // namespace zephlet::gtk
