#include "platform/gtk/shape_store.h"

#include <optional>

#include "graphics/region_data.h"

namespace zephlet::gtk {

int ShapeStore::Make(std::span<const std::uint8_t> region_data) {
  // The bytes are untrusted: the parser checks the header against their size.
  std::optional<std::vector<graphics::Rect>> rects = graphics::ParseRegionData(region_data);
  if (!rects) return 0;
  const int number = next_++;
  shapes_.emplace(number, std::make_shared<const Shape>(Shape{std::move(*rects)}));
  return number;
}

ShapeStore::ShapeHandle ShapeStore::Find(int number) const {
  const auto found = shapes_.find(number);
  return found == shapes_.end() ? nullptr : found->second;
}

}  // namespace zephlet::gtk
